#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tst {

// One logged run of the report log.
struct ReportEntry
{
    QString date;
    QString time;
    QString name;
    QString test;
    QString correct;
    QString questions;
    bool operator==(const ReportEntry&) const = default;
};

struct ReportResult
{
    QList<ReportEntry> entries;
    QStringList messages; // lines that do not parse, one message each
};

// Reads a report log: Windows-1250 lines, a header when the program created it, then per run
// a date line ("20" + short date + "  godzina  " + long time) and the result line.
ReportResult parseReport(const QByteArray& bytes);

// The entries as CSV (RFC 4180: CR LF, quoted fields) under a header row, UTF-8.
QByteArray reportCsv(const QList<ReportEntry>& entries);

} // namespace tst
