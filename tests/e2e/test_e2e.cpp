// The real program in a real window: started in a copy of the sample folder under a private X
// server, driven with mouse clicks and key presses at its controls' places, and checked only by
// what a person sees on the screen or finds in the files it writes.

#include "Desktop.h"
#include "testutils.h"

#include <QDate>
#include <QDirIterator>
#include <QLocale>
#include <QRegularExpression>
#include <QStringEncoder>

using namespace e2e;

namespace {

QString programPath()
{
    return qEnvironmentVariable("QUIZZARIUM_PROGRAM", QStringLiteral(QUIZZARIUM_PROGRAM_DEFAULT));
}

QByteArray win1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    QByteArray bytes = encoder.encode(text);
    Q_ASSERT(!encoder.hasError());
    return bytes;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of sample/ in a temporary folder: the program's working folder for one test.
class SampleFolder
{
public:
    SampleFolder()
    {
        const QDir source(quizztest::sourceDir() + QStringLiteral("/sample"));
        QDirIterator it(source.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString relative = source.relativeFilePath(from);
            if (relative == QLatin1String("raport.txt"))
                continue;
            const QString to = m_dir.filePath(relative);
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
        }
    }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QByteArray read(const QString& name) const { return readFile(filePath(name)); }
    qint64 size(const QString& name) const { return QFileInfo(filePath(name)).size(); }

private:
    QTemporaryDir m_dir;
};

// --- designed places of the controls (client area and pages of the main window)

QPoint czytajTest(const Program& p)
{
    return p.client(698 + 35, 407 + 8);
}
QPoint zapisTekstu(const Program& p)
{
    return p.client(696 + 41, 432 + 8);
}
QPoint prezentacja(const Program& p)
{
    return p.client(696 + 41, 384 + 8);
}

// Entries of the file lists are 16 pixels high below the list's frame.
QPoint listEntry(const Program& p, int index)
{
    return p.page(60, 1 + 16 * index + 8);
}

QPoint answerButton(const Program& p, QChar letter)
{
    static const int tops[] = {183, 239, 296, 350};
    return p.page(16 + 20, tops[letter.unicode() - 'A'] + 20);
}

QPoint nastepne(const Program& p)
{
    return p.page(542 + 53, 398 + 14);
}

QRect viewer(const Program& p)
{
    return p.pageRect(QRect(0, 0, 654, 426));
}

// Places in the result dialog and the About box, from their own top-left corner.
QPoint imieEdit(const Window& raport)
{
    return raport.geometry.topLeft() + QPoint(56 + 100, 56 + 10);
}
QPoint zamknij(const Window& raport)
{
    return raport.geometry.topLeft() + QPoint(112 + 37, 152 + 12);
}
QPoint zapisz(const Window& raport)
{
    return raport.geometry.topLeft() + QPoint(96 + 52, 136 + 12);
}
QPoint autorZamknij(const Window& autor)
{
    return autor.geometry.topLeft() + QPoint(96 + 37, 160 + 12);
}

const QString RaportTitle = QStringLiteral("^Raport z testu$");
const QString AutorTitle = QStringLiteral("^autor$");

// Types a name into the name prompt and leaves it.
void giveName(const QString& name)
{
    const std::optional<Window> raport = waitForWindow(RaportTitle);
    QVERIFY2(raport, "the name prompt did not come up");
    click(imieEdit(*raport));
    QVERIFY2(waitForFocus(*raport), "the name prompt did not take the keyboard");
    type(name);
    click(zamknij(*raport));
    QVERIFY2(waitForNoWindow(RaportTitle), "the name prompt stayed up");
}

// Answers the question shown with a sequence of clicks and goes on.
void answer(const Program& p, const QString& clicks)
{
    for (const QChar letter : clicks)
        click(answerButton(p, letter));
    click(nastepne(p));
}

// Leaves the result dialog by "Zapisz w raporcie".
void saveResult(const Program& p, const QString& screenshot = {})
{
    const std::optional<Window> raport = waitForWindow(RaportTitle);
    QVERIFY2(raport, "the result dialog did not come up");
    if (!screenshot.isEmpty())
        keepScreenshot(p.mainWindow().geometry, screenshot);
    click(zapisz(*raport));
    QVERIFY2(waitForNoWindow(RaportTitle), "the result dialog stayed up");
}

// The report log as a whole: the header, then per logged run a date line and the result
// line; lines end in CR LF.
void checkReport(const QByteArray& log, const QString& resultLine, const QList<QDate>& days)
{
    QVERIFY2(log.endsWith("\r\n"), log.constData());
    QCOMPARE(log.count('\n'), log.count("\r\n"));
    QCOMPARE(log.count('\r'), log.count("\r\n"));
    const QList<QByteArray> lines = QByteArray(log).replace("\r\n", "\n").chopped(1).split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], win1250(QString(19, QLatin1Char(' ')) + QStringLiteral("WYNIKI TESTÓW")));

    const QString dateLine = QString::fromLatin1(lines[1]);
    static const QRegularExpression shape(QStringLiteral("^20(.+)  godzina  (.*\\d{1,2}:\\d{2}:\\d{2}.*)$"));
    const QRegularExpressionMatch match = shape.match(dateLine);
    QVERIFY2(match.hasMatch(), qPrintable(dateLine));
    QStringList expectedDates;
    for (const QDate& day : days)
        expectedDates << QLocale::system().toString(day, QLocale::ShortFormat);
    QVERIFY2(expectedDates.contains(match.captured(1)), qPrintable(dateLine));

    QCOMPARE(lines[2], win1250(resultLine));
}

// Rows of the viewer where a link's underline runs: many pixels of the link colour in a row.
QList<QPoint> linksIn(const QImage& page)
{
    QList<QPoint> links;
    int lastRow = -100;
    for (int y = 0; y < page.height(); ++y) {
        int first = -1, last = -1, count = 0;
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) == qRgb(0, 0, 255)) {
                if (first < 0)
                    first = x;
                last = x;
                ++count;
            }
        }
        if (count < 20)
            continue;
        // Several rows of one link's writing and underline count as one link.
        if (y - lastRow > 12)
            links.append(QPoint((first + last) / 2, y - 6));
        else
            links.last() = QPoint((first + last) / 2, y - 6);
        lastRow = y;
    }
    return links;
}

// Offsets, lengths and order of the fields of a 670-byte question record.
struct FieldLayout
{
    const char* name;
    int offset;
    int maximum;
};
constexpr FieldLayout RecordLayout[] = {
    {"Question", 0, 200},   {"AnswerA", 201, 100},    {"AnswerB", 302, 100},
    {"AnswerC", 403, 100},  {"AnswerD", 504, 100},    {"PictureFile", 605, 20},
    {"MediaFile", 626, 20}, {"MediaFolder", 647, 20}, {"CorrectAnswer", 668, 1},
};

void checkRecord(const QByteArray& record, const QStringList& texts)
{
    QCOMPARE(record.size(), 670);
    for (int i = 0; i < int(std::size(RecordLayout)); ++i) {
        const FieldLayout& field = RecordLayout[i];
        const QByteArray expected = win1250(texts.value(i));
        const int length = quint8(record[field.offset]);
        QVERIFY2(length <= field.maximum, field.name);
        QCOMPARE(length, int(expected.size()));
        QVERIFY2(record.mid(field.offset + 1, length) == expected, field.name);
    }
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(programPath()).isExecutable(), qPrintable(programPath()));
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs under an X server only");
    }

    // A learner takes the sample test "geografia" from the list to the result and logs it.
    void takeSampleTestAndLogResult()
    {
        SampleFolder folder;
        Program program(programPath(), folder.path());
        QVERIFY(program.start());

        click(czytajTest(program));
        keepScreenshot(program.mainWindow().geometry, QStringLiteral("test-list"));
        click(listEntry(program, 0)); // geografia.TST, first in the list
        giveName(QStringLiteral("Jan"));

        // Correct letters B D A C B C D B C D. A wrong first choice scores nothing, also
        // when the right letter follows; a second click on the right one adds nothing.
        const QStringList clicks = {QStringLiteral("B"), QStringLiteral("AD"), QStringLiteral("AA"),
                                    QStringLiteral("C"), QStringLiteral("D"),  QStringLiteral("C"),
                                    QStringLiteral("D"), QStringLiteral("A"),  QStringLiteral("C"),
                                    QStringLiteral("D")};
        for (int i = 0; i < clicks.size(); ++i) {
            if (i == 8) {
                // the compass rose of question 9, answered and marked
                for (const QChar letter : clicks[i])
                    click(answerButton(program, letter));
                keepScreenshot(program.mainWindow().geometry, QStringLiteral("question"));
                click(nastepne(program));
                continue;
            }
            answer(program, clicks[i]);
        }

        const QDate before = QDate::currentDate();
        saveResult(program, QStringLiteral("result"));
        checkReport(folder.read(QStringLiteral("raport.txt")),
                    QStringLiteral("Jan w tescie: \"geografia\" odpowiedziałes prawidłowo na  7 z 10 pytań"),
                    {before, QDate::currentDate()});
        QVERIFY(windows(QString::fromLatin1(MessageBoxTitle)).isEmpty());
    }

    // A teacher writes a test of two questions in the editor; the file holds exactly the two
    // records; then a learner takes it.
    void writeTestInEditorThenTakeIt()
    {
        SampleFolder folder;
        Program program(programPath(), folder.path());
        QVERIFY(program.start());

        const QStringList first = {QStringLiteral("Ile nóg ma pająk?"),
                                   QStringLiteral("sześć"),
                                   QStringLiteral("osiem"),
                                   QStringLiteral("cztery"),
                                   QStringLiteral("dziesięć"),
                                   {},
                                   {},
                                   {},
                                   QStringLiteral("B")};
        const QStringList second = {QStringLiteral("Które zwierzę jest ssakiem?"),
                                    QStringLiteral("rekin"),
                                    QStringLiteral("żaba"),
                                    QStringLiteral("wróbel"),
                                    QStringLiteral("delfin"),
                                    {},
                                    {},
                                    {},
                                    QStringLiteral("D")};
        const int answerTops[] = {172, 203, 234, 266};
        auto fillQuestion = [&](const QStringList& texts) {
            click(program.page(47 + 292, 141 + 10));
            type(texts[0]);
            for (int i = 0; i < 4; ++i) {
                click(program.page(48 + 292, answerTops[i] + 10));
                type(texts[1 + i]);
            }
            click(program.page(168 + 8, 296 + 10)); // the text part of the combo
            type(texts[8]);
        };
        const QPoint save = program.page(248 + 48, 294 + 13);
        const QPoint newQuestion = program.page(464 + 44, 294 + 13);
        const QPoint finish = program.page(560 + 37, 401 + 12);

        click(zapisTekstu(program));
        click(program.page(48 + 96, 24 + 10)); // the name, "nienazwany" at first
        key(QStringLiteral("ctrl+a"));
        type(QStringLiteral("zwierzeta"));
        click(program.page(248 + 37, 22 + 12)); // "Akceptuję"
        QVERIFY(
            waitUntil([&] { return QFileInfo::exists(folder.filePath(QStringLiteral("zwierzeta.TST"))); }));
        QCOMPARE(folder.size(QStringLiteral("zwierzeta.TST")), 0);

        fillQuestion(first);
        click(save);
        QVERIFY(waitUntil([&] { return folder.size(QStringLiteral("zwierzeta.TST")) == 670; }));
        keepScreenshot(program.mainWindow().geometry, QStringLiteral("editor"));

        click(newQuestion);
        fillQuestion(second);
        click(save);
        QVERIFY(waitUntil([&] { return folder.size(QStringLiteral("zwierzeta.TST")) == 1340; }));

        click(finish);
        const std::optional<Window> saved = waitForWindow(QString::fromLatin1(MessageBoxTitle));
        QVERIFY2(saved, "no word that the test was saved");
        QVERIFY(waitForFocus(*saved));
        key(QStringLiteral("Return"));
        QVERIFY(waitForNoWindow(QString::fromLatin1(MessageBoxTitle)));

        const QByteArray bytes = folder.read(QStringLiteral("zwierzeta.TST"));
        QCOMPARE(bytes.size(), 1340);
        checkRecord(bytes.first(670), first);
        checkRecord(bytes.mid(670), second);

        // Taken as a learner: first right, second wrong.
        click(czytajTest(program));
        click(listEntry(program, 2)); // after geografia.TST and multimedia.TST
        giveName(QStringLiteral("Ola"));
        answer(program, QStringLiteral("B"));
        answer(program, QStringLiteral("A"));
        const QDate before = QDate::currentDate();
        saveResult(program);
        checkReport(folder.read(QStringLiteral("raport.txt")),
                    QStringLiteral("Ola w tescie: \"zwierzeta\" odpowiedziałes prawidłowo na  1 z 2 pytań"),
                    {before, QDate::currentDate()});
    }

    // A presentation's sound links play without an error box; its page link shows the other
    // page, the same as choosing that page from the list.
    void presentationLinks()
    {
        SampleFolder folder;
        QFile page(folder.filePath(QStringLiteral("lekcja.htm")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><meta charset=\"utf-8\"><title>Lekcja</title></head><body>\n"
                   "<h1>Lekcja</h1>\n"
                   "<p><a href=\"media/dzwonek.wav\">Posłuchaj dzwonka szkolnego</a></p>\n"
                   "<p><a href=\"media/melodia.mid\">Posłuchaj krótkiej melodii</a></p>\n"
                   "<p><a href=\"ziemia.htm\">Ziemia – nasza planeta</a></p>\n"
                   "</body></html>\n");
        page.close();

        Program program(programPath(), folder.path());
        QVERIFY(program.start());
        // The list: dzwiek.htm, lekcja.htm, pomoc.htm, ziemia.htm.
        const QRect inside = viewer(program).adjusted(3, 3, -3, -3);

        click(prezentacja(program));
        click(listEntry(program, 3));
        keepScreenshot(program.mainWindow().geometry, QStringLiteral("presentation"));
        const QImage earth = grabSettled(inside);

        click(prezentacja(program));
        click(listEntry(program, 1));
        const QImage lesson = grabSettled(inside);
        QVERIFY(lesson != earth);
        const QList<QPoint> links = linksIn(lesson);
        QCOMPARE(links.size(), 3);

        for (int sound = 0; sound < 2; ++sound) {
            click(inside.topLeft() + links[sound]);
            const bool handled = program.handledEverything();
            QVERIFY2(windows(QString::fromLatin1(MessageBoxTitle)).isEmpty(),
                     qPrintable(QStringLiteral("an error box after sound link %1").arg(sound + 1)));
            QVERIFY2(handled, "the program did not take the click");
            QVERIFY2(grabSettled(inside) == lesson, "a sound link changed the page");
        }

        click(inside.topLeft() + links[2]);
        QVERIFY2(waitUntil([&] { return grab(inside) == earth; }), "the page link did not show its page");
        QVERIFY(windows(QString::fromLatin1(MessageBoxTitle)).isEmpty());
    }

    // A second start while the program runs ends at once with code 0 and shows no window.
    void secondStartWhileRunning()
    {
        SampleFolder folder;
        Program program(programPath(), folder.path());
        QVERIFY(program.start());

        QCOMPARE(program.startAgainAndWait(), 0);
        QTest::qWait(500);
        QCOMPARE(windows(QString::fromLatin1(Program::MainTitle)).size(), 1);
        QVERIFY(program.isRunning());
    }

    // "autor" on the menu bar shows one About box however often it is chosen; its button
    // closes it.
    void aboutBoxFromMenuBar()
    {
        SampleFolder folder;
        Program program(programPath(), folder.path());
        QVERIFY(program.start());

        // pliki, raporty z testu, opcje, pomoc, autor
        const QList<QRect> entries = program.menuBarEntries();
        QCOMPARE(entries.size(), 5);
        click(entries.last().center());
        click(entries.last().center());
        const std::optional<Window> autor = waitForWindow(AutorTitle);
        QVERIFY2(autor, "not exactly one About box");
        keepScreenshot(program.mainWindow().geometry, QStringLiteral("about"));

        click(autorZamknij(*autor));
        QVERIFY(waitForNoWindow(AutorTitle));
        QVERIFY(program.isRunning());
    }
};

QUIZZARIUM_TEST_MAIN(TestEndToEnd)
#include "test_e2e.moc"
