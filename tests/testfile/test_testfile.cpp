/*
 * Exercises TTestFile and TQuestionRecord against a fixed on-disk layout of 670-byte records, each
 * holding nine fields made of a length byte followed by room for a fixed maximum of bytes. Most
 * tests run inside a quizztest::WorkingFolder, so relative names land in a fresh temporary folder.
 * They build or inspect files with the independent handBuiltRecord helper and drive the file
 * through BindName, then OpenExisting or CreateEmpty, then GoToRecord, ReadRecord or WriteRecord,
 * and CloseFile. Failures are compared by the text of the platform::QuizError that errorOf
 * catches, and the read-only and full-disk cases are skipped where a ScratchMount cannot provide
 * them.
 */
#include "testutils.h"

#include "platform/Files.h"
#include "platform/QuizError.h"
#include "testfile/TestFile.h"

#include <QDir>
#include <functional>

using Field = TQuestionRecord::Field;

namespace {

using quizztest::errorOf;

// A record built by hand from the on-disk layout, independent of TQuestionRecord.
QByteArray handBuiltRecord(const QList<QByteArray>& texts)
{
    // Each offset is the previous offset plus one length byte plus that field's maximum. The
    // question gives 0+1+200=201, the four answers of 100 give 302, 403, 504 and 605, the three
    // names of 20 give 626, 647 and 668, and the one-character correct answer ends the record at
    // 670.
    static const int offsets[] = {0, 201, 302, 403, 504, 605, 626, 647, 668};
    // Fields without a text keep a zero length byte and zero bytes after it; texts are not cut
    // here, so each must already fit its field.
    QByteArray bytes(670, '\0');
    for (int i = 0; i < texts.size(); ++i) {
        // The length is a single byte and the texts are copied as raw bytes with no conversion, so
        // the result does not depend on TQuestionRecord's encoding.
        bytes[offsets[i]] = char(texts[i].size());
        bytes.replace(offsets[i] + 1, texts[i].size(), texts[i]);
    }
    return bytes;
}

// Linux lists one entry in /proc/self/fd per open descriptor of the process, so comparing two
// counts shows whether a file handle was opened or released in between.
int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
}

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows that the slot of
// the same name without the suffix reads with QFETCH.
class TestTestFile : public QObject
{
    Q_OBJECT
private slots:
    // A record written through setText must equal, byte for byte, the one handBuiltRecord lays out
    // from the same texts already in single-byte form, so setText both encodes the Unicode text
    // and places it at the layout's offsets.
    void writtenFileMatchesLayoutByteForByte()
    {
        quizztest::WorkingFolder folder;
        TTestFile file;
        file.BindName(QStringLiteral("geo.TST"));
        // CreateEmpty leaves a zero-length file, so record 0 is at the end and writing it appends
        // the first record.
        file.CreateEmpty();
        file.RecordBuffer.setText(TQuestionRecord::Question, u"Stolica Polski to…?");
        file.RecordBuffer.setText(TQuestionRecord::AnswerA, u"Kraków");
        file.RecordBuffer.setText(TQuestionRecord::AnswerB, u"Warszawa");
        file.RecordBuffer.setText(TQuestionRecord::AnswerC, u"Gdańsk");
        file.RecordBuffer.setText(TQuestionRecord::AnswerD, u"Łódź");
        file.RecordBuffer.setText(TQuestionRecord::PictureFile, u"mapa.jpg");
        file.RecordBuffer.setText(TQuestionRecord::MediaFile, u"hymn.mid");
        file.RecordBuffer.setText(TQuestionRecord::MediaFolder, u"media");
        file.RecordBuffer.setText(TQuestionRecord::CorrectAnswer, u"B");
        // Setting the position explicitly makes the record land at 0 regardless of where earlier
        // calls left it.
        file.GoToRecord(0);
        file.WriteRecord();
        file.CloseFile();

        // The expected bytes spell out the encoded form of every letter, including those outside
        // ASCII, by hand rather than through the code under test.
        const QByteArray expected =
            handBuiltRecord({"Stolica Polski to\x85?", "Krak\xf3w", "Warszawa", "Gda\xf1sk",
                             "\xa3\xf3\x64\x9f", "mapa.jpg", "hymn.mid", "media", "B"});
        QCOMPARE(folder.read(QStringLiteral("geo.TST")), expected);
    }

    // Covers all 256 byte values: 0..199 fill the question to its 200-byte maximum and the
    // remaining 56 go into the first answer. Copying only the texts into a fresh buffer and
    // writing it back must reproduce the original, which shows that decoding and encoding a text
    // are inverses for every byte value.
    void everyByteValueSurvivesReadAndUnchangedWrite()
    {
        quizztest::WorkingFolder folder;
        QByteArray all200;
        for (int i = 0; i < 200; ++i)
            all200.append(char(i));
        QByteArray rest;
        for (int i = 200; i < 256; ++i)
            rest.append(char(i));
        const QByteArray original = handBuiltRecord({all200, rest, "", "", "", "", "", "", "A"});
        folder.write(QStringLiteral("all.TST"), original);

        TTestFile file;
        file.BindName(QStringLiteral("all.TST"));
        file.OpenExisting();
        file.ReadRecord();
        TQuestionRecord copy; // a fresh buffer: only the texts carry the bytes over
        for (int f = 0; f < TQuestionRecord::FieldCount; ++f)
            copy.setText(Field(f), file.RecordBuffer.text(Field(f)));
        file.RecordBuffer = copy;
        // ReadRecord moved the position on to record 1, so the position must be set back to 0, or
        // the copy would be appended as a second record.
        file.GoToRecord(0);
        file.WriteRecord();
        file.CloseFile();
        QCOMPARE(folder.read(QStringLiteral("all.TST")), original);
    }

    // A 250-character question is stored as 200 characters with length byte 200, and nothing
    // spills into offset 201. A shorter text later rewrites only its length byte and its own
    // bytes. A two-letter correct answer keeps one letter, at 669, right after its length byte at
    // 668 and as the last byte of the record.
    void writingCutsToTheFieldAndKeepsTheBytesBehind()
    {
        TQuestionRecord record;
        record.setText(TQuestionRecord::Question, QString(250, QLatin1Char('x')));
        QCOMPARE(int(static_cast<unsigned char>(record.bytes[0])), 200);
        QCOMPARE(record.text(TQuestionRecord::Question), QString(200, QLatin1Char('x')));
        QCOMPARE(record.bytes[201], '\0'); // AnswerA's length byte untouched

        record.setText(TQuestionRecord::Question, u"ab");
        QCOMPARE(record.text(TQuestionRecord::Question), QStringLiteral("ab"));
        QCOMPARE(record.bytes[3], 'x'); // older text stays behind the new length byte

        record.setText(TQuestionRecord::CorrectAnswer, u"CD");
        QCOMPARE(record.text(TQuestionRecord::CorrectAnswer), QStringLiteral("C"));
        QCOMPARE(record.bytes[669], 'C');
    }

    // Each row puts a length byte above its field's maximum, and reading must clamp it to that
    // maximum rather than run into the next field or, for CorrectAnswer, past the 670th byte.
    void lengthByteAboveMaximumReadsAsMaximum_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("lengthByte");
        QTest::addColumn<int>("expected");
        QTest::newRow("question 255") << int(TQuestionRecord::Question) << 255 << 200;
        QTest::newRow("answer D 101") << int(TQuestionRecord::AnswerD) << 101 << 100;
        QTest::newRow("folder 21") << int(TQuestionRecord::MediaFolder) << 21 << 20;
        QTest::newRow("correct answer 255, last byte of the record")
            << int(TQuestionRecord::CorrectAnswer) << 255 << 1;
    }
    void lengthByteAboveMaximumReadsAsMaximum()
    {
        QFETCH(int, field);
        QFETCH(int, lengthByte);
        QFETCH(int, expected);
        TQuestionRecord record;
        // With every byte set to 'z', a clamped length reads back as exactly that many 'z'
        // characters, so only the count is under test.
        record.bytes.fill('z');
        // A layout's offset is the position of the field's length byte, for example 668 for
        // CorrectAnswer.
        const auto layout = TQuestionRecord::Layouts[field];
        record.bytes[layout.offset] = char(lengthByte);
        QCOMPARE(record.text(Field(field)), QString(expected, QLatin1Char('z')));
    }

    // The record count comes from whole 670-byte records: 1340 bytes hold records 0 and 1, and
    // 1000 bytes hold record 0 plus 330 bytes. AtEnd is true from the first position at or past
    // the file size, so record 1 of the 1000-byte file is not at the end, yet reading it fails
    // because it is not whole.
    void recordCountAndEnd_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("record");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QString>("readError");
        QTest::newRow("empty file at 0") << 0 << 0 << true << QStringLiteral("Read beyond end of file");
        QTest::newRow("1340 bytes at 1") << 1340 << 1 << false << QString();
        QTest::newRow("1340 bytes at 2") << 1340 << 2 << true << QStringLiteral("Read beyond end of file");
        QTest::newRow("1000 bytes at 0") << 1000 << 0 << false << QString();
        QTest::newRow("1000 bytes at 1") << 1000 << 1 << false << QStringLiteral("Read beyond end of file");
        QTest::newRow("far past the end") << 670 << 50 << true << QStringLiteral("Read beyond end of file");
    }
    void recordCountAndEnd()
    {
        QFETCH(int, size);
        QFETCH(int, record);
        QFETCH(bool, atEnd);
        QFETCH(QString, readError);
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("t.TST"), QByteArray(size, 'q'));
        TTestFile file;
        file.BindName(QStringLiteral("t.TST"));
        file.OpenExisting();
        // Positioning past the end does not raise an error; only the later AtEnd and ReadRecord
        // reveal it, as the row for record 50 shows.
        file.GoToRecord(record);
        QCOMPARE(file.AtEnd(), atEnd);
        QCOMPARE(errorOf([&] { file.ReadRecord(); }), readError);
    }

    // Each ReadRecord and WriteRecord moves the position on by one, so two writes after
    // CreateEmpty leave position 2, and two reads from 0 end at the end of the file.
    void readAndWriteMoveOneRecordOn()
    {
        quizztest::WorkingFolder folder;
        TTestFile file;
        file.BindName(QStringLiteral("t.TST"));
        file.CreateEmpty();
        QVERIFY(file.AtEnd());
        for (const char* q : {"one", "two"}) {
            file.RecordBuffer.setText(TQuestionRecord::Question, QString::fromLatin1(q));
            // There is no GoToRecord between the writes: the second write lands at record 1
            // because the first one moved the position on.
            file.WriteRecord();
        }
        QCOMPARE(file.position(), 2);
        file.GoToRecord(0);
        file.ReadRecord();
        QCOMPARE(file.RecordBuffer.text(TQuestionRecord::Question), QStringLiteral("one"));
        file.ReadRecord();
        QCOMPARE(file.RecordBuffer.text(TQuestionRecord::Question), QStringLiteral("two"));
        QVERIFY(file.AtEnd());

        // Written further on, the file grows and the records between are all zero bytes.
        file.GoToRecord(4);
        file.WriteRecord();
        file.CloseFile();
        const QByteArray bytes = folder.read(QStringLiteral("t.TST"));
        // 5 * 670 covers records 0 and 1 written earlier, 2 and 3 as the gap, and 4 just written;
        // mid(1340, 1340) is exactly records 2 and 3.
        QCOMPARE(bytes.size(), 5 * 670);
        QCOMPARE(bytes.mid(2 * 670, 2 * 670), QByteArray(2 * 670, '\0'));
    }

    // Walking a whole file with read-ahead gives the same records as reading one at a time,
    // across block boundaries, up to a partial last record, and after a write in between.
    void readAheadSeesTheSameRecords()
    {
        // The question of each record is its own index, so record i must read back as the number
        // i. The 100 trailing bytes make a partial record at index 130 that must be refused.
        quizztest::WorkingFolder folder;
        QByteArray bytes;
        for (int i = 0; i < 130; ++i)
            bytes += handBuiltRecord({QByteArray::number(i)});
        bytes += QByteArray(100, 'p'); // a partial record after the last whole one
        folder.write(QStringLiteral("big.TST"), bytes);

        TTestFile file;
        file.BindName(QStringLiteral("big.TST"));
        file.OpenExisting();
        {
            // The walk runs while a ReadAhead lives on the file; leaving the block ends it before
            // the file is rewritten underneath the reader.
            TTestFile::ReadAhead ahead(file);
            file.GoToRecord(0);
            int records = 0;
            QString error;
            // At record 130 the partial record keeps AtEnd false, so the loop ends through the
            // read error, which is checked after it.
            while (!file.AtEnd() && error.isEmpty()) {
                error = errorOf([&] { file.ReadRecord(); });
                if (error.isEmpty()) {
                    QCOMPARE(file.RecordBuffer.text(TQuestionRecord::Question), QString::number(records));
                    ++records;
                }
                // After record 69 is read, the count is 70 and the position is 70. Record 70 is
                // written with the text it already holds, and the position is set back, so the
                // next read rereads it through the read-ahead and must see the write.
                if (records == 70) { // a write in the middle of the walk is read back as written
                    file.RecordBuffer.setText(TQuestionRecord::Question, u"70");
                    file.GoToRecord(70);
                    file.WriteRecord();
                    file.GoToRecord(70);
                }
            }
            QCOMPARE(records, 130);
            QCOMPARE(error, QStringLiteral("Read beyond end of file"));
        }
        // Without read-ahead the file is seen as it stands again.
        folder.write(QStringLiteral("big.TST"), handBuiltRecord({"nowy"}));
        // The file now holds a single record, so record 1 must be at its end: AtEnd has to see the
        // new size and not the 130 records read ahead earlier.
        file.GoToRecord(1);
        QVERIFY(file.AtEnd());
    }

    // CreateEmpty on an existing 1340-byte file truncates it to zero bytes rather than opening it
    // at its old length.
    void createEmptyCutsAnExistingFile()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("t.TST"), QByteArray(1340, 'q'));
        TTestFile file;
        file.BindName(QStringLiteral("t.TST"));
        file.CreateEmpty();
        QVERIFY(file.AtEnd());
        QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("t.TST"))).size(), 0);
    }

    // Every operation on a file that is not open fails. All but WriteRecord raise the I/O error
    // text, and WriteRecord raises access denied instead.
    void operationsOnAFileThatIsNotOpen_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("error");
        QTest::newRow("GoToRecord") << "GoToRecord"
                                    << "I/O error 103";
        QTest::newRow("AtEnd") << "AtEnd"
                               << "I/O error 103";
        QTest::newRow("ReadRecord") << "ReadRecord"
                                    << "I/O error 103";
        QTest::newRow("CloseFile") << "CloseFile"
                                   << "I/O error 103";
        QTest::newRow("WriteRecord") << "WriteRecord"
                                     << "File access denied";
    }
    void operationsOnAFileThatIsNotOpen()
    {
        QFETCH(QString, operation);
        QFETCH(QString, error);
        // Maps each row's operation name to the call it stands for, so one body serves every row.
        const QHash<QString, std::function<void(TTestFile&)>> operations{
            {"GoToRecord", [](TTestFile& f) { f.GoToRecord(0); }},
            {"AtEnd", [](TTestFile& f) { f.AtEnd(); }},
            {"ReadRecord", [](TTestFile& f) { f.ReadRecord(); }},
            {"CloseFile", [](TTestFile& f) { f.CloseFile(); }},
            {"WriteRecord", [](TTestFile& f) { f.WriteRecord(); }},
        };
        quizztest::WorkingFolder folder;
        // The file exists and holds one whole record, so opening it succeeds and only the closed
        // state can cause the error.
        folder.write(QStringLiteral("t.TST"), QByteArray(670, '\0'));
        TTestFile neverOpened;
        // The same failure is required of a TTestFile never bound or opened and of one opened and
        // then closed.
        QCOMPARE(errorOf([&] { operations[operation](neverOpened); }), error);
        TTestFile closed;
        closed.BindName(QStringLiteral("t.TST"));
        closed.OpenExisting();
        closed.CloseFile();
        QCOMPARE(errorOf([&] { operations[operation](closed); }), error);
    }

    // Each open failure has its own text: a missing file in an existing folder, a missing folder
    // whether opening or creating, and a name that is a folder. After any failure the file stays
    // closed and keeps the name it was bound to.
    void openFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing file") << "nothere.TST" << false << "File not found";
        QTest::newRow("missing folder, open") << "nofolder/x.TST" << false << "Invalid filename";
        QTest::newRow("missing folder, create") << "nofolder/x.TST" << true << "Invalid filename";
        QTest::newRow("a folder, open") << "folder.TST" << false << "File access denied";
    }
    void openFailures()
    {
        QFETCH(QString, name);
        QFETCH(bool, create);
        QFETCH(QString, error);
        quizztest::WorkingFolder folder;
        // folder.TST is made as a folder so that the last row opens a folder as if it were a test
        // file.
        QDir(folder.path()).mkdir(QStringLiteral("folder.TST"));
        TTestFile file;
        file.BindName(name);
        QCOMPARE(errorOf([&] { create ? file.CreateEmpty() : file.OpenExisting(); }), error);
        QVERIFY(!file.isOpen());
        QCOMPARE(file.boundName(), name);
    }

    // In a read-only folder, plain OpenExisting and CreateEmpty both refuse an existing file, and
    // CreateEmpty refuses a new one. ReadWriteOrReadOnly access opens the file for reading only.
    void readOnlyTest()
    {
        quizztest::ScratchMount mount;
        // usable() is false only for root without a tmpfs mount, since root is not refused by
        // permission bits and the fallback could not make the folder read-only.
        if (!mount.usable())
            QSKIP("no way to make a read-only folder here");
        QFile seed(mount.filePath(QStringLiteral("ro.TST")));
        QVERIFY(seed.open(QIODevice::WriteOnly));
        seed.write(handBuiltRecord({"pytanie", "a", "b", "c", "d", "", "", "", "A"}));
        seed.close();
        // The seed file is written first, because after this no file in the folder can be written;
        // write access is restored at the end before the mount is cleaned up.
        mount.setReadOnly(true);

        TTestFile file;
        file.BindName(mount.filePath(QStringLiteral("ro.TST")));
        QCOMPARE(errorOf([&] { file.OpenExisting(); }), QStringLiteral("File access denied"));
        QCOMPARE(errorOf([&] { file.CreateEmpty(); }), QStringLiteral("File access denied"));
        file.BindName(mount.filePath(QStringLiteral("new.TST")));
        QCOMPARE(errorOf([&] { file.CreateEmpty(); }), QStringLiteral("File access denied"));

        // The runner's way in: reading only, and writing refused.
        file.BindName(mount.filePath(QStringLiteral("ro.TST")));
        file.OpenExisting(TTestFile::Access::ReadWriteOrReadOnly);
        QVERIFY(file.isReadOnly());
        file.ReadRecord();
        QCOMPARE(file.RecordBuffer.text(TQuestionRecord::Question), QStringLiteral("pytanie"));
        file.GoToRecord(0);
        QCOMPARE(errorOf([&] { file.WriteRecord(); }), QStringLiteral("File access denied"));
        mount.setReadOnly(false);
    }

    // A 64 KiB tmpfs cannot hold 1000 records of 670 bytes, so the writes must end in the Disk
    // full error. The size staying a multiple of 670 and AtEnd still being true show that the
    // failed write neither leaves part of a record nor moves the position.
    void fullDiskIsReported()
    {
        quizztest::ScratchMount mount(64 * 1024);
        if (!mount.fullDiskSupported())
            QSKIP("a small file system of our own needs root");
        TTestFile file;
        file.BindName(mount.filePath(QStringLiteral("big.TST")));
        file.CreateEmpty();
        QString error;
        // The loop stops at the first error; 1000 writes would need 670000 bytes, far beyond the
        // 65536-byte limit.
        for (int i = 0; i < 1000 && error.isEmpty(); ++i)
            error = errorOf([&] { file.WriteRecord(); });
        QCOMPARE(error, QStringLiteral("Disk full"));
        // The records written before are intact and no partial record is left behind.
        const qint64 size = QFileInfo(mount.filePath(QStringLiteral("big.TST"))).size();
        QVERIFY(size > 0);
        QCOMPARE(size % 670, 0);
        QVERIFY(file.AtEnd());
    }

    // Binding a new name closes the file already open. The descriptor count returns to its earlier
    // value, a later write is refused because nothing is open, and a.TST keeps its bytes.
    void bindingANewNameClosesTheOldFile()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("a.TST"), QByteArray(670, '\0'));
        const int before = openDescriptors();
        TTestFile file;
        file.BindName(QStringLiteral("a.TST"));
        file.OpenExisting();
        QCOMPARE(openDescriptors(), before + 1);
        file.BindName(QStringLiteral("b.TST"));
        QVERIFY(!file.isOpen());
        QCOMPARE(openDescriptors(), before);
        QCOMPARE(errorOf([&] { file.WriteRecord(); }), QStringLiteral("File access denied"));
        QCOMPARE(folder.read(QStringLiteral("a.TST")), QByteArray(670, '\0'));
    }

    // Both the folder part and the file part of a name match without regard to case, a backslash
    // works as a folder separator, and fileExists counts only regular files.
    void namesMatchWithoutRegardToCase()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("Media/Geo.tst"), handBuiltRecord({"q"}));
        QDir(folder.path()).mkdir(QStringLiteral("dir.TST"));
        QVERIFY(platform::fileExists(QStringLiteral("media\\geo.TST")));
        QVERIFY(!platform::fileExists(QStringLiteral("dir.TST"))); // folders do not count
        QVERIFY(!platform::fileExists(QStringLiteral("other.TST")));
        TTestFile file;
        file.BindName(QStringLiteral("MEDIA/geo.TST"));
        file.OpenExisting();
        file.ReadRecord();
        QCOMPARE(file.RecordBuffer.text(TQuestionRecord::Question), QStringLiteral("q"));
    }
};

// Expands to a main that prepares a headless environment before QApplication and then runs this
// object's slots with QTest::qExec.
QUIZZARIUM_TEST_MAIN(TestTestFile)
#include "test_testfile.moc"
