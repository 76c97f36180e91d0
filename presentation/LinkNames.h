#pragma once

// Names of files as pages write them: in links, in BGSOUND and BASE tags, in pictures.
// Pages were often written on Windows, so names may use "\", "|" for ":" and "file://".

#include <QString>

namespace presentation {

// Upper-cases the letters a to z only; every other character stays as it is.
QString upperAscii(QString text);

// The extension of a file name, dot included: from the last "." after the last "/" and
// the last ":" to the end; empty when there is no such dot.
QString extensionOf(const QString& fileName);

// Each "%" with two hexadecimal digits stands for a byte; a run of such bytes is read as
// UTF-8 when it is valid UTF-8 and as Windows-1250 otherwise. Other "%" stay as they are.
QString decodePercentEscapes(const QString& text);

// Turns a name from a page into a full file name: blanks and control characters trimmed
// from both ends, escapes decoded, "file://" removed and "|" made ":" (in names with "/"),
// "\" made "/", a name not starting with "/" taken relative to baseFolder, and the result
// found without regard to letter case when it does not exist exactly. An empty name
// stays empty.
QString expandFileName(const QString& name, const QString& baseFolder);

} // namespace presentation
