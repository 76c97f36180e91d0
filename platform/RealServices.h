#pragma once

#include "platform/Services.h"

#include <QString>

#include <memory>

class QLocale;

namespace platform {

// The locale's long time format without the time zone.
QString longTimeFormat(const QLocale& locale);

// The real implementation of every service, as the program uses them.
class RealServices
{
public:
    RealServices();
    ~RealServices();
    RealServices(const RealServices&) = delete;
    RealServices& operator=(const RealServices&) = delete;

    Services services() const;

private:
    std::unique_ptr<IMediaDevice> m_media;
    std::unique_ptr<ISystemSound> m_sound;
    std::unique_ptr<IProgramStarter> m_programs;
    std::unique_ptr<IShell> m_shell;
    std::unique_ptr<IMessageBoxes> m_boxes;
    std::unique_ptr<IBeeper> m_beeper;
    std::unique_ptr<IClock> m_clock;
};

} // namespace platform
