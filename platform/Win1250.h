#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// Windows-1250, the single-byte encoding of every text on disk. The mapping is lossless:
// the five byte values that Windows-1250 leaves undefined map to the C1 control characters
// of the same number, so any byte read and written back unchanged stays the same byte.
QString fromWin1250(QByteArrayView bytes);

// Characters with no Windows-1250 byte become "?".
QByteArray toWin1250(QStringView text);

} // namespace platform
