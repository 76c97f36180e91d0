// The sample working folder: its tests are remade byte for byte from their sources, every
// picture and media file they name is there and loads, and the sample pages' links lead
// somewhere and between them try every kind of link.

#include "testutils.h"

#include "platform/Pictures.h"
#include "platform/QuizError.h"
#include "testfile/TestFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>

#include <libxml/HTMLparser.h>

#include <memory>

using Field = TQuestionRecord::Field;

namespace {

// Every sample path is resolved under the source tree rather than the build tree, so the tests
// read the committed files themselves.
QString sampleDir()
{
    return quizztest::sourceDir() + QStringLiteral("/sample");
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so callers that compare bytes must check for
    // emptiness to tell a missing file from a match.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An exit code of -1 with no errors marks a run that timed out or crashed, because a normal exit
// reports the generator's own code.
struct GeneratorRun
{
    int exitCode = -1;
    QString errors;
};

// The generator is given a source folder and an output folder; only its standard error is kept,
// because that is where the rejection tests look for messages.
GeneratorRun runGenerator(const QString& sourceFolder, const QString& outputFolder)
{
    QProcess process;
    process.start(QStringLiteral(SAMPLEGEN_EXECUTABLE), {sourceFolder, outputFolder});
    // Waits at most two minutes; on a timeout or a crash it returns the default run, so any check
    // that expects exit code 0 or 1 fails.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// Reads records until the file reports its end, copying the shared record buffer after each read
// because the next read overwrites it.
QList<TQuestionRecord> readRecords(const QString& path)
{
    QList<TQuestionRecord> records;
    TTestFile file;
    file.BindName(path);
    file.OpenExisting(TTestFile::Access::ReadWriteOrReadOnly);
    while (!file.AtEnd()) {
        file.ReadRecord();
        records.append(file.RecordBuffer);
    }
    file.CloseFile();
    return records;
}

QStringList committedTests()
{
    // The names are sorted so that two listings can be compared as lists, not only as sets.
    return QDir(sampleDir()).entryList({QStringLiteral("*.TST")}, QDir::Files, QDir::Name);
}

QStringList samplePages()
{
    return QDir(sampleDir()).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
}

// What the links and background sounds of a page hold, read with a real HTML parser.
struct PageLinks
{
    QStringList hrefs;
    QStringList images;
    QStringList sounds;
    QSet<QString> anchors;
};

// Parsing errors, warnings and network access are switched off, so a loosely written page still
// yields whatever links the parser could recover.
PageLinks readPage(const QString& path)
{
    const QByteArray html = readAll(path);
    PageLinks links;
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(html.constData(), int(html.size()), nullptr, "utf-8",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        xmlFreeDoc);
    // A page that does not parse gives empty lists, which the link test then rejects through its
    // non-empty check.
    if (!doc)
        return links;

    // The attribute value is copied into a QString before the libxml buffer is freed.
    auto attribute = [](xmlNode* node, const char* name) {
        xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
        const QString text = value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QString();
        xmlFree(value);
        return text;
    };
    // Recursion takes the lambda itself as an argument so it can call itself; it walks each
    // sibling and then descends into that sibling's children, which visits every element in the
    // tree.
    auto walk = [&](auto&& self, xmlNode* node) -> void {
        for (; node; node = node->next) {
            if (node->type == XML_ELEMENT_NODE) {
                // Lower-casing makes the tag checks independent of how the page spells its tags.
                const QString tag = QString::fromUtf8(reinterpret_cast<const char*>(node->name)).toLower();
                if (tag == QLatin1String("a") && xmlHasProp(node, BAD_CAST "href"))
                    links.hrefs << attribute(node, "href");
                if (tag == QLatin1String("a") && xmlHasProp(node, BAD_CAST "name"))
                    links.anchors << attribute(node, "name");
                // Any element with an id counts as an anchor target, as does an a element with a
                // name, so a "#x" link can point at either.
                if (xmlHasProp(node, BAD_CAST "id"))
                    links.anchors << attribute(node, "id");
                if (tag == QLatin1String("img"))
                    links.images << attribute(node, "src");
                if (tag == QLatin1String("bgsound"))
                    links.sounds << attribute(node, "src");
            }
            self(self, node->children);
        }
    };
    walk(walk, xmlDocGetRootElement(doc.get()));
    return links;
}

// A link with a ":" from the third character on (and no "file:") goes to the shell; any
// other names a file next to the page, cut at the first blank, else at the first "?".
bool isShellLink(const QString& link)
{
    const qsizetype colon = link.indexOf(QLatin1Char(':'));
    return colon >= 2 && !link.contains(QLatin1String("FILE:"), Qt::CaseInsensitive);
}

QString localFilePart(const QString& link)
{
    // The cut is made before percent-decoding, so an encoded blank such as "%20" stays in the file
    // name. For example, "prog.exe /a?b" becomes "prog.exe", and "pomoc.htm#top" becomes
    // "pomoc.htm".
    qsizetype cut = link.indexOf(QLatin1Char(' '));
    if (cut < 0)
        cut = link.indexOf(QLatin1Char('?'));
    QString file = cut < 0 ? link : link.left(cut);
    file = file.section(QLatin1Char('#'), 0, 0);
    return QUrl::fromPercentEncoding(file.toUtf8()).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString extensionOf(const QString& name)
{
    // The suffix is lower-cased, so "MAPA.JPG" and "mapa.jpg" are both "jpg".
    return QFileInfo(name).suffix().toLower();
}

// A record whose bytes behind each text are zero, as the generator leaves them.
QByteArray handBuiltRecord(const QList<QByteArray>& texts)
{
    // Each field is a length byte followed by room for its text, in the order question, A–D,
    // picture, media, folder, correct letter. Each offset is the previous one plus one plus the
    // previous field's capacity, for example 0 + 1 + 200 = 201 after the question and 201 + 1 +
    // 100 = 302 after answer A.
    static const int offsets[] = {0, 201, 302, 403, 504, 605, 626, 647, 668};
    // The last field is the correct letter: 668 + 1 length byte + 1 character gives 670.
    QByteArray bytes(670, '\0');
    for (int i = 0; i < texts.size(); ++i) {
        // The length is stored as a count of bytes. Texts that are not given stay all zero, which
        // reads as an empty field.
        bytes[offsets[i]] = char(texts[i].size());
        bytes.replace(offsets[i] + 1, texts[i].size(), texts[i]);
    }
    return bytes;
}

} // namespace

class TestSamples : public QObject
{
    Q_OBJECT
private slots:
    void generatorRemakesTheCommittedTestsByteForByte()
    {
        QTemporaryDir output;
        const GeneratorRun run = runGenerator(sampleDir() + QStringLiteral("/src"), output.path());
        // Failing here shows the generator's standard error as the message.
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

        const QStringList made =
            QDir(output.path()).entryList({QStringLiteral("*.TST")}, QDir::Files, QDir::Name);
        // The generator must make exactly the committed set of tests, with none extra and none
        // missing, before the bytes are compared.
        QCOMPARE(made, committedTests());
        for (const QString& name : made) {
            const QByteArray fresh = readAll(output.filePath(name));
            // A non-empty output rules out two missing files comparing equal as empty arrays.
            QVERIFY2(!fresh.isEmpty(), qPrintable(name));
            QVERIFY2(fresh == readAll(sampleDir() + QLatin1Char('/') + name),
                     qPrintable(name + QStringLiteral(" differs from its source; remake the samples")));
        }

        // The drawn pictures: the same names as the committed ones, and the same sizes.
        const QStringList masks{QStringLiteral("*.jpg"), QStringLiteral("*.bmp")};
        const QStringList drawn =
            QDir(output.filePath(QStringLiteral("media"))).entryList(masks, QDir::Files, QDir::Name);
        QCOMPARE(drawn,
                 QDir(sampleDir() + QStringLiteral("/media")).entryList(masks, QDir::Files, QDir::Name));
        for (const QString& name : drawn) {
            const QString committed = sampleDir() + QStringLiteral("/media/") + name;
            // Pictures are compared by their loaded dimensions, not by bytes.
            QCOMPARE(platform::LoadPicture(output.filePath(QStringLiteral("media/") + name)).size(),
                     platform::LoadPicture(committed).size());
        }
    }

    // Catches a key stored in the wrong field and the folder not carried to later questions.
    void generatorStoresEachKeyInItsField()
    {
        // The source name is not ASCII, which checks that the output keeps the source's base name
        // with the ".TST" extension.
        QTemporaryDir source, output;
        QFile file(source.filePath(QStringLiteral("próba.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The comment line and the blank line must be skipped. The second question lists its
        // answers from D to A, so the generator must place each answer by its letter, and the
        // extra spaces around the question must be trimmed. The second question gives no "folder"
        // line, so it has to take "media" from the first question.
        file.write("# komentarz\n"
                   "folder: media\n"
                   "\n"
                   "pytanie: Gdzie leży Łódź?\n"
                   "A: w Polsce\n"
                   "B: w Czechach\n"
                   "C: na Słowacji\n"
                   "D: na Węgrzech\n"
                   "poprawna: A\n"
                   "obraz: mapa.jpg\n"
                   "pytanie:   Ile to 2 + 2?  \n"
                   "D: 5\n"
                   "C: 4\n"
                   "B: 3\n"
                   "A: 2\n"
                   "media: dzwonek.wav\n"
                   "poprawna: C\n");
        file.close();

        const GeneratorRun run = runGenerator(source.path(), output.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // The first record's texts are written as raw bytes because the stored encoding is not
        // UTF-8. The empty string stands for the media field, which the first question does not
        // set.
        const QByteArray expected =
            handBuiltRecord({"Gdzie le\xbfy \xa3\xf3\x64\x9f?", "w Polsce", "w Czechach", "na S\xb3owacji",
                             "na W\xeagrzech", "mapa.jpg", "", "media", "A"}) +
            handBuiltRecord({"Ile to 2 + 2?", "2", "3", "4", "5", "", "dzwonek.wav", "media", "C"});
        // The whole file must be the two records end to end, with nothing before, between or after
        // them.
        QCOMPARE(readAll(output.filePath(QStringLiteral("próba.TST"))), expected);
    }

    void generatorRejectsSourceMistakes_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("error");

        // The rows check message prefixes in the form "file:line: text". For an error about a
        // whole question, such as a missing key, the line is where that question's "pytanie"
        // starts.
        const QByteArray answers = "A: a\nB: b\nC: c\nD: d\n";
        QTest::newRow("unknown key") << QByteArray("pytanie: p\nE: e\n") + answers + "poprawna: A\n"
                                     << "zle.txt:2: unknown key \"E\"";
        QTest::newRow("key before the first question")
            << QByteArray("A: a\npytanie: p\n") << "zle.txt:1: \"A\" comes before the first \"pytanie\"";
        QTest::newRow("no colon") << QByteArray("pytanie: p\nA a\n") << "zle.txt:2: expected \"key: value\"";
        QTest::newRow("repeated key") << "pytanie: p\n" + answers + "A: znowu\npoprawna: A\n"
                                      << "zle.txt:6: \"A\" given twice in one question";
        QTest::newRow("missing answer") << QByteArray("pytanie: p\nA: a\nB: b\nC: c\npoprawna: A\n\n")
                                        << "zle.txt:1: question lacks \"D\"";
        QTest::newRow("missing correct letter of the last question")
            << "pytanie: p\n" + answers + "poprawna: A\npytanie: q\n" + answers
            << "zle.txt:7: question lacks \"poprawna\"";
        QTest::newRow("lower-case letter") << "pytanie: p\n" + answers + "poprawna: b\n"
                                           << "zle.txt:6: the correct answer must be one of A, B, C, D";
        QTest::newRow("two letters") << "pytanie: p\n" + answers + "poprawna: AB\n"
                                     << "zle.txt:6: \"poprawna\" has 2 characters, the field holds 1";
        QTest::newRow("question of 201 characters")
            << "pytanie: " + QByteArray(201, 'x') + "\n" + answers + "poprawna: A\n"
            << "zle.txt:1: \"pytanie\" has 201 characters, the field holds 200";
        QTest::newRow("answer of 101 Polish letters")
            << "pytanie: p\nA: " + QByteArray("ż").repeated(101) + "\nB: b\nC: c\nD: d\npoprawna: A\n"
            << "zle.txt:2: \"A\" has 101 characters, the field holds 100";
        QTest::newRow("picture name of 21 characters")
            << "folder: media\npytanie: p\n" + answers + "poprawna: A\nobraz: " + QByteArray(17, 'o') +
                   ".jpg\n"
            << "zle.txt:8: \"obraz\" has 21 characters, the field holds 20";
        QTest::newRow("media name of one character")
            << "folder: media\npytanie: p\n" + answers + "poprawna: A\nmedia: m\n"
            << "zle.txt:8: a file name needs at least two characters";
        QTest::newRow("picture without a folder")
            << "pytanie: p\n" + answers + "poprawna: A\nobraz: o.jpg\n"
            << "zle.txt:1: question names a picture or media file but no folder";
        QTest::newRow("character outside Windows-1250")
            << "pytanie: p \xe2\x86\x92 q\n" + answers + "poprawna: A\n"
            << "zle.txt:1: \"pytanie\" holds a character that Windows-1250 cannot store";
        QTest::newRow("empty answer")
            << QByteArray("pytanie: p\nA:\nB: b\nC: c\nD: d\npoprawna: A\n") << "zle.txt:2: \"A\" is empty";
        QTest::newRow("Windows-1250 bytes instead of UTF-8")
            << "pytanie: gdzie le\xbfy\n" + answers + "poprawna: A\n"
            << "zle.txt: is not valid UTF-8";
        QTest::newRow("no questions")
            << QByteArray("# tylko komentarz\nfolder: media\n") << "zle.txt: holds no questions";
    }

    void generatorRejectsSourceMistakes()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, error);
        QTemporaryDir sources, output;
        // A correct source sits next to the broken one, so the check below proves that one bad
        // source stops every test from being written.
        QFile good(sources.filePath(QStringLiteral("dobry.txt")));
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write("pytanie: p\nA: a\nB: b\nC: c\nD: d\npoprawna: A\n");
        good.close();
        QFile bad(sources.filePath(QStringLiteral("zle.txt")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(source);
        bad.close();

        const GeneratorRun run = runGenerator(sources.path(), output.path());
        QCOMPARE(run.exitCode, 1);
        // The check uses startsWith, so the generator may print more after the first message.
        QVERIFY2(run.errors.startsWith(error), qPrintable(run.errors));
        // Nothing is written, also not the test whose source is right.
        QCOMPARE(QDir(output.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void sampleTestsAreSound_data()
    {
        QTest::addColumn<QString>("name");
        // One row per committed test, named after its file, so a failure names the test that
        // failed.
        for (const QString& name : committedTests())
            QTest::newRow(qPrintable(name)) << name;
    }

    // Every question can be answered, and everything it names is where the program looks.
    void sampleTestsAreSound()
    {
        QFETCH(QString, name);
        const QList<TQuestionRecord> records = readRecords(sampleDir() + QLatin1Char('/') + name);
        QVERIFY(!records.isEmpty());
        static const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                         QStringLiteral("D")};
        for (int i = 0; i < records.size(); ++i) {
            const TQuestionRecord& record = records[i];
            const QString where = QStringLiteral("%1, question %2").arg(name).arg(i + 1);
            for (Field field :
                 {Field::Question, Field::AnswerA, Field::AnswerB, Field::AnswerC, Field::AnswerD})
                QVERIFY2(!record.text(field).isEmpty(), qPrintable(where));
            // The correct letter must be a single upper-case A to D; an empty field fails here
            // too.
            QVERIFY2(letters.contains(record.text(Field::CorrectAnswer)), qPrintable(where));

            // Bytes behind the texts stay zero: the files do not change when they are remade.
            for (int f = 0; f < TQuestionRecord::FieldCount; ++f) {
                // Each field's capacity ends at its offset plus the length byte plus its maximum
                // length. Every byte past the stored text up to that end must be zero.
                const auto layout = TQuestionRecord::Layouts[f];
                const int end = layout.offset + 1 + layout.maxLength;
                for (int b = layout.offset + 1 + record.storedLength(Field(f)); b < end; ++b)
                    QVERIFY2(record.bytes[b] == 0, qPrintable(where));
            }

            // Names are looked up in the folder the record stores, relative to the sample folder.
            const QString folder =
                sampleDir() + QLatin1Char('/') + record.text(Field::MediaFolder) + QLatin1Char('/');
            const QString picture = record.text(Field::PictureFile);
            // Names shorter than two characters are treated as absent, matching the generator's
            // rule that a file name needs at least two.
            if (picture.size() >= 2) {
                QVERIFY2(QFileInfo(folder + picture).isFile(),
                         qPrintable(where + QStringLiteral(": ") + picture));
                QVERIFY2(!platform::LoadPicture(folder + picture).isNull(), qPrintable(picture));
            }
            const QString media = record.text(Field::MediaFile);
            // Media files only have to exist; unlike pictures, they are not loaded.
            if (media.size() >= 2)
                QVERIFY2(QFileInfo(folder + media).isFile(),
                         qPrintable(where + QStringLiteral(": ") + media));
        }
    }

    void samplesOfferEveryKindOfQuestion()
    {
        QVERIFY(committedTests().size() >= 2);
        QVERIFY(QFileInfo(sampleDir() + QStringLiteral("/geografia.TST")).isFile());
        const QList<TQuestionRecord> geography = readRecords(sampleDir() + QStringLiteral("/geografia.TST"));
        // The geography sample must hold exactly ten questions.
        QCOMPARE(geography.size(), 10);

        QSet<QString> kinds;
        bool polishLetters = false;
        for (const QString& name : committedTests()) {
            for (const TQuestionRecord& record : readRecords(sampleDir() + QLatin1Char('/') + name)) {
                const QString picture = record.text(Field::PictureFile);
                const QString media = record.text(Field::MediaFile);
                // A question that names both a picture and a media file adds both extensions;
                // "plain" is added only when it names neither.
                if (picture.size() >= 2)
                    kinds << extensionOf(picture);
                if (media.size() >= 2)
                    kinds << extensionOf(media);
                if (picture.size() < 2 && media.size() < 2)
                    kinds << QStringLiteral("plain");
                // Polish letters must appear in at least one question of any sample test.
                polishLetters = polishLetters ||
                                record.text(Field::Question)
                                    .contains(QRegularExpression(QStringLiteral("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]")));
            }
        }
        for (const char* kind : {"jpg", "bmp", "wav", "mid", "avi", "plain"})
            QVERIFY2(kinds.contains(QLatin1String(kind)), kind);
        QVERIFY(polishLetters);
    }

    void pagesAreUtf8AsTheyDeclare_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString& page : samplePages())
            QTest::newRow(qPrintable(page)) << page;
    }

    void pagesAreUtf8AsTheyDeclare()
    {
        QFETCH(QString, page);
        const QByteArray html = readAll(sampleDir() + QLatin1Char('/') + page);
        // The declaration is matched as exact bytes, so a different spelling or extra attributes
        // would fail.
        QVERIFY(html.contains("<meta charset=\"utf-8\">"));
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(html);
        // The decoder records invalid sequences rather than stopping, so the check comes after the
        // whole page is decoded.
        QVERIFY(!decoder.hasError());
        // At least one Polish letter is required, so a page written only in ASCII, which would
        // pass any encoding check, fails.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("[ąęłóśżź]"))));
    }

    // This reuses the same rows, one per sample page.
    void localLinkTargetsExist_data() { pagesAreUtf8AsTheyDeclare_data(); }

    void localLinkTargetsExist()
    {
        QFETCH(QString, page);
        const QString folder = sampleDir() + QLatin1Char('/');
        const PageLinks links = readPage(folder + page);
        QVERIFY(!links.hrefs.isEmpty());

        for (const QString& link : links.hrefs) {
            if (link.startsWith(QLatin1Char('#'))) {
                // In-page links are checked against the anchors of the same page, without the
                // leading "#".
                QVERIFY2(links.anchors.contains(link.mid(1)), qPrintable(link));
                continue;
            }
            if (isShellLink(link)) {
                // Any link the shell would open must be a web or mail link.
                QVERIFY2(link.startsWith(QLatin1String("https://")) ||
                             link.startsWith(QLatin1String("mailto:")),
                         qPrintable(link));
                continue;
            }
            const QString target = folder + localFilePart(link);
            QVERIFY2(QFileInfo(target).isFile(), qPrintable(link));
            // The fragment is taken from the raw link and must name an anchor in the target page,
            // which is parsed separately.
            const QString anchor = link.section(QLatin1Char('#'), 1);
            if (!anchor.isEmpty())
                QVERIFY2(readPage(target).anchors.contains(anchor), qPrintable(link));
            // A linked ".exe" must be an executable shell script, so it can run on this platform.
            if (extensionOf(target) == QLatin1String("exe")) {
                QVERIFY2(QFileInfo(target).isExecutable(), qPrintable(link));
                QVERIFY(readAll(target).startsWith("#!/bin/sh\n"));
            }
        }
        // Background sounds only have to exist, while images must also load as pictures.
        for (const QString& source : links.images + links.sounds)
            QVERIFY2(QFileInfo(folder + source).isFile(), qPrintable(source));
        for (const QString& image : links.images)
            QVERIFY2(!platform::LoadPicture(folder + image).isNull(), qPrintable(image));
    }

    // Between them the sample pages let a new user try every kind of link.
    void pagesTryEveryKindOfLink()
    {
        // At least three pages are required, and one of them must be the help page.
        QVERIFY(samplePages().contains(QStringLiteral("pomoc.htm")));
        QVERIFY(samplePages().size() >= 3);
        QSet<QString> kinds;
        for (const QString& page : samplePages()) {
            const PageLinks links = readPage(sampleDir() + QLatin1Char('/') + page);
            if (!links.sounds.isEmpty())
                kinds << QStringLiteral("background sound");
            for (const QString& link : links.hrefs) {
                // The order of the checks matters: "#" links are checked first, then web and mail,
                // and then local files. Shell links other than web and mail add no kind.
                if (link.startsWith(QLatin1Char('#')))
                    kinds << QStringLiteral("anchor in the page");
                else if (link.startsWith(QLatin1String("https://")))
                    kinds << QStringLiteral("web");
                else if (link.startsWith(QLatin1String("mailto:")))
                    kinds << QStringLiteral("mail");
                else if (!isShellLink(link)) {
                    const QString extension = extensionOf(localFilePart(link));
                    // A page link without "#" and a program without a blank fall through and add
                    // "htm" or "exe", which are not required kinds. Sound and video files come
                    // through the same branch as "wav", "mid" and "avi".
                    if (extension == QLatin1String("htm") && link.contains(QLatin1Char('#')))
                        kinds << QStringLiteral("page with an anchor");
                    else if (extension == QLatin1String("jpg"))
                        kinds << QStringLiteral("picture");
                    else if (extension == QLatin1String("exe") && link.contains(QLatin1Char(' ')))
                        kinds << QStringLiteral("program with parameters");
                    else
                        kinds << extension;
                }
            }
        }
        for (const char* kind :
             {"background sound", "anchor in the page", "web", "mail", "page with an anchor", "picture",
              "program with parameters", "wav", "mid", "avi"})
            QVERIFY2(kinds.contains(QLatin1String(kind)), kind);
    }
};

QUIZZARIUM_TEST_MAIN(TestSamples)
#include "test_samples.moc"
