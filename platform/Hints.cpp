/*
 * Keeps each widget's hint in a dynamic property that also fills its accessible description, and
 * finds the hint to show by walking up the parent chain.
 */
#include "platform/Hints.h"

#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
constexpr char HintProperty[] = "quizzariumHint";
}

void setHint(QWidget* control, const QString& hint)
{
    control->setProperty(HintProperty, hint);
    control->setAccessibleDescription(hint);
}

QString hintOf(const QWidget* control)
{
    return control->property(HintProperty).toString();
}

QString effectiveHint(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QString hint = hintOf(w);
        // An empty hint counts as none, so a child whose hint is cleared shows its container's
        // hint.
        if (!hint.isEmpty())
            return hint;
    }
    return {};
}

} // namespace platform
