/*
 * Recording doubles stand in for each platform service interface, so that a test can drive the
 * application and then read back what it asked for. Each fake appends to public lists or counters
 * instead of acting, and FakeServices owns one of each and hands all seven out together through
 * services(). Only FakeMediaDevice can raise: open() raises for an empty name or one in
 * unopenable, and play() raises unless the last open got through. FakeMessageBoxes::clear() lets a
 * test forget earlier messages before its next step.
 */
#pragma once

// Recording doubles of the platform services, for tests that run without windows,
// speakers, programs or a desktop.

#include "platform/QuizError.h"
#include "platform/Services.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

namespace quizztest {

// Records every call as one line: "close", "setFileName x", "open x", "play",
// "setDisplay <objectName>", "setDisplayRect x,y,w,h".
class FakeMediaDevice : public platform::IMediaDevice
{
public:
    QStringList calls;
    QSet<QString> unopenable; // file names whose open fails
    // Text passed to platform::raise when an open is refused; a test may set it to check how the
    // message reaches the user.
    QString openError = QStringLiteral("The specified file was not found");
    bool isOpen = false;
    QWidget* display = nullptr;

    void close() override
    {
        calls << QStringLiteral("close");
        isOpen = false;
    }
    void setFileName(const QString& fileName) override
    {
        calls << QStringLiteral("setFileName ") + fileName;
        m_fileName = fileName;
    }
    QString fileName() const override { return m_fileName; }
    void open() override
    {
        calls << QStringLiteral("open ") + m_fileName;
        // Cleared before the checks, so a refused open leaves the device closed even after an
        // earlier open succeeded, and a following play() raises.
        isOpen = false;
        if (m_fileName.isEmpty() || unopenable.contains(m_fileName))
            platform::raise(openError);
        isOpen = true;
    }
    void play() override
    {
        calls << QStringLiteral("play");
        if (!isOpen)
            platform::raise(QStringLiteral("No MCI device open"));
    }
    void setDisplay(QWidget* panel) override
    {
        display = panel;
        // A null panel is recorded as "setDisplay " with nothing after it.
        calls << QStringLiteral("setDisplay ") + (panel ? panel->objectName() : QString());
    }
    void setDisplayRect(const QRect& r) override
    {
        calls << QStringLiteral("setDisplayRect %1,%2,%3,%4")
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height());
    }

private:
    QString m_fileName;
};

class FakeSystemSound : public platform::ISystemSound
{
public:
    QStringList played;
    void playAsync(const QString& fileName) override { played << fileName; }
};

class FakeProgramStarter : public platform::IProgramStarter
{
public:
    // Pairs in call order; a program started twice appears twice.
    QList<QPair<QString, QString>> started; // program, parameters
    void start(const QString& program, const QString& parameters) override
    {
        started.append({program, parameters});
    }
};

class FakeShell : public platform::IShell
{
public:
    QStringList opened;
    void open(const QString& address) override { opened << address; }
};

class FakeMessageBoxes : public platform::IMessageBoxes
{
public:
    QStringList informations;
    QStringList errors;
    void information(const QString& text) override { informations << text; }
    void error(const QString& text) override { errors << text; }
    void clear()
    {
        informations.clear();
        errors.clear();
    }
};

class FakeBeeper : public platform::IBeeper
{
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

class FakeClock : public platform::IClock
{
public:
    // Fixed, so anything formatted from now() with these two formats comes out the same in every
    // run.
    QDateTime time{QDate(2026, 12, 15), QTime(9, 5, 7)};
    QString dateFormat = QStringLiteral("yy-MM-dd");
    QString timeFormat = QStringLiteral("HH:mm:ss");
    QDateTime now() const override { return time; }
    QString shortDateFormat() const override { return dateFormat; }
    QString longTimeFormat() const override { return timeFormat; }
};

struct FakeServices
{
    FakeMediaDevice media;
    FakeSystemSound sound;
    FakeProgramStarter programs;
    FakeShell shell;
    FakeMessageBoxes boxes;
    FakeBeeper beeper;
    FakeClock clock;

    platform::Services services() { return {media, sound, programs, shell, boxes, beeper, clock}; }
};

} // namespace quizztest
