/*
 * Turns the runner's report log into entries and writes them out as CSV. parseReport holds each
 * date line as pending until the result line that completes it. If a blank line, the header,
 * another date line, an unrecognised line or the end of the file comes first, the pending date
 * line is reported and dropped. reportCsv quotes each field with csvField and ends every row, the
 * header row included, with CR LF.
 */
#include "tst/TstReport.h"

#include "platform/Win1250.h"
#include "tst/TstText.h"

#include <QRegularExpression>

#include <optional>

namespace tst {

using namespace Qt::StringLiterals;

namespace {

const QString Header = u"WYNIKI TESTÓW"_s;
const QString TimeSeparator = u"  godzina  "_s;

// The program writes "20" in front of whatever the short date format gives. With a format
// of two-digit years that makes the year whole; a format that already has four-digit years
// gets a "20" too much, which is dropped here.
QString dateOf(const QString& written)
{
    // For example, a yyyy-MM-dd format gives "202024-03-05", and the rest "2024-03-05" has a
    // four-digit run, so the rest is used. A yy-MM-dd format gives "2024-03-05", whose rest
    // "24-03-05" has none, so the written text is kept.
    static const QRegularExpression fullYear(u"(?<![0-9])[0-9]{4}(?![0-9])"_s);
    const QString rest = written.mid(2);
    return fullYear.match(rest).hasMatch() ? rest : written;
}

} // namespace

ReportResult parseReport(const QByteArray& bytes)
{
    // Matches the whole line only; the two spaces before the count of correct answers are part of
    // the pattern.
    static const QRegularExpression resultLine(
        u"^(.*) w tescie: \"(.*)\" odpowiedziałes prawidłowo na  ([0-9]+) z ([0-9]+) pytań$"_s);
    ReportResult result;
    QStringList lines = platform::fromWin1250(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the last line's end
    struct Pending
    {
        int line;
        QString date;
        QString time;
    };
    std::optional<Pending> pending;
    auto dropPending = [&] {
        if (pending)
            result.messages.append(
                u"wiersz %1: wiersz daty bez wiersza wyniku, pominięty"_s.arg(pending->line));
        pending.reset();
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = int(i) + 1;
        QString line = lines[i];
        // Handles logs with CR LF line ends.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed() == Header) {
            dropPending();
            continue;
        }
        const qsizetype separator = line.indexOf(TimeSeparator);
        // separator > 2 requires some date text between the leading "20" and the time separator.
        if (line.startsWith(u"20"_s) && separator > 2) {
            dropPending();
            pending =
                Pending{number, dateOf(line.left(separator)), line.mid(separator + TimeSeparator.size())};
            continue;
        }
        const auto match = resultLine.match(line);
        if (!match.hasMatch()) {
            dropPending();
            result.messages.append(u"wiersz %1: nie rozpoznano, pominięty: %2"_s.arg(number).arg(line));
            continue;
        }
        // A result line counts only right after a date line; one on its own is reported and not
        // recorded.
        if (!pending) {
            result.messages.append(u"wiersz %1: wynik bez wiersza daty, pominięty"_s.arg(number));
            continue;
        }
        result.entries.append({pending->date, pending->time, match.captured(1), match.captured(2),
                               match.captured(3), match.captured(4)});
        pending.reset();
    }
    // A date line on the last line has no result line after it, so it is reported here.
    dropPending();
    return result;
}

QByteArray reportCsv(const QList<ReportEntry>& entries)
{
    QString csv = u"date,time,name,test,correct,questions\r\n"_s;
    for (const ReportEntry& e : entries) {
        const QStringList fields{e.date, e.time, e.name, e.test, e.correct, e.questions};
        QStringList quoted;
        for (const QString& field : fields)
            quoted.append(csvField(field));
        csv += quoted.join(u',') + u"\r\n"_s;
    }
    return csv.toUtf8();
}

} // namespace tst
