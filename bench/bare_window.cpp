// The baseline of start-up time and memory: a bare Qt window of the main window's size with
// a menu bar and a status line, and nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

// With QUIZZARIUM_REPORT_SHOWN set, writes "shown" to standard output once the window has
// been exposed and drawn: the moment the start-up benchmark times, as the program does.
class ShownReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(800, 600);
    for (const char* title : {"pliki", "raporty", "opcje", "pomoc", "autor"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("pozycja"));
    window.setStatusBar(new QStatusBar(&window));
    window.statusBar()->showMessage(QStringLiteral("gotowe"));
    window.show();
    ShownReporter reporter;
    if (qEnvironmentVariableIsSet("QUIZZARIUM_REPORT_SHOWN"))
        window.windowHandle()->installEventFilter(&reporter);
    return app.exec();
}
