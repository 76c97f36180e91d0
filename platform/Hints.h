#pragma once

#include <QString>

class QWidget;

namespace platform {

// A control's hint: shown only in the main window's status line, never as a pop-up tip.
// It also becomes the control's accessible description, so screen readers have it too.
void setHint(QWidget* control, const QString& hint);
QString hintOf(const QWidget* control);

// The hint the status line shows for a control: its own, else that of the nearest
// container with one, else empty.
QString effectiveHint(const QWidget* control);

} // namespace platform
