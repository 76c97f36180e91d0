#pragma once

#include <QString>

namespace platform {

// The error text for a failed file operation, from the system's error number.
// ENOENT with a folder missing on the way is "Invalid filename"; see Files.cpp.
QString fileErrorText(int errorNumber, const QString& path = {});

// Names from tests and pages may have been written on Windows, where letter case does not
// count and "\" separates folders. Returns the path as it is when it exists; otherwise the
// one entry that matches each missing component without regard to case; otherwise the
// path unchanged (with "\" turned into "/").
QString resolvePath(const QString& path);

// True when a plain file (not a folder) of this name exists, also when it exists only
// under another letter case.
bool fileExists(const QString& path);

// Matches a file name against a list-box mask such as "*TST" without regard to case.
bool matchesMask(const QString& fileName, const QString& mask);

} // namespace platform
