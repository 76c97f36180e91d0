#include "platform/Pictures.h"

#include "platform/QuizError.h"

namespace platform {

QImage LoadPicture(const QString& path)
{
    raise(QStringLiteral("Cannot open file %1").arg(path));
}

} // namespace platform
