#include "app/Application.h"
#include "app/Unit1.h"
#include "platform/RealServices.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Qt 6.4's other media backend cannot play MIDI or replay, and crashes without sound.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    platform::RealServices services;
    TApplication windows(services.services());
    windows.form1().show();
    return app.exec();
}
