#pragma once

#include "platform/Services.h"

#include <QPointer>
#include <QRect>

#include <memory>
#include <optional>

class QFile;
class QMediaPlayer;
class QVideoWidget;

namespace platform {

// The media device on Qt Multimedia (GStreamer). Players are made when a file is opened,
// never at start-up: loading the media framework would cost start-up time.
class MediaDevice : public IMediaDevice
{
public:
    MediaDevice();
    ~MediaDevice() override;
    MediaDevice(const MediaDevice&) = delete;
    MediaDevice& operator=(const MediaDevice&) = delete;

    void close() override;
    void setFileName(const QString& fileName) override;
    QString fileName() const override;
    void open() override;
    void play() override;
    void setDisplay(QWidget* panel) override;
    void setDisplayRect(const QRect& rect) override;

    // For observers (tests): the player and video widget of the open file, null when none
    // is open.
    QMediaPlayer* player() const { return m_player.get(); }
    QVideoWidget* videoWidget() const;
    bool isOpen() const { return m_open; }

    // How long an open may wait for the media system before it gives up.
    static constexpr int OpenTimeoutMs = 5000;

private:
    void prepareOutputs();
    void releaseOutputs();
    void placeVideo();
    void fitVideo();

    QString m_fileName;
    QPointer<QWidget> m_display;
    std::unique_ptr<QFile> m_source; // read by the player, so it outlives it
    std::unique_ptr<QMediaPlayer> m_player;
    // The open file's; lives in the display panel, which may delete it, and is owned here
    // while it has no parent.
    QPointer<QVideoWidget> m_video;
    std::optional<QRect> m_displayRect; // until the next open
    bool m_open = false;
};

// Asynchronous WAV sound on its own player.
class SystemSound : public ISystemSound
{
public:
    SystemSound();
    ~SystemSound() override;
    SystemSound(const SystemSound&) = delete;
    SystemSound& operator=(const SystemSound&) = delete;

    void playAsync(const QString& fileName) override;

    // For observers (tests): null until the first sound.
    QMediaPlayer* player() const { return m_player.get(); }

private:
    std::unique_ptr<QFile> m_source; // read by the player, so it outlives it
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace platform
