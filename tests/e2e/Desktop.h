#pragma once

// Drives the real program from outside, as a person would: through the X server it shows its
// windows on (the test runs under a private Xvfb), with xdotool for the mouse and the
// keyboard and with screen grabs for what can be seen.

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>

namespace e2e {

using namespace std::chrono_literals;

// Long enough for a slow machine under load; a healthy run never comes near it.
constexpr std::chrono::milliseconds Patience = 30s;

struct Window
{
    QString id;
    QRect geometry; // on the screen
};

// Runs xdotool and gives its standard output; empty when it failed.
QString xdotool(const QStringList& arguments);

// The visible top-level windows whose title matches the regular expression.
QList<Window> windows(const QString& titlePattern);

// Waits for exactly one visible window of the title, or for none.
std::optional<Window> waitForWindow(const QString& titlePattern);
bool waitForNoWindow(const QString& titlePattern);

// Waits until the window has the keyboard focus: keys typed before that would go elsewhere.
bool waitForFocus(const Window& window);

// Waits until the condition holds, looking again every tenth of a second.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = Patience);

// A left click at a point of the screen; then a short pause so the program has taken it.
void click(QPoint screen);
// Types text into the window that has the keyboard focus; keys are xdotool key names.
void type(const QString& text);
void key(const QString& keys);

QImage grab(const QRect& screenArea);
// Waits until two grabs in a row are the same: loading and painting are over.
QImage grabSettled(const QRect& screenArea);

// Saves a grab for the documentation when QUIZZARIUM_SCREENSHOTS names a folder.
void keepScreenshot(const QRect& screenArea, const QString& name);

// The real program, started in a working folder of its own with a private runtime folder
// (its single-instance guard lives there). Killed when the object goes.
class Program
{
public:
    static constexpr auto MainTitle = "^program testujacy wersja 1\\.02 beta$";

    Program(const QString& executable, const QString& workingFolder);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the program and waits for its main window; false when none came.
    bool start();
    // A further start with the same folder and runtime folder; gives its exit code, or -1
    // when it did not end by itself.
    int startAgainAndWait();
    bool isRunning() const;
    QString output() const;

    const Window& mainWindow() const { return m_main; }
    // Points given in the designed coordinates of the client area (below the menu bar) and
    // of the pages of the page container.
    QPoint client(int x, int y) const;
    QPoint page(int x, int y) const { return client(PageLeft + x, PageTop + y); }
    QRect pageRect(const QRect& r) const { return QRect(page(r.x(), r.y()), r.size()); }

    // Waits until the program has handled every event sent to it so far: the link "Koniec"
    // turns red under the pointer and blue again over the bare window surface only when the
    // program takes the moves in turn. False when it did not (a modal box holds it, or it
    // hangs).
    bool handledEverything() const;

    // The entries of the menu bar, left to right, found from their writing on the screen.
    QList<QRect> menuBarEntries() const;

private:
    static constexpr int PageLeft = 12;
    static constexpr int PageTop = 91;

    QProcessEnvironment environment() const;

    QString m_executable;
    QString m_folder;
    QTemporaryDir m_runtime;
    QProcess m_process;
    Window m_main;
    int m_menuBarHeight = 0;
};

// The program's message boxes carry its name as their title.
constexpr auto MessageBoxTitle = "^quizzarium$";

} // namespace e2e
