// Saves the top-left part of the X screen as a PNG: the photograph of the main window.
//   quizzarium_grabscreen <width> <height> <output.png>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <width> <height> <output.png>\n", argv[0]);
        return 2;
    }
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, atoi(argv[1]), atoi(argv[2]));
    return shot.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
