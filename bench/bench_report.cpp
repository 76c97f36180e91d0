// Reads the JSON results of the benchmark programs and prints one table: each figure, its
// baseline, their ratio, the target and whether it is met. Figures are medians over the
// repetitions; in-process figures use the main thread's CPU time, which other work on a
// busy machine does not inflate, and whole-process start-up uses wall time.

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace {

// Holds one median run per benchmark name across every file read; a later file with the same name
// replaces the earlier entry.
class Results
{
public:
    bool read(const QString& fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // A counter that is 0 in every run has a coefficient of variation written as "NaN",
        // which is not JSON.
        static const QRegularExpression notANumber(QStringLiteral(":\\s*-?(nan|inf|infinity)\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
        const QString text = QString::fromUtf8(file.readAll()).replace(notANumber, QStringLiteral(": null"));
        // A file that does not parse yields no runs, yet still counts as read.
        const QJsonArray runs = QJsonDocument::fromJson(text.toUtf8()).object().value("benchmarks").toArray();
        // Strips suffixes that the library adds to run names for fixed iterations, manual timing
        // and repetitions: "StartupBare/manual_time" becomes "StartupBare".
        static const QRegularExpression noise(QStringLiteral("/(iterations:\\d+|manual_time|repeats:\\d+)"));
        for (const QJsonValue& value : runs) {
            const QJsonObject run = value.toObject();
            // Only median aggregates are kept. A benchmark run without repetitions writes no
            // aggregate, so it never appears in the table.
            if (run.value("aggregate_name").toString() != QLatin1String("median"))
                continue;
            QString name = run.value("run_name").toString();
            name.remove(noise);
            m_runs.insert(name, run);
        }
        return true;
    }

    // In milliseconds.
    std::optional<double> time(const QString& name, const char* field) const
    {
        const auto run = m_runs.find(name);
        if (run == m_runs.end() || run->value("error_occurred").toBool())
            return std::nullopt;
        const double value = run->value(QLatin1String(field)).toDouble();
        const QString unit = run->value("time_unit").toString();
        // Any unit other than ns, us or s, including none, is taken as milliseconds: 2500 us gives
        // 2.5.
        return unit == QLatin1String("ns")   ? value / 1e6
               : unit == QLatin1String("us") ? value / 1e3
               : unit == QLatin1String("s")  ? value * 1e3
                                             : value;
    }
    std::optional<double> counter(const QString& name, const char* counter) const
    {
        const auto run = m_runs.find(name);
        // A missing counter gives no value, and its row shows a dash.
        if (run == m_runs.end() || run->value("error_occurred").toBool() || !run->contains(counter))
            return std::nullopt;
        return run->value(QLatin1String(counter)).toDouble();
    }

private:
    QHash<QString, QJsonObject> m_runs;
};

struct Row
{
    QString figure;
    std::optional<double> value;
    std::optional<double> baseline;
    QString unit;
    // For example, a target of 1.5 allows the value to be half again its baseline.
    double target; // the ratio may be at most this
    QString baselineName;
};

QString number(std::optional<double> value, const QString& unit)
{
    if (!value)
        return QStringLiteral("–");
    // Two decimals below 10, one from 10 up: 3.14159 gives "3.14 ms", 123.456 gives "123.5 ms".
    return QString::number(*value, 'f', *value < 10 ? 2 : 1) + QLatin1Char(' ') + unit;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Results results;
    // Each argument names a results file; unreadable ones are reported and skipped, and the table
    // is still printed.
    for (const QString& file : app.arguments().mid(1)) {
        if (!results.read(file))
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
    }

    QList<Row> rows;
    for (const int n : {1000, 10000, 100000}) {
        // The editor figure without drawing is compared against reading and decoding the same
        // file.
        rows.append({QStringLiteral("open a test of %L1 questions in the editor").arg(n),
                     results.time(QStringLiteral("EditorOpen/questions:%1/drawn:0").arg(n), "cpu_time"),
                     results.time(QStringLiteral("EditorFloor/%1").arg(n), "cpu_time"), QStringLiteral("ms"),
                     3.0, QStringLiteral("read the file, decode its questions")});
    }
    // A hundred times the questions against a target of 110 allows about ten per cent above linear
    // growth.
    rows.append({QStringLiteral("open 100,000 questions against 1,000 (linear)"),
                 results.time(QStringLiteral("EditorOpen/questions:100000/drawn:0"), "cpu_time"),
                 results.time(QStringLiteral("EditorOpen/questions:1000/drawn:0"), "cpu_time"),
                 QStringLiteral("ms"), 110.0, QStringLiteral("open 1,000 questions")});
    rows.append({QStringLiteral("\"Następne pytanie\" with a 1024×768 JPEG, drawn"),
                 results.time(QStringLiteral("NextQuestion/paint:1"), "cpu_time"),
                 results.time(QStringLiteral("JpegDecode"), "cpu_time"), QStringLiteral("ms"), 1.5,
                 QStringLiteral("libjpeg decodes the picture")});
    rows.append({QStringLiteral("load a 1 MB page, 100 links, 10 sounds"),
                 results.time(QStringLiteral("PageLoad"), "cpu_time"),
                 results.time(QStringLiteral("SetHtml"), "cpu_time"), QStringLiteral("ms"), 1.5,
                 QStringLiteral("QTextBrowser::setHtml")});
    rows.append({QStringLiteral("start-up to the window shown (wall time)"),
                 results.time(QStringLiteral("StartupQuizzarium"), "real_time"),
                 results.time(QStringLiteral("StartupBare"), "real_time"), QStringLiteral("ms"), 1.25,
                 QStringLiteral("bare window, menu, status line")});
    // Converts kB to MB and keeps absence as absence.
    const auto megabytes = [](std::optional<double> kb) {
        return kb ? std::optional<double>(*kb / 1024) : std::nullopt;
    };
    rows.append({QStringLiteral("resident size 1 s after start"),
                 megabytes(results.counter(QStringLiteral("MemoryQuizzarium"), "rss_kb")),
                 megabytes(results.counter(QStringLiteral("MemoryBare"), "rss_kb")), QStringLiteral("MB"),
                 1.5, QStringLiteral("bare window")});
    // Memory may grow at most five per cent between question 20 and question 100.
    rows.append({QStringLiteral("resident size after a 100-question test with pictures"),
                 megabytes(results.counter(QStringLiteral("TestMemory"), "rss_after_100_kb")),
                 megabytes(results.counter(QStringLiteral("TestMemory"), "rss_after_20_kb")),
                 QStringLiteral("MB"), 1.05, QStringLiteral("after question 20")});

    // Columns padded by characters, not bytes: the texts are not all ASCII.
    const auto line = [](const QStringList& cells) {
        // Seven columns. A negative width pads on the right and a positive width pads on the left;
        // longer text is not cut.
        static const int widths[] = {-56, 11, -36, 11, 7, -6, -3};
        QString text = QStringLiteral("|");
        for (int i = 0; i < cells.size(); ++i) {
            const int width = widths[i];
            text += QLatin1Char(' ') +
                    (width < 0 ? cells[i].leftJustified(-width) : cells[i].rightJustified(width)) +
                    QStringLiteral(" |");
        }
        std::printf("%s\n", qPrintable(text));
    };
    line({QStringLiteral("figure"), QStringLiteral("value"), QStringLiteral("baseline"), QString(),
          QStringLiteral("ratio"), QStringLiteral("target"), QStringLiteral("met")});
    line({QString(56, u'-'), QString(11, u'-'), QString(36, u'-'), QString(11, u'-'), QString(7, u'-'),
          QString(6, u'-'), QString(3, u'-')});
    bool allMet = true;
    for (const Row& row : rows) {
        // The ratio is computed only with both figures present and a baseline above zero.
        // Otherwise it shows a dash and the row counts as not met, so any missing figure fails the
        // overall verdict.
        const bool known = row.value && row.baseline && *row.baseline > 0;
        const double ratio = known ? *row.value / *row.baseline : 0;
        const bool met = known && ratio <= row.target;
        allMet = allMet && met;
        line({row.figure, number(row.value, row.unit), row.baselineName, number(row.baseline, row.unit),
              known ? QString::number(ratio, 'f', 2) + QLatin1Char('x') : QStringLiteral("–"),
              QStringLiteral("≤ ") + QString::number(row.target),
              met ? QStringLiteral("yes") : QStringLiteral("no")});
    }
    const std::optional<double> media = results.counter(QStringLiteral("StartupQuizzarium"), "media_loaded");
    // Met only when the counter is present and exactly 0.
    const bool mediaUnloaded = media && *media == 0;
    allMet = allMet && mediaUnloaded;
    line({QStringLiteral("media framework mapped when the window shows"),
          media ? (*media == 0 ? QStringLiteral("no") : QStringLiteral("yes")) : QStringLiteral("–"),
          QString(), QString(), QString(), QStringLiteral("no"),
          mediaUnloaded ? QStringLiteral("yes") : QStringLiteral("no")});
    std::printf("\n%s\n", allMet ? "Every target is met." : "Some targets are not met.");
    // The exit status is 0 either way; the verdict appears only in the printed text.
    return 0;
}
