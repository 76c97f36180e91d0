#include "app/Application.h"
#include "app/Unit1.h"
#include "app/multinst.h"
#include "platform/Fonts.h"
#include "platform/RealServices.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

// Lets the start-up test see each notice the first instance takes; unset in normal use.
void logNotice()
{
    const QString path = qEnvironmentVariable("QUIZZARIUM_NOTICE_LOG");
    if (path.isEmpty())
        return;
    QFile log(path);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write("notice\n");
}

// Lets the start-up benchmark see the moment the window is on the screen: with
// QUIZZARIUM_REPORT_SHOWN set, "shown" goes to standard output once the window has been
// exposed and drawn. Unset in normal use.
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
    // Qt 6.4's other media backend cannot play MIDI or replay, and crashes without sound.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    // The program ends only through the main window: "Koniec" or its close box.
    app.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutes();

    multinst::SingleInstanceGuard guard;
    if (!guard.claim()) {
        guard.notifyRunningInstance();
        return 0;
    }

    platform::RealServices services;
    TApplication windows(services.services());
    QObject::connect(&guard, &multinst::SingleInstanceGuard::noticeReceived, &windows.form1(), [&windows] {
        logNotice();
        multinst::bringToFront(&windows.form1());
    });
    windows.form1().show();
    ShownReporter reporter;
    if (qEnvironmentVariableIsSet("QUIZZARIUM_REPORT_SHOWN"))
        windows.form1().windowHandle()->installEventFilter(&reporter);
    return app.exec();
}
