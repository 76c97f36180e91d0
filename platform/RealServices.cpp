#include "platform/RealServices.h"

#include "platform/Files.h"
#include "platform/MediaDevice.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

class ProgramStarter : public IProgramStarter
{
public:
    void start(const QString& program, const QString& parameters) override
    {
        // Always a path: a bare name would otherwise be looked up on the PATH and start
        // some other program than the file named.
        const QFileInfo info(resolvePath(program));
        if (!info.isFile())
            return;
        const QString path = info.absoluteFilePath();
        const QStringList arguments = QProcess::splitCommand(parameters);
        QFile file(path);
        QByteArray magic;
        if (file.open(QIODevice::ReadOnly))
            magic = file.read(2);
        // A Windows program runs through wine where it is installed.
        if (magic == "MZ") {
            const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
            if (!wine.isEmpty()) {
                QProcess::startDetached(wine, QStringList{path} + arguments);
                return;
            }
        }
        if (info.isExecutable())
            QProcess::startDetached(path, arguments);
    }
};

class DesktopShell : public IShell
{
public:
    void open(const QString& address) override { QDesktopServices::openUrl(QUrl(address)); }
};

class MessageBoxes : public IMessageBoxes
{
public:
    void information(const QString& text) override
    {
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    }
    void error(const QString& text) override
    {
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    }
};

class Beeper : public IBeeper
{
public:
    void beep() override { QApplication::beep(); }
};

class SystemClock : public IClock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QString shortDateFormat() const override { return QLocale::system().dateFormat(QLocale::ShortFormat); }
    QString longTimeFormat() const override { return platform::longTimeFormat(QLocale::system()); }
};

} // namespace

QString longTimeFormat(const QLocale& locale)
{
    // The long time format of Linux locales ends in the time zone ("t"); the report log's
    // time is the clock time alone, as a desktop's regional long time shows it.
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral(R"(\s*\bt+\b\s*)"));
    format.replace(zone, QStringLiteral(" "));
    return format.trimmed();
}

RealServices::RealServices()
    : m_media(std::make_unique<MediaDevice>()), m_sound(std::make_unique<SystemSound>()),
      m_programs(std::make_unique<ProgramStarter>()), m_shell(std::make_unique<DesktopShell>()),
      m_boxes(std::make_unique<MessageBoxes>()), m_beeper(std::make_unique<Beeper>()),
      m_clock(std::make_unique<SystemClock>())
{}

RealServices::~RealServices() = default;

Services RealServices::services() const
{
    return Services{*m_media, *m_sound, *m_programs, *m_shell, *m_boxes, *m_beeper, *m_clock};
}

} // namespace platform
