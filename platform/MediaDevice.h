#pragma once

#include "platform/Services.h"

#include <memory>

namespace platform {

// The media device on Qt Multimedia (GStreamer). The player itself is created on first use.
class MediaDevice : public IMediaDevice
{
public:
    MediaDevice();
    ~MediaDevice() override;

    void close() override;
    void setFileName(const QString& fileName) override;
    QString fileName() const override;
    void open() override;
    void play() override;
    void setDisplay(QWidget* panel) override;
    void setDisplayRect(const QRect& rect) override;

private:
    QString m_fileName;
};

// Asynchronous WAV sound on its own player.
class SystemSound : public ISystemSound
{
public:
    SystemSound();
    ~SystemSound() override;
    void playAsync(const QString& fileName) override;
};

} // namespace platform
