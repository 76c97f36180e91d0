#pragma once

#include "platform/QuizError.h"
#include "platform/Services.h"

#include <functional>
#include <utility>

namespace platform {

// Event handlers run through this guard. An error that escapes a handler stops it at the
// failing step; its text goes to the error box and the program carries on with whatever
// state the handler had reached. Nothing reaches Qt's event loop.
class HandlerGuard
{
public:
    explicit HandlerGuard(IMessageBoxes& boxes) : m_boxes(boxes) {}

    template<typename F, typename... Args>
    void run(F&& f, Args&&... args) const
    {
        try {
            std::invoke(std::forward<F>(f), std::forward<Args>(args)...);
        } catch (const QuizError& e) {
            m_boxes.error(e.text());
        } catch (const std::exception& e) {
            m_boxes.error(QString::fromLocal8Bit(e.what()));
        }
    }

    // A callable for QObject::connect that ignores the signal's arguments.
    template<typename F>
    auto wrap(F f) const
    {
        return [this, f = std::move(f)](auto&&...) { run(f); };
    }

private:
    IMessageBoxes& m_boxes;
};

} // namespace platform
