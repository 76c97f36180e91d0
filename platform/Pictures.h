#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Loads a picture for a picture box, its type chosen by the file name's extension:
// "bmp" through Qt's reader, "jpg" and "jpeg" through libjpeg. Every picture of the
// program comes through here, the window's own artwork included (resource paths work).
// Raises "Cannot open file %s" for a file that cannot be opened,
// "Unknown picture file extension (.%s)" for any other extension and
// "JPEG error #%d" with libjpeg's message number for a JPEG it cannot decode.
QImage LoadPicture(const QString& path);

} // namespace platform
