/*
 * Helpers for end-to-end tests that drive the real program on an X desktop through the xdotool
 * command: finding windows by title, polling with deadlines, synthetic pointer and key input, and
 * screen grabs. Program starts the executable with its own runtime folder, waits for its main
 * window, and measures the menu bar by finding the first row of the blue header band. Later calls
 * depend on that measurement: client turns coordinates below the menu bar into screen points, and
 * the hover and menu checks read colours from grabs of those areas. Its destructor kills the
 * process and waits for the main window to vanish so the next start sees a clean desktop.
 */
#include "Desktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace e2e {

namespace {

Window windowById(const QString& id)
{
    // Parses the KEY=value lines of "getwindowgeometry --shell", e.g. "WIDTH=800"; any key that is
    // missing stays 0, giving an empty rectangle that waitForWindow refuses.
    Window window{id, {}};
    int x = 0, y = 0, width = 0, height = 0;
    const QStringList lines = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("X=")))
            x = value.toInt();
        else if (line.startsWith(QLatin1String("Y=")))
            y = value.toInt();
        else if (line.startsWith(QLatin1String("WIDTH=")))
            width = value.toInt();
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            height = value.toInt();
    }
    window.geometry = QRect(x, y, width, height);
    return window;
}

// The header band under the menu bar is dark blue; the menu bar is light.
bool isHeaderBlue(QRgb pixel)
{
    // Dark blue means little red and blue at least 40 above red: (20,30,120) passes, while light
    // grey (200,200,200) fails.
    return qRed(pixel) < 80 && qBlue(pixel) > qRed(pixel) + 40;
}

bool isInk(QRgb pixel)
{
    // Pixels darker than grey 110 are taken as written text.
    return qGray(pixel) < 110;
}

} // namespace

QString xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // A command that runs past Patience is killed; a timeout or a nonzero exit both give an empty
    // string, so callers see failure as no output.
    if (!process.waitForFinished(int(std::chrono::milliseconds(Patience).count()))) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return process.exitCode() == 0 ? QString::fromLocal8Bit(process.readAllStandardOutput()) : QString();
}

QList<Window> windows(const QString& titlePattern)
{
    QList<Window> found;
    // One window id per output line, limited to visible windows whose name matches the pattern.
    const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), titlePattern})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids)
        found.append(windowById(id.trimmed()));
    return found;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    // The condition is checked before the deadline, so one that already holds returns true even
    // with no time left; qWait keeps events flowing between the 100 ms polls.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

std::optional<Window> waitForWindow(const QString& titlePattern)
{
    std::optional<Window> window;
    waitUntil([&] {
        const QList<Window> found = windows(titlePattern);
        // Waits until exactly one window matches and its geometry is valid; two matches count as
        // not found yet.
        if (found.size() == 1 && found.first().geometry.isValid())
            window = found.first();
        return window.has_value();
    });
    return window;
}

bool waitForNoWindow(const QString& titlePattern)
{
    return waitUntil([&] { return windows(titlePattern).isEmpty(); });
}

bool waitForFocus(const Window& window)
{
    return waitUntil([&] { return xdotool({QStringLiteral("getwindowfocus")}).trimmed() == window.id; });
}

void click(QPoint screen)
{
    // --sync makes xdotool wait until the pointer has arrived before clicking; the pause lets the
    // program react.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(screen.x()),
             QString::number(screen.y()), QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(300);
}

void type(const QString& text)
{
    // "--" stops text that starts with a dash from being read as an option; each key is 60 ms
    // apart.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("--"),
             text});
    QTest::qWait(200);
}

void key(const QString& keys)
{
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys});
    QTest::qWait(200);
}

QImage grab(const QRect& screenArea)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Grabs the given area of the whole primary screen and converts it to RGB32 so every pixel
    // reads the same way.
    return screen->grabWindow(0, screenArea.x(), screenArea.y(), screenArea.width(), screenArea.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage grabSettled(const QRect& screenArea)
{
    // Grabs every 250 ms until two grabs in a row are equal; if the screen never settles, the last
    // grab is returned once waitUntil gives up.
    QImage previous = grab(screenArea);
    QImage current;
    waitUntil([&] {
        QTest::qWait(250);
        current = grab(screenArea);
        const bool same = current == previous;
        previous = current;
        return same;
    });
    return current;
}

void keepScreenshot(const QRect& screenArea, const QString& name)
{
    // Screenshots are kept only when QUIZZARIUM_SCREENSHOTS names a folder, which is created if
    // needed.
    const QString folder = qEnvironmentVariable("QUIZZARIUM_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!grabSettled(screenArea).save(path))
        qWarning("cannot save %s", qPrintable(path));
}

Program::Program(const QString& executable, const QString& workingFolder)
    : m_executable(executable), m_folder(workingFolder)
{
    // Standard output and error are merged, so output() returns both.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

Program::~Program()
{
    // Waiting for the main title to vanish stops the next Program from finding this program's
    // window.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
    waitForNoWindow(QString::fromLatin1(MainTitle));
}

QProcessEnvironment Program::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    return env;
}

bool Program::start()
{
    const QString title = QString::fromLatin1(MainTitle);
    // A main window still on screen from an earlier run would be found instead, so starting is
    // refused until it is gone.
    if (!waitForNoWindow(title))
        return false;
    // The runtime folder is made readable, writable and searchable by its owner only, and
    // environment() points XDG_RUNTIME_DIR at it.
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_process.setProcessEnvironment(environment());
    m_process.setWorkingDirectory(m_folder);
    m_process.start(m_executable, {});
    const std::optional<Window> main = waitForWindow(title);
    if (!main)
        return false;
    m_main = *main;
    const QImage shot = grabSettled(m_main.geometry);
    // Scans down the middle column of the top quarter for the first blue pixel; e.g. the first
    // blue at row 22 makes the menu bar 22 high. Finding none, or finding it at row zero, makes
    // start fail.
    const int column = shot.width() / 2;
    for (int y = 0; y < shot.height() / 4; ++y) {
        if (isHeaderBlue(shot.pixel(column, y))) {
            m_menuBarHeight = y;
            break;
        }
    }
    return m_menuBarHeight > 0;
}

int Program::startAgainAndWait()
{
    QProcess again;
    // The second process gets the same environment and folder, so it looks for the same guard
    // socket. It returns its exit code, or -1 if it timed out or crashed.
    again.setProcessEnvironment(environment());
    again.setWorkingDirectory(m_folder);
    again.start(m_executable, {});
    if (!again.waitForFinished(int(std::chrono::milliseconds(Patience).count()))) {
        again.kill();
        again.waitForFinished();
        return -1;
    }
    return again.exitStatus() == QProcess::NormalExit ? again.exitCode() : -1;
}

bool Program::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

QString Program::output() const
{
    // readAll takes the bytes out of the process buffer, so each call returns only output not read
    // before.
    return QString::fromLocal8Bit(const_cast<QProcess&>(m_process).readAll());
}

QPoint Program::client(int x, int y) const
{
    // Client coordinates start below the menu bar, at the main window's left edge.
    return m_main.geometry.topLeft() + QPoint(x, m_menuBarHeight + y);
}

bool Program::handledEverything() const
{
    // The koniec link is checked in a 48 by 16 area, with the bare surface point off to its right
    // and below.
    const QRect koniec(client(712, 464), QSize(48, 16));
    const QPoint bareSurface = client(740, 520);
    // Polls grabs of the koniec area until any pixel passes the colour test, or gives up at the
    // waitUntil deadline.
    auto shows = [&](auto isColour) {
        return waitUntil([&] {
            const QImage shot = grab(koniec);
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (isColour(shot.pixel(x, y)))
                        return true;
            return false;
        });
    };
    const auto blue = [](QRgb c) { return qBlue(c) > 180 && qRed(c) < 80 && qGreen(c) < 80; };
    const auto red = [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; };
    auto moveTo = [](QPoint at) {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                 QString::number(at.y())});
    };
    // Blue, then red while hovered, then blue again shows the program is processing pointer moves.
    moveTo(bareSurface);
    if (!shows(blue))
        return false;
    moveTo(koniec.center());
    if (!shows(red))
        return false;
    moveTo(bareSurface);
    return shows(blue);
}

QList<QRect> Program::menuBarEntries() const
{
    const QRect bar(m_main.geometry.topLeft(), QSize(m_main.geometry.width(), m_menuBarHeight));
    const QImage shot = grab(bar);
    // Columns with writing in them; the blanks inside "raporty z testu" are narrower than
    // the room between two entries.
    constexpr int EntryGap = 8;
    QList<QRect> entries;
    int start = -1, lastInk = -1;
    for (int x = 0; x < shot.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < shot.height() && !ink; ++y)
            ink = isInk(shot.pixel(x, y));
        if (!ink)
            continue;
        if (start < 0 || x - lastInk > EntryGap) {
            if (start >= 0)
                entries.append(QRect(bar.x() + start, bar.y(), lastInk - start + 1, bar.height()));
            start = x;
        }
        lastInk = x;
    }
    // The last run of ink has no gap after it, so it is added once the scan ends.
    if (start >= 0)
        entries.append(QRect(bar.x() + start, bar.y(), lastInk - start + 1, bar.height()));
    return entries;
}

} // namespace e2e
