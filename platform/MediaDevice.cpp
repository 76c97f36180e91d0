#include "platform/MediaDevice.h"

#include "platform/Files.h"
#include "platform/QuizError.h"

#include <QApplication>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

namespace platform {

namespace {

// The file's absolute path as found, with letter case and "\" separators resolved; empty
// when there is no such file.
QString findFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    const QFileInfo found(resolvePath(fileName));
    return found.isFile() ? found.absoluteFilePath() : QString();
}

// The file a player reads, opened here and handed to the player as a device. Qt 6.4's
// GStreamer player, given a file name, starts reading on its own threads before setSource
// has returned, and the seek that ends setSource can then deadlock against a streaming
// thread that is still linking the file's decoders. From a device the player reads through
// this thread's event loop, so nothing is read until setSource is done. Null when the file
// cannot be read.
std::unique_ptr<QFile> openSource(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

std::unique_ptr<QMediaPlayer> makePlayer()
{
    auto player = std::make_unique<QMediaPlayer>();
    player->setAudioOutput(new QAudioOutput(player.get()));
    return player;
}

} // namespace

MediaDevice::MediaDevice() = default;

MediaDevice::~MediaDevice()
{
    // No stop(): it would tell observers about a player that is going away with us.
    m_open = false;
    m_player.reset();
    delete m_video.data();
    m_source.reset();
}

QVideoWidget* MediaDevice::videoWidget() const
{
    return m_video;
}

void MediaDevice::close()
{
    m_open = false;
    m_displayRect.reset();
    releaseOutputs();
}

// Each open gets a player and a video widget of its own. Errors of a file that arrive late,
// after the next open, go with the player they belong to; and no media element is ever in
// two pipelines at once: the widget's sink element would be, and linking it into the next
// pipeline could wait for a pad that the previous pipeline's streaming thread still holds.
void MediaDevice::releaseOutputs()
{
    if (m_player) {
        m_player->stop();
        m_player.reset();
    }
    // After its player: the player's pipeline holds the widget's sink element, and the
    // player reads the file.
    delete m_video.data();
    m_source.reset();
}

void MediaDevice::setFileName(const QString& fileName)
{
    m_fileName = fileName;
}

QString MediaDevice::fileName() const
{
    return m_fileName;
}

void MediaDevice::prepareOutputs()
{
    m_player = makePlayer();
    m_video = new QVideoWidget(m_display);
    m_video->hide();
    // Queued: the sink announces a new size while it holds the lock that videoSize() takes.
    QObject::connect(
        m_video->videoSink(), &QVideoSink::videoSizeChanged, m_video,
        [this] {
            if (m_open && m_video->isVisible())
                fitVideo();
        },
        Qt::QueuedConnection);
    m_player->setVideoOutput(m_video.data());
}

void MediaDevice::open()
{
    close();
    const QString path = findFile(m_fileName);
    if (path.isEmpty())
        raise(QStringLiteral("The specified file was not found"));
    m_source = openSource(path);
    if (!m_source)
        raise(QStringLiteral("Cannot open media file %1").arg(m_fileName));
    prepareOutputs();

    // Preroll takes a few tens of milliseconds; errors come in bursts, and only the first
    // one counts. The watchdog keeps a file that never finishes loading from holding the
    // program. User input waits meanwhile, so no handler runs inside another.
    QString error;
    bool decided = false;
    QEventLoop loop;
    const auto decide = [&] {
        decided = true;
        loop.quit();
    };
    QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, &loop,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
                             decide();
                         else if (status == QMediaPlayer::InvalidMedia) {
                             if (error.isEmpty())
                                 error = m_player->errorString();
                             decide();
                         }
                     });
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, &loop,
                     [&](QMediaPlayer::Error, const QString& text) {
                         if (error.isEmpty())
                             error = text;
                         decide();
                     });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, [&] {
        error = QStringLiteral("Cannot open media file %1").arg(m_fileName);
        decide();
    });

    m_player->setSourceDevice(m_source.get(), QUrl::fromLocalFile(path));
    if (!decided) {
        watchdog.start(OpenTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    if (!error.isEmpty() || !decided) {
        releaseOutputs(); // and with the player the rest of the error burst
        if (error.isEmpty())
            error = QStringLiteral("Cannot open media file %1").arg(m_fileName);
        raise(error);
    }
    m_open = true;
    if (m_player->hasVideo())
        placeVideo();
}

void MediaDevice::placeVideo()
{
    if (m_display && m_video->parentWidget() != m_display)
        m_video->setParent(m_display);
    if (!m_display)
        m_video->setWindowTitle(QFileInfo(m_fileName).fileName());
    fitVideo();
    m_video->show();
    if (m_display)
        m_video->raise();
}

void MediaDevice::fitVideo()
{
    if (m_displayRect) {
        if (m_display)
            m_video->setGeometry(*m_displayRect);
        else
            m_video->resize(m_displayRect->size());
        return;
    }
    // Until a display rectangle says otherwise, the video keeps its own size, at the
    // panel's corner. The size is known once the first frame has arrived.
    QSize size = m_video->videoSink()->videoSize();
    if (size.isEmpty() && m_player)
        size = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
    if (size.isEmpty())
        size = m_display ? m_display->size() : QSize(320, 240);
    if (m_display)
        m_video->setGeometry(QRect(QPoint(0, 0), size));
    else
        m_video->resize(size); // no panel given yet: a window of its own
}

void MediaDevice::play()
{
    if (!m_open || !m_player)
        raise(QStringLiteral("No MCI device open"));
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        m_player->setPosition(0);
    if (m_player->playbackState() != QMediaPlayer::PlayingState)
        m_player->play();
}

void MediaDevice::setDisplay(QWidget* panel)
{
    m_display = panel;
    if (!m_video || m_video->parentWidget() == panel)
        return;
    const bool visible = m_video->isVisible();
    m_video->setParent(panel);
    if (visible)
        placeVideo();
}

void MediaDevice::setDisplayRect(const QRect& rect)
{
    if (!m_open)
        return;
    m_displayRect = rect;
    if (m_video && m_video->isVisible())
        fitVideo();
}

SystemSound::SystemSound() = default;
SystemSound::~SystemSound() = default;

void SystemSound::playAsync(const QString& fileName)
{
    const QString path = findFile(fileName);
    std::unique_ptr<QFile> source = path.isEmpty() ? nullptr : openSource(path);
    if (!source) {
        QApplication::beep();
        return;
    }
    if (!m_player)
        m_player = makePlayer();
    m_player->stop();
    m_player->setSourceDevice(source.get(), QUrl::fromLocalFile(path));
    m_source = std::move(source); // the file before is no longer read
    m_player->play();
}

} // namespace platform
