#pragma once

#include "platform/Services.h"

#include <QString>

// The report log "raport.txt": Windows-1250 text with CR LF line ends. A header line when the
// file is created; then per logged run a date line and the result line, every later entry set
// off by an empty line.
namespace ReportLog {

inline constexpr char FileName[] = "raport.txt";

// "20", the short date, "  godzina  ", the long time: the "20" stands whatever the format is.
QString dateLine(const platform::IClock& clock);

// Appends one entry to the log in the working folder, creating it with its header when no
// file of that name exists (a folder of that name does not count). The entry goes out in
// one write; when that fails the log is put back as it was, so a retry never leaves a half
// or doubled entry. Raises the file error text.
void appendEntry(const QString& dateLine, const QString& resultLine);

} // namespace ReportLog
