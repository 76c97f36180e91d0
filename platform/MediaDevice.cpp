#include "platform/MediaDevice.h"

#include "platform/QuizError.h"

namespace platform {

MediaDevice::MediaDevice() = default;
MediaDevice::~MediaDevice() = default;
void MediaDevice::close() {}
void MediaDevice::setFileName(const QString& fileName)
{
    m_fileName = fileName;
}
QString MediaDevice::fileName() const
{
    return m_fileName;
}
void MediaDevice::open() {}
void MediaDevice::play()
{
    raise(QStringLiteral("No MCI device open"));
}
void MediaDevice::setDisplay(QWidget*) {}
void MediaDevice::setDisplayRect(const QRect&) {}

SystemSound::SystemSound() = default;
SystemSound::~SystemSound() = default;
void SystemSound::playAsync(const QString&) {}

} // namespace platform
