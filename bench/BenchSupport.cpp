/*
 * Helpers for the benchmark programs. prepareEnvironment sets the environment before the
 * application object exists. WorkingFolder makes a temporary folder current for its life, and its
 * write helper creates subfolders. The fixture builders are repeatable: a question depends only on
 * its index, a picture only on its size and seed, a page only on its three arguments. File and
 * JPEG writes that fail end the process through qFatal, so no benchmark runs on a partial fixture.
 */
#include "BenchSupport.h"

#include "platform/Win1250.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

void prepareEnvironment()
{
    // Offscreen only when no platform is chosen, so a run can still be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    // mkdtemp fills in the X's of this local array in place. When it fails, XDG_RUNTIME_DIR keeps
    // whatever value it had.
    char pattern[] = "/tmp/quizz-bench-runtime-XXXXXX";
    if (const char* dir = ::mkdtemp(pattern)) {
        ::chmod(dir, 0700);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
}

// m_previous is declared before m_dir, so the old current path is recorded before the temporary
// folder exists. The destructor body runs before m_dir is destroyed, so the folder is no longer
// current when it is removed.
WorkingFolder::WorkingFolder() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

WorkingFolder::~WorkingFolder()
{
    QDir::setCurrent(m_previous);
}

void WorkingFolder::write(const QString& name, const QByteArray& bytes) const
{
    // Names may hold subfolders, such as "media/tlo0.wav", which mkpath creates first. A short
    // write counts as a failure.
    const QString path = filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

Question sampleQuestion(int i)
{
    static const QStringList openings = {
        QStringLiteral("Które z podanych zdań o położeniu Ziemi w Układzie Słonecznym jest prawdziwe"),
        QStringLiteral("Ile wynosi"),
        QStringLiteral("Wskaż miasto leżące nad Wisłą, w którym znajduje się zamek"),
        QStringLiteral("Jak nazywa się najdłuższa rzeka w Polsce, płynąca przez Kraków, Warszawę i Toruń, "
                       "uchodząca do Zatoki Gdańskiej"),
        QStringLiteral("Który kierunek świata wskazuje igła kompasu"),
    };
    Question q;
    // The five openings cycle. For i = 6, 6 % 5 = 1 gives "Ile wynosi (pytanie 7)?", and the
    // correct answer is 'A' + 6 % 4 = "C".
    q.question = QStringLiteral("%1 (pytanie %2)?").arg(openings[i % openings.size()]).arg(i + 1);
    for (int k = 0; k < 4; ++k)
        q.answers[k] = QStringLiteral("odpowiedź %1 numer %2 – źdźbło żółwia").arg(QChar(u'A' + k)).arg(i);
    q.correct = QString(QChar(u'A' + i % 4));
    return q;
}

QByteArray testBytes(int n)
{
    QByteArray bytes;
    // Reserves room for n records of RecordSize bytes before appending them one by one.
    bytes.reserve(qsizetype(n) * RecordSize);
    for (int i = 0; i < n; ++i)
        bytes += recordBytes(sampleQuestion(i));
    return bytes;
}

QImage photograph(int width, int height, int seed)
{
    // Seeded, so the same seed always draws the same picture.
    QRandomGenerator random(static_cast<quint32>(seed));
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor::fromHsv(random.bounded(360), 120, 230));
    sky.setColorAt(1, QColor::fromHsv(random.bounded(360), 160, 90));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const QPointF centre(random.bounded(width), random.bounded(height));
        // Radii run from 10 up to below 10 + height/4. Each blob fades to full transparency at its
        // edge.
        const double radius = 10 + random.bounded(height / 4);
        QRadialGradient blob(centre, radius);
        blob.setColorAt(0, QColor::fromHsv(random.bounded(360), 200, 255, 200));
        blob.setColorAt(1, QColor::fromHsv(random.bounded(360), 200, 40, 0));
        painter.setBrush(blob);
        painter.drawEllipse(centre, radius, radius);
    }
    // The painter ends before the pixels are edited directly through scanLine.
    painter.end();
    // Grain, as a camera's sensor leaves it.
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // One offset in −8..8 is added to all three channels, then clamped: a red of 250 with
            // +8 becomes 255.
            const int noise = int(random.bounded(17)) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + noise, 255), qBound(0, qGreen(p) + noise, 255),
                           qBound(0, qBlue(p) + noise, 255));
        }
    }
    return image;
}

QByteArray jpegBytes(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        qFatal("cannot write a JPEG: %s", qPrintable(writer.errorString()));
    return bytes;
}

// The page is built as text and encoded at the end.
QByteArray presentationPage(qsizetype bytes, int links, int sounds)
{
    static const QString paragraph = QStringLiteral(
        "<p>Ziemia jest trzecią planetą od Słońca. Obraca się wokół własnej osi w ciągu doby, "
        "a wokół Słońca okrąża w ciągu roku. <b>Ruch obrotowy</b> powoduje następstwo dnia i nocy, "
        "zaś <i>ruch obiegowy</i> – zmiany pór roku. Źródła ciepła, żółte łąki i ćmy nocą.</p>\n");
    static const QStringList targets = {QStringLiteral("#rozdzial%1"), QStringLiteral("lekcja%1.htm"),
                                        QStringLiteral("media/dzwonek%1.wav"),
                                        QStringLiteral("http://example.invalid/strona%1"),
                                        QStringLiteral("mailto:nauczyciel%1@example.invalid")};
    QString html = QStringLiteral("<html><head>\n"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=windows-1250\">\n"
                                  "<title>Lekcja geografii</title>\n");
    for (int i = 0; i < sounds; ++i)
        html += QStringLiteral("<bgsound src=\"media/tlo%1.wav\" loop=1>\n").arg(i);
    html += QStringLiteral("</head><body>\n<h1>Ziemia – nasza planeta</h1>\n");

    // Links spread evenly over the text, each section headed by an anchor.
    const qsizetype perLink = bytes / std::max(links, 1);
    for (int i = 0; i < links; ++i) {
        html += QStringLiteral("<h2><a name=\"rozdzial%1\">Rozdział %1</a></h2>\n").arg(i);
        html += QStringLiteral("<p>Zobacz także <a href=\"%1\">odnośnik %2</a>.</p>\n")
                    .arg(targets[i % targets.size()].arg(i))
                    .arg(i);
        const qsizetype sectionEnd = qsizetype(i + 1) * perLink;
        while (html.size() < sectionEnd)
            html += paragraph;
    }
    html += QStringLiteral("</body></html>\n");
    // Encoded to match the charset named in the page's meta tag.
    return platform::toWin1250(html);
}

qint64 residentKb(int pid)
{
    // A pid of zero or below reads the calling process.
    QFile status(pid > 0 ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace bench
