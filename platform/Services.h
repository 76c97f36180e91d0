#pragma once

// The seams between the program and the system it runs on. Every service the windows use
// goes through one of these narrow interfaces, so tests can put recording doubles in place
// and run without windows or speakers.

#include <QDateTime>
#include <QRect>
#include <QString>

class QWidget;

namespace platform {

// The one media device of the main window: WAV, MIDI and AVI files.
class IMediaDevice
{
public:
    virtual ~IMediaDevice() = default;
    // Stops and forgets whatever is open; does nothing when nothing is. Never fails.
    virtual void close() = 0;
    virtual void setFileName(const QString& fileName) = 0;
    virtual QString fileName() const = 0;
    // Closes an open file, then opens fileName(). Raises the media system's error text.
    virtual void open() = 0;
    // Returns at once. Plays from the beginning again once the media has ended.
    // Raises "No MCI device open" with nothing open.
    virtual void play() = 0;
    // The panel that shows video from now on; kept across opens.
    virtual void setDisplay(QWidget* panel) = 0;
    // Fits the video of the open file to this rectangle of the display panel.
    virtual void setDisplayRect(const QRect& rect) = 0;
};

// Asynchronous WAV sound, independent of the media device. A new sound replaces the one
// playing; a missing file plays the system's default sound.
class ISystemSound
{
public:
    virtual ~ISystemSound() = default;
    virtual void playAsync(const QString& fileName) = 0;
};

// Starts a program with a parameter text, never through a shell. Failures are silent.
class IProgramStarter
{
public:
    virtual ~IProgramStarter() = default;
    virtual void start(const QString& program, const QString& parameters) = 0;
};

// Hands an address (web, mail, any scheme) to the desktop. Failures are silent.
class IShell
{
public:
    virtual ~IShell() = default;
    virtual void open(const QString& address) = 0;
};

class IMessageBoxes
{
public:
    virtual ~IMessageBoxes() = default;
    // A modal information box with one sentence; returns when it is closed.
    virtual void information(const QString& text) = 0;
    // The error box that reports a failed step.
    virtual void error(const QString& text) = 0;
};

class IBeeper
{
public:
    virtual ~IBeeper() = default;
    virtual void beep() = 0;
};

// The system clock and the user's regional formats.
class IClock
{
public:
    virtual ~IClock() = default;
    virtual QDateTime now() const = 0;
    virtual QString shortDateFormat() const = 0;
    virtual QString longTimeFormat() const = 0;
};

// What the windows are given: references to one implementation of each service.
struct Services
{
    IMediaDevice& media;
    ISystemSound& sound;
    IProgramStarter& programs;
    IShell& shell;
    IMessageBoxes& boxes;
    IBeeper& beeper;
    IClock& clock;
};

} // namespace platform
