/*
 * Runs the built command-line tool as a separate process in fresh working folders and checks its
 * exit code, its standard output and error, and the files it leaves, for the show, export, import,
 * report and html commands; a few cases call the tst text helpers directly. Inputs are made on the
 * spot: records laid out by record() in Windows-1250, a small BMP and WAV, and a four-question
 * sample test. Round trips through GIFT and Moodle XML are checked by reading the imported test
 * back with tst::readTest, and messages are matched as substrings, so only the quoted part of each
 * message is pinned down.
 */
#include "testutils.h"

#include "platform/Win1250.h"
#include "tst/TstGift.h"
#include "tst/TstTest.h"
#include "tst/TstText.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTextDocument>
#include <QtEndian>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The outcome of one tool run. code stays -1 and both texts stay empty when the process did not
// end normally within the wait, so any check on code then fails.
struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// Runs the real program in folder and waits for it to end.
Run runTool(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(QUIZZARIUM_TST_BINARY), arguments);
    Run run;
    // The wait is up to 120000 ms. A timeout, a failed start or a crash returns the default Run
    // rather than partial output.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.code = process.exitCode();
    // Output is decoded as UTF-8, so expected messages with letters outside ASCII are compared as
    // Unicode text.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A record built from the on-disk layout: nine counted Windows-1250 fields.
QByteArray record(const QStringList& texts)
{
    // These are the same field offsets as the TTestFile layout. Here the texts are converted with
    // platform::toWin1250 first, so the length byte counts encoded bytes.
    static const int offsets[] = {0, 201, 302, 403, 504, 605, 626, 647, 668};
    QByteArray bytes(670, '\0');
    for (int i = 0; i < texts.size(); ++i) {
        const QByteArray text = platform::toWin1250(texts[i]);
        bytes[offsets[i]] = char(text.size());
        bytes.replace(offsets[i] + 1, text.size(), text);
    }
    return bytes;
}

// A 24 by 16 BMP with a colour gradient. It is built the same way on every call, so its bytes can
// be compared with what export and import carry across.
QByteArray bmpPicture()
{
    QImage image(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 15, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A short 8-bit mono PCM sound: a plain RIFF header and a sine.
QByteArray wavSound()
{
    // 800 samples around the unsigned 8-bit midpoint 128 with amplitude 100, so every value stays
    // within 28..228.
    QByteArray samples;
    for (int i = 0; i < 800; ++i)
        samples.append(char(128 + 100 * std::sin(i * 0.2)));
    QByteArray wav;
    // Each helper converts v in place to little-endian and appends its bytes, so the address
    // points at the converted value.
    auto u32 = [&](quint32 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4); };
    auto u16 = [&](quint16 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2); };
    wav.append("RIFF");
    // The RIFF size is 36 plus the data: 4 bytes of WAVE, the 8-byte fmt chunk header, its 16-byte
    // body, and the 8-byte data chunk header.
    u32(36 + samples.size());
    wav.append("WAVEfmt ");
    // The fmt body is 16 bytes: format 1 for PCM, 1 channel, 8000 samples per second, 8000 bytes
    // per second at one byte per sample, block align 1, and 8 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    wav.append("data");
    u32(samples.size());
    wav.append(samples);
    return wav;
}

// Field texts of the sample test, in record order.
const QList<QStringList>& sampleQuestions()
{
    // Questions 1 and 4 share mapa.bmp, only question 1 uses hymn.wav, and every question names
    // the media folder. Their correct answers are B, D, A and C.
    static const QList<QStringList> questions{
        {u"Stolica Polski to…?"_s, u"Kraków"_s, u"Warszawa"_s, u"Gdańsk"_s, u"Łódź"_s, u"mapa.bmp"_s,
         u"hymn.wav"_s, u"media"_s, u"B"_s},
        // Every character GIFT, HTML or CSV reserve, and a double blank.
        {u"Ile to  2+2? {a} ~b =c #d : e \\ f <b>&amp;</b> \"cytat\", 50%"_s, u"%100% pewności"_s,
         u"=%100%cztery"_s, u"[html]<b>"_s, u"x -> y; \\n; żółć"_s, u""_s, u""_s, u"media"_s, u"D"_s},
        {u"Które zwierzę szczeka?"_s, u"pies"_s, u"kot"_s, u"ryba"_s, u"ptak"_s, u""_s, u""_s, u"media"_s,
         u"A"_s},
        // The same picture as question 1: carried once, named once.
        {u"Gdzie leży Wisła?"_s, u"w Niemczech"_s, u"w Czechach"_s, u"w Polsce"_s, u"we Francji"_s,
         u"mapa.bmp"_s, u""_s, u"media"_s, u"C"_s},
    };
    return questions;
}

// Fills the fields by index, so each inner list must hold all FieldCount texts.
QList<tst::Question> asQuestions(const QList<QStringList>& texts)
{
    QList<tst::Question> questions;
    for (const QStringList& fields : texts) {
        tst::Question q;
        for (int f = 0; f < TQuestionRecord::FieldCount; ++f)
            q.fields[f] = fields[f];
        questions.append(q);
    }
    return questions;
}

// Writes the sample as geografia.TST, with its picture and sound under media, the folder every
// sample record names.
void writeSampleTest(const quizztest::WorkingFolder& folder)
{
    QByteArray bytes;
    for (const QStringList& texts : sampleQuestions())
        bytes += record(texts);
    folder.write(u"geografia.TST"_s, bytes);
    folder.write(u"media/mapa.bmp"_s, bmpPicture());
    folder.write(u"media/hymn.wav"_s, wavSound());
}

// Returns every file below path, hidden ones included, as sorted relative paths. Folders
// themselves are not listed, so two listings are equal exactly when the same files exist.
QStringList filesBelow(const QString& path)
{
    QStringList files;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(path).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

class TestTst : public QObject
{
    Q_OBJECT
private slots:
    // GIFT carries only the texts, so importing it must create no media folder; Moodle XML embeds
    // the files, which must come back byte for byte.
    void exportedAndImportedAgainIsTheSameTest_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("exportName");
        QTest::addColumn<bool>("carriesFiles");
        QTest::newRow("GIFT") << u"--gift"_s << u"geografia.gift"_s << false;
        QTest::newRow("Moodle XML") << u"--moodle-xml"_s << u"geografia.xml"_s << true;
    }
    void exportedAndImportedAgainIsTheSameTest()
    {
        QFETCH(QString, format);
        QFETCH(QString, exportName);
        QFETCH(bool, carriesFiles);
        quizztest::WorkingFolder folder;
        writeSampleTest(folder);

        const Run exported =
            runTool({u"export"_s, format, u"geografia.TST"_s, u"-o"_s, exportName}, folder.path());
        QCOMPARE(exported.code, 0);
        QVERIFY2(exported.err.isEmpty(), qPrintable(exported.err));

        // Imported into a folder of its own, so carried files cannot come from the original.
        QDir(folder.path()).mkdir(u"nowy"_s);
        const Run imported = runTool({u"import"_s, u"../"_s + exportName, u"-o"_s, u"geografia.TST"_s,
                                      u"--media-folder"_s, u"media"_s},
                                     folder.filePath(u"nowy"_s));
        QCOMPARE(imported.code, 0);
        QVERIFY2(imported.err.contains(u"zaimportowano pytań: 4, pominięto: 0"_s), qPrintable(imported.err));

        // All nine fields of every question must match the sample, so the reserved characters, the
        // double blank and the letters outside ASCII must all survive the round trip.
        const tst::Test test = tst::readTest(folder.filePath(u"nowy/geografia.TST"_s));
        const QList<tst::Question> expected = asQuestions(sampleQuestions());
        QCOMPARE(test.questions.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            for (int f = 0; f < TQuestionRecord::FieldCount; ++f)
                QCOMPARE(test.questions[i].fields[f], expected[i].fields[f]);
        }

        if (carriesFiles) {
            QCOMPARE(filesBelow(folder.filePath(u"nowy/media"_s)),
                     QStringList({u"hymn.wav"_s, u"mapa.bmp"_s}));
            QCOMPARE(folder.read(u"nowy/media/mapa.bmp"_s), bmpPicture());
            QCOMPARE(folder.read(u"nowy/media/hymn.wav"_s), wavSound());
        } else {
            QVERIFY(!QFileInfo::exists(folder.filePath(u"nowy/media"_s)));
        }
    }

    // Each sample question must become one multichoice with a single correct answer and its
    // answers kept in order, lettered ABCD. Across four questions that gives 4 answers scored 100
    // and 12 scored 0, and mapa.bmp is embedded once in each of the two questions that use it.
    void moodleXmlIsSingleAnswerMultipleChoiceInOrder()
    {
        quizztest::WorkingFolder folder;
        writeSampleTest(folder);
        const Run run = runTool({u"export"_s, u"--moodle-xml"_s, u"geografia.TST"_s}, folder.path());
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out.count(u"<question type=\"multichoice\">"_s), 4);
        QCOMPARE(run.out.count(u"<single>true</single>"_s), 4);
        QCOMPARE(run.out.count(u"<shuffleanswers>0</shuffleanswers>"_s), 4);
        QCOMPARE(run.out.count(u"<answernumbering>ABCD</answernumbering>"_s), 4);
        QCOMPARE(run.out.count(u"fraction=\"100\""_s), 4);
        QCOMPARE(run.out.count(u"fraction=\"0\""_s), 12);
        QVERIFY(run.out.contains(u"<img src=\"@@PLUGINFILE@@/mapa.bmp\""_s));
        QVERIFY(run.out.contains(u"<a href=\"@@PLUGINFILE@@/hymn.wav\""_s));
        QCOMPARE(run.out.count(u"<file name=\"mapa.bmp\" path=\"/\" encoding=\"base64\">"_s), 2);
    }

    // Each row is a one-record test, or one with extra bytes, paired with the warning show must
    // print for it or with none. The last three rows must stay silent.
    void showWarnsOfWhatTheRunnerStumblesOn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("warning"); // empty: the listing has no warning at all

        const QStringList good{u"Pytanie"_s,  u"a"_s,        u"b"_s,     u"c"_s, u"d"_s,
                               u"mapa.bmp"_s, u"hymn.wav"_s, u"media"_s, u"A"_s};
        // Copies the good record and replaces one field by index: 0 is the question, 5 the
        // picture, 6 the media, 7 the folder and 8 the correct answer.
        auto with = [&](int field, const QString& text) {
            QStringList texts = good;
            texts[field] = text;
            return record(texts);
        };
        QByteArray overlong = record(good);
        // Length byte 255 is placed on the question field, whose maximum is 200.
        overlong[0] = char(255);

        QTest::newRow("sound record") << record(good) << QString();
        QTest::newRow("incomplete last record") << record(good) + QByteArray(100, 'x')
                                                << u"UWAGA (rekord 2): niepełny ostatni rekord (100 z 670"_s;
        QTest::newRow("length byte 255")
            << overlong << u"UWAGA: tekst pytania: bajt długości 255 większy niż 200"_s;
        QTest::newRow("lower-case letter")
            << with(8, u"b"_s) << u"UWAGA: nieprawidłowa poprawna odpowiedź \"b\""_s;
        QTest::newRow("no letter") << with(8, u""_s) << u"UWAGA: brak poprawnej odpowiedzi"_s;
        QTest::newRow("empty question") << with(0, u""_s) << u"UWAGA: puste pytanie"_s;
        QTest::newRow("blank question") << with(0, u"   "_s) << u"UWAGA: puste pytanie"_s;
        QTest::newRow("missing picture")
            << with(5, u"brak.jpg"_s) << u"UWAGA: plik obrazu nie istnieje: media/brak.jpg"_s;
        QTest::newRow("missing media")
            << with(6, u"brak.mid"_s) << u"UWAGA: plik dźwięku lub filmu nie istnieje: media/brak.mid"_s;
        // Changing the folder to inny leaves both files missing; the row checks that the picture
        // warning names the new folder.
        QTest::newRow("media in a missing folder")
            << with(7, u"inny"_s) << u"UWAGA: plik obrazu nie istnieje: inny/mapa.bmp"_s;
        QTest::newRow("picture of a type the runner cannot show")
            << with(5, u"hymn.wav"_s)
            << u"UWAGA: plik obrazu hymn.wav: test pokazuje tylko obrazy BMP i JPEG i zgłosi "
               u"\"Unknown picture file extension (.wav)\""_s;
        // A one-character picture name counts as no picture, so no warning appears even though no
        // file q exists.
        QTest::newRow("one-character name means none") << with(5, u"q"_s) << QString();
        QTest::newRow("names found without regard to case") << with(5, u"MAPA.BMP"_s) << QString();
        // A trailing backslash on the folder name still finds the files in media.
        QTest::newRow("windows folder separator") << with(7, u"media\\"_s) << QString();
    }
    void showWarnsOfWhatTheRunnerStumblesOn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, warning);
        quizztest::WorkingFolder folder;
        folder.write(u"t.TST"_s, bytes);
        folder.write(u"media/mapa.bmp"_s, bmpPicture());
        folder.write(u"media/hymn.wav"_s, wavSound());
        const Run run = runTool({u"show"_s, u"t.TST"_s}, folder.path());
        QCOMPARE(run.code, 0);
        // The first line names the test by its base name and counts one question; the partial
        // second record in one row is not counted.
        QVERIFY2(run.out.startsWith(u"Test: t (t.TST), pytań: 1\n"_s), qPrintable(run.out));
        if (warning.isEmpty())
            QVERIFY2(!run.out.contains(u"UWAGA"_s), qPrintable(run.out));
        else
            QVERIFY2(run.out.contains(warning), qPrintable(run.out));
    }

    // The correct answer is marked by an asterisk in place of the blanks before its letter, and
    // the picture, sound and folder lines follow the answers.
    void showListsTheQuestionsWithTheCorrectAnswerMarked()
    {
        quizztest::WorkingFolder folder;
        writeSampleTest(folder);
        const Run run = runTool({u"show"_s, u"geografia.TST"_s}, folder.path());
        QCOMPARE(run.code, 0);
        QVERIFY2(run.out.contains(u"1. Stolica Polski to…?\n   A. Kraków\n * B. Warszawa\n   C. Gdańsk\n"
                                  u"   D. Łódź\n   Obraz: mapa.bmp\n   Dźwięk lub film: hymn.wav\n"
                                  u"   Folder: media\n"_s),
                 qPrintable(run.out));
        QVERIFY(!run.out.contains(u"UWAGA"_s));
    }

    // The log is written in Windows-1250 with CRLF line ends. Two entries must be recognised, one
    // of them with its date in another form and with quotes and commas in its name and test. The
    // eighth line, which is no entry, is reported by its number and left out.
    void reportLogBecomesCsv()
    {
        quizztest::WorkingFolder folder;
        const QString log =
            u"                   WYNIKI TESTÓW\r\n"
            u"2024-03-05  godzina  10:15:00\r\n"
            u"Jan w tescie: \"geografia\" odpowiedziałes prawidłowo na  3 z 10 pytań\r\n"
            u"\r\n"
            u"2005.03.2024  godzina  11:02:09\r\n"
            u"Zośka \"Ż\", 3b w tescie: \"test, nowy\" odpowiedziałes prawidłowo na  0 z 2 pytań\r\n"
            u"\r\n"
            u"to nie jest wpis\r\n"_s;
        folder.write(u"raport.txt"_s, platform::toWin1250(log));

        const Run run = runTool({u"report"_s, u"raport.txt"_s, u"-o"_s, u"wyniki.csv"_s}, folder.path());
        QCOMPARE(run.code, 0);
        QVERIFY2(run.err.contains(u"raport.txt: wiersz 8: nie rozpoznano"_s), qPrintable(run.err));
        // The CSV is UTF-8 with CRLF line ends, and a field holding quotes or commas is quoted
        // with each inner quote doubled.
        const QByteArray expected =
            u"date,time,name,test,correct,questions\r\n"
            u"2024-03-05,10:15:00,Jan,geografia,3,10\r\n"
            u"05.03.2024,11:02:09,\"Zośka \"\"Ż\"\", 3b\",\"test, nowy\",0,2\r\n"_s.toUtf8();
        QCOMPARE(folder.read(u"wyniki.csv"_s), expected);
    }

    // Each row must make the tool fail: code 1 when an input or output fails, and code 2 for wrong
    // arguments.
    void badInputFailsAndLeavesNoOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("inputBytes");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");

        const QByteArray gift = "::q::Pytanie{~a ~b =c ~d}\n";
        QTest::newRow("show of a missing test")
            << QStringList{u"show"_s, u"brak.TST"_s, u"-o"_s, u"out.txt"_s} << QString() << QByteArray() << 1
            << u"brak.TST: File not found"_s;
        // Writing in.TST/x makes in.TST a folder, which export must refuse to open as a test.
        QTest::newRow("export of a folder")
            << QStringList{u"export"_s, u"--gift"_s, u"in.TST"_s, u"-o"_s, u"out.txt"_s} << u"in.TST/x"_s
            << QByteArray() << 1 << u"in.TST: File access denied"_s;
        QTest::newRow("import of broken XML")
            << QStringList{u"import"_s, u"in.xml"_s, u"-o"_s, u"out.txt"_s} << u"in.xml"_s
            << QByteArray("<quiz><question type=\"multichoice\"><name></quiz>") << 1 << u"błąd XML"_s;
        QTest::newRow("import of XML that is no quiz")
            << QStringList{u"import"_s, u"in.xml"_s, u"-o"_s, u"out.txt"_s} << u"in.xml"_s
            << QByteArray("<html><body/></html>") << 1 << u"brak elementu <quiz>"_s;
        // None of the three GIFT questions is usable, being a true/false question, an essay with
        // no answers, and a question with two correct answers, so nothing is written.
        QTest::newRow("import without one usable question")
            << QStringList{u"import"_s, u"in.gift"_s, u"-o"_s, u"out.txt"_s} << u"in.gift"_s
            << QByteArray("Prawda?{T}\n\nOpisz.{}\n\n::x::Dwie dobre{=a =b ~c ~d}\n") << 1
            << u"nic nie zapisano"_s;
        QTest::newRow("report of a missing log")
            << QStringList{u"report"_s, u"raport.txt"_s, u"-o"_s, u"out.txt"_s} << QString() << QByteArray()
            << 1 << u"raport.txt: plik nie istnieje"_s;
        QTest::newRow("export without a format")
            << QStringList{u"export"_s, u"in.TST"_s, u"-o"_s, u"out.txt"_s} << u"in.TST"_s << record({u"q"_s})
            << 2 << u"--gift albo --moodle-xml"_s;
        QTest::newRow("import without -o") << QStringList{u"import"_s, u"in.gift"_s} << u"in.gift"_s << gift
                                           << 2 << u"import potrzebuje -o"_s;
        // The folder name has 23 characters, more than the 20 the folder field holds.
        QTest::newRow("media folder too long")
            << QStringList{u"import"_s,  u"in.gift"_s,        u"-o"_s,
                           u"out.txt"_s, u"--media-folder"_s, u"folder-o-dlugiej-nazwie"_s}
            << u"in.gift"_s << gift << 2 << u"--media-folder"_s;
        QTest::newRow("no arguments") << QStringList() << QString() << QByteArray() << 2 << u"Użycie:"_s;
        QTest::newRow("unknown command") << QStringList{u"print"_s, u"in.TST"_s} << QString() << QByteArray()
                                         << 2 << u"nieznane polecenie \"print\""_s;
        // Input and output are the same file; the comparison with older below shows it was refused
        // before being touched.
        QTest::newRow("output onto its input")
            << QStringList{u"show"_s, u"out.txt"_s, u"-o"_s, u"out.txt"_s} << QString() << QByteArray() << 2
            << u"nie może być plikiem wejściowym"_s;
    }
    void badInputFailsAndLeavesNoOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QByteArray, inputBytes);
        QFETCH(int, code);
        QFETCH(QString, message);
        quizztest::WorkingFolder folder;
        if (!input.isEmpty())
            folder.write(input, inputBytes);
        // An older output stays as it was.
        const QByteArray older = record({u"starsze"_s});
        folder.write(u"out.txt"_s, older);
        // The listing is taken after the input and out.txt are written, so any file the failed run
        // creates or removes shows up as a difference.
        const QStringList before = filesBelow(folder.path());

        const Run run = runTool(arguments, folder.path());
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(folder.read(u"out.txt"_s), older);
        QCOMPARE(filesBelow(folder.path()), before);
    }

    // The output goes to a 64 KiB tmpfs, which the embedded 200 KiB picture alone exceeds. The
    // tool must exit with code 1 and leave nothing in the mount, not even part of a file.
    void fullDiskLeavesNoPartialFile()
    {
        quizztest::ScratchMount mount(64 * 1024);
        if (!mount.fullDiskSupported())
            QSKIP("a small file system of our own needs root");
        quizztest::WorkingFolder folder;
        folder.write(u"duzy.TST"_s, record({u"Obraz?"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"duzy.bmp"_s, u""_s,
                                            u"media"_s, u"A"_s}));
        QByteArray big(200 * 1024, '\0');
        for (qsizetype i = 0; i < big.size(); ++i)
            big[i] = char(i * 7919 % 251);
        folder.write(u"media/duzy.bmp"_s, big);

        const Run run =
            runTool({u"export"_s, u"--moodle-xml"_s, u"duzy.TST"_s, u"-o"_s, mount.filePath(u"duzy.xml"_s)},
                    folder.path());
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(u"nie można zapisać"_s), qPrintable(run.err));
        QCOMPARE(filesBelow(mount.path()), QStringList());
    }

    // HTML in the question and answers is flattened to text, feedback and weights are dropped, a
    // gap inside the text becomes five underscores, and a %100% weight marks the correct answer. A
    // question with three answers, one without exactly one correct answer, and a true/false
    // question are skipped, and a 250-character question is cut to 200.
    void importTakesSingleAnswerQuestionsAndReportsTheRest()
    {
        quizztest::WorkingFolder folder;
        const QString gift = u"// komentarz\n"
                             u"$CATEGORY: $course$/Geografia\n\n"
                             u"::Stolica::[html]<p>Stolica <b>Polski</b>&nbsp;to&hellip;?</p>{\n"
                             u"  ~<i>Kraków</i>#Nie.\n"
                             u"  =Warszawa#Tak!\n"
                             u"  ~Gdańsk\n"
                             u"  ~%-50%Łódź\n"
                             u"####Ogólna uwaga\n}\n\n"
                             u"Wisła płynie przez {~Berlin =Kraków ~Paryż ~Rzym} i Warszawę.\n\n"
                             u"::Procenty::Wybierz {~%100%tak ~nie ~może ~nie wiem}\n\n"
                             u"::Trzy::Za mało{=a ~b ~c}\n\n"
                             u"::Część::Połowa{~%50%a ~%50%b ~c ~d}\n\n"
                             u"Ziemia jest płaska.{F}\n\n"
                             u"::Długie::"_s +
                             QString(250, u'x') + u"{=a ~b ~c ~d}\n"_s;
        folder.write(u"pytania.gift"_s, gift.toUtf8());
        const Run run = runTool({u"import"_s, u"pytania.gift"_s, u"-o"_s, u"nowy.TST"_s}, folder.path());
        QCOMPARE(run.code, 0);
        for (
            const QString& expected :
            {u"wiersz 16: pytanie wielokrotnego wyboru z 3 odpowiedziami zamiast 4, pominięte"_s,
             u"wiersz 18: pytanie wielokrotnego wyboru bez dokładnie jednej poprawnej odpowiedzi, pominięte"_s,
             u"wiersz 20: pytanie prawda/fałsz, pominięte"_s,
             u"wiersz 22: tekst pytania skrócony z 250 do 200 znaków"_s,
             u"zaimportowano pytań: 4, pominięto: 3"_s})
            QVERIFY2(run.err.contains(expected), qPrintable(expected + u"\n---\n"_s + run.err));

        const tst::Test test = tst::readTest(folder.filePath(u"nowy.TST"_s));
        QCOMPARE(test.questions.size(), 4);
        // Every imported question names media as its folder even though no --media-folder was
        // passed.
        const QList<QStringList> expected{
            {u"Stolica Polski to…?"_s, u"Kraków"_s, u"Warszawa"_s, u"Gdańsk"_s, u"Łódź"_s, u""_s, u""_s,
             u"media"_s, u"B"_s},
            {u"Wisła płynie przez _____ i Warszawę."_s, u"Berlin"_s, u"Kraków"_s, u"Paryż"_s, u"Rzym"_s,
             u""_s, u""_s, u"media"_s, u"B"_s},
            {u"Wybierz"_s, u"tak"_s, u"nie"_s, u"może"_s, u"nie wiem"_s, u""_s, u""_s, u"media"_s, u"A"_s},
            {QString(200, u'x'), u"a"_s, u"b"_s, u"c"_s, u"d"_s, u""_s, u""_s, u"media"_s, u"A"_s},
        };
        QCOMPARE(test.questions, asQuestions(expected));
    }

    // Embedded files are written into media under names that fit the 20-character field and never
    // over an existing file. The long name is cut to bardzo-dluga-naz.bmp, exactly 20 characters.
    // A different file of the same name becomes bardzo-dluga-n_2.bmp, with the stem cut further to
    // stay at 20, and zajety.bmp, already present, becomes zajety_2.bmp while the old file keeps
    // its bytes.
    void moodleXmlFilesGetShortNamesAndNeverReplaceOthers()
    {
        quizztest::WorkingFolder folder;
        const QByteArray first = bmpPicture();
        const QByteArray second = wavSound();
        const QByteArray third = "inny obraz";
        folder.write(u"media/zajety.bmp"_s, "plik, ktory juz byl");
        // Builds one question with the text in its name and question text, each file
        // base64-encoded inside the question text, and answers a, b, c and so on, of which only
        // the second scores 100, making B correct.
        auto question = [](const QString& text, const QList<std::pair<QString, QByteArray>>& files,
                           const QString& type = u"multichoice"_s, int answers = 4) {
            QString xml =
                u"<question type=\"%1\"><name><text>%2</text></name>"
                u"<questiontext format=\"html\"><text><![CDATA[<p>%2</p>]]></text>"_s.arg(type, text);
            for (const auto& [name, data] : files)
                xml += u"<file name=\"%1\" path=\"/\" encoding=\"base64\">%2</file>"_s.arg(
                    name, QString::fromLatin1(data.toBase64()));
            xml += u"</questiontext>"_s;
            for (int a = 0; a < answers; ++a)
                xml += u"<answer fraction=\"%1\" format=\"html\"><text>%2</text></answer>"_s.arg(
                    a == 1 ? u"100.0000000"_s : u"0"_s, QString(QChar(u'a' + a)));
            return xml + u"</question>"_s;
        };
        const QString xml =
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><quiz>"
            u"<question type=\"category\"><category><text>$course$/X</text></category></question>"_s +
            question(u"Pierwsze"_s, {{u"bardzo-dluga-nazwa-obrazka.bmp"_s, first}, {u"glos.wav"_s, second}}) +
            question(u"Drugie"_s, {{u"bardzo-dluga-nazwa-obrazka.bmp"_s, third}}) +
            question(u"Trzecie"_s, {{u"zajety.bmp"_s, first}}) +
            question(u"Krótka"_s, {}, u"shortanswer"_s, 1) + question(u"Pięć"_s, {}, u"multichoice"_s, 5) +
            u"</quiz>"_s;
        folder.write(u"pytania.xml"_s, xml.toUtf8());

        const Run run =
            runTool({u"import"_s, u"pytania.xml"_s, u"-o"_s, u"nowy.TST"_s, u"--media-folder"_s, u"media"_s},
                    folder.path());
        QCOMPARE(run.code, 0);
        QVERIFY2(run.err.contains(u"pytanie 4 (wiersz 1, \"Krótka\"): typ \"krótka odpowiedź\", pominięte"_s),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(u"z 5 odpowiedziami zamiast 4, pominięte"_s), qPrintable(run.err));

        const tst::Test test = tst::readTest(folder.filePath(u"nowy.TST"_s));
        QCOMPARE(test.questions.size(), 3);
        QCOMPARE(test.questions[0][TQuestionRecord::PictureFile], u"bardzo-dluga-naz.bmp"_s);
        QCOMPARE(test.questions[0][TQuestionRecord::MediaFile], u"glos.wav"_s);
        QCOMPARE(test.questions[1][TQuestionRecord::PictureFile], u"bardzo-dluga-n_2.bmp"_s);
        QCOMPARE(test.questions[2][TQuestionRecord::PictureFile], u"zajety_2.bmp"_s);
        QCOMPARE(test.questions[0][TQuestionRecord::CorrectAnswer], u"B"_s);
        QCOMPARE(folder.read(u"media/bardzo-dluga-naz.bmp"_s), first);
        QCOMPARE(folder.read(u"media/bardzo-dluga-n_2.bmp"_s), third);
        QCOMPARE(folder.read(u"media/zajety_2.bmp"_s), first);
        QCOMPARE(folder.read(u"media/zajety.bmp"_s), QByteArray("plik, ktory juz byl"));
        QCOMPARE(folder.read(u"media/glos.wav"_s), second);
        QVERIFY(tst::checkTest(test).isEmpty());
    }

    // The page is written into a subfolder, so picture and sound links must be relative to it
    // through ../media. The page must declare UTF-8 and have no script, and its text, read back
    // through QTextDocument, must keep question 2's reserved characters as plain text.
    void htmlPageWithAnswerKey()
    {
        quizztest::WorkingFolder folder;
        writeSampleTest(folder);
        QDir(folder.path()).mkdir(u"strony"_s);
        const Run run =
            runTool({u"html"_s, u"geografia.TST"_s, u"-o"_s, u"strony/geografia.htm"_s}, folder.path());
        QCOMPARE(run.code, 0);
        const QString page = QString::fromUtf8(folder.read(u"strony/geografia.htm"_s));
        QVERIFY(page.contains(u"<meta charset=\"utf-8\">"_s));
        QVERIFY(!page.contains(u"<script"_s, Qt::CaseInsensitive));
        QVERIFY(page.contains(u"<img src=\"../media/mapa.bmp\""_s));
        QVERIFY(page.contains(u"<a href=\"../media/hymn.wav\">"_s));

        QTextDocument document;
        document.setHtml(page);
        const QString text = document.toPlainText();
        QVERIFY(text.contains(u"Ile to  2+2? {a} ~b =c #d : e \\ f <b>&amp;</b> \"cytat\", 50%"_s));
        QVERIFY(text.contains(u"Łódź"_s));
        const QString key = text.mid(text.indexOf(u"Klucz odpowiedzi"_s));
        // The answer key is accepted with either a tab or a line break between each number and its
        // letter.
        QVERIFY2(key.contains(u"1.\tB\n2.\tD\n3.\tA\n4.\tC"_s) ||
                     key.contains(u"1.\nB\n2.\nD\n3.\nA\n4.\nC"_s),
                 qPrintable(key));
    }

    // Escaping and then converting back must return the text unchanged, including blanks that HTML
    // would otherwise fold, line breaks and markup characters.
    void htmlTextReadsBackAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("double blank") << u"a  b"_s;
        QTest::newRow("blanks at both ends") << u" a "_s;
        QTest::newRow("markup characters") << u"<b>&amp;</b> \"x\" 'y'"_s;
        QTest::newRow("line breaks") << u"jeden\ndwa\n\ntrzy"_s;
        QTest::newRow("Polish letters") << u"zażółć gęślą jaźń"_s;
    }
    void htmlTextReadsBackAsWritten()
    {
        QFETCH(QString, text);
        QCOMPARE(tst::htmlToPlainText(u"<p>"_s + tst::htmlEscape(text) + u"</p>"_s), text);
    }

    // Source whitespace is folded and entities become characters. Blocks become single line
    // breaks, scripts are dropped, and media linked through @@PLUGINFILE@@ is dropped along with
    // its link text, while other links keep their text.
    void htmlFromMoodleBecomesPlainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("tags and entities")
            << u"<p dir=\"ltr\">Ile to <b>2&nbsp;+&nbsp;2</b>&#x3F;</p>"_s << u"Ile to 2 + 2?"_s;
        QTest::newRow("source formatting folds")
            << u"<div>\n   <p>\n     Pierwszy\n     wiersz\n   </p>\n   <p>Drugi</p>\n</div>"_s
            << u"Pierwszy wiersz\nDrugi"_s;
        QTest::newRow("embedded media left out")
            << u"<p>Posłuchaj</p><p><a href=\"@@PLUGINFILE@@/g%C5%82os.mp3\">głos.mp3</a></p>"
               u"<p><img src=\"@@PLUGINFILE@@/x.png\" alt=\"x\"></p>"_s
            << u"Posłuchaj"_s;
        QTest::newRow("other links keep their text")
            << u"<a href=\"https://example.org\">strona</a>"_s << u"strona"_s;
        QTest::newRow("scripts dropped") << u"a<script>alert(1)</script>b"_s << u"ab"_s;
        QTest::newRow("plain text") << u"zwykły tekst"_s << u"zwykły tekst"_s;
    }
    void htmlFromMoodleBecomesPlainText()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(tst::htmlToPlainText(html), text);
    }

    void giftEscapesWhatMoodleReserves()
    {
        // A backslash goes before each of ~ = # { } : and before a backslash itself, and a newline
        // is written as backslash n.
        QCOMPARE(tst::giftEscape(u"a~b=c#d{e}f:g\\h\ni"_s), u"a\\~b\\=c\\#d\\{e\\}f\\:g\\\\h\\ni"_s);
    }
};

QUIZZARIUM_TEST_MAIN(TestTst)
#include "test_tst.moc"
