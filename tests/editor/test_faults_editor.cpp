// The editor when the disk or the test file fails it: a full disk, and a test file
// truncated, replaced or deleted by another program while it is being edited. Nothing
// may be reported as saved that is not in the file, and nothing saved before may be lost.
// Also tests written by other programs, with bytes this program never writes.

#include "testutils.h"

#include "app/Application.h"
#include "app/Unit1.h"
#include "editor/ListBox.h"
#include "fakes/FakeServices.h"
#include "platform/Win1250.h"
#include "testfile/TestFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <cstdio>
#include <unistd.h>

namespace {

const QString Saved = QStringLiteral("Test został zapisany pod wybraną nazwą");

QByteArray questionRecord(const QString& question, const QString& correct)
{
    TQuestionRecord record;
    record.setText(TQuestionRecord::Question, question);
    for (auto field : {TQuestionRecord::AnswerA, TQuestionRecord::AnswerB, TQuestionRecord::AnswerC,
                       TQuestionRecord::AnswerD})
        record.setText(field, question + QStringLiteral(" odp"));
    record.setText(TQuestionRecord::CorrectAnswer, correct);
    return QByteArray(record.bytes.data(), RecordSize);
}

QString questionOf(const QByteArray& file, int n)
{
    TQuestionRecord record;
    std::copy_n(file.constData() + n * RecordSize, RecordSize, record.bytes.begin());
    return record.text(TQuestionRecord::Question);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using quizztest::CurrentFolder;

using quizztest::fillDisk;

// The real windows on recording services, in the current folder.
struct Editor
{
    quizztest::FakeServices fake;
    TApplication app{fake.services()};
    TForm1& f = app.form1();

    void accept(const QString& name)
    {
        f.nowy1->trigger();
        f.nazwaplikuEdit->setText(name);
        f.AkceptujeNazweButon->click();
    }
    // Writes a question through the fields and "Zapisz pytanie".
    void save(const QString& question, const QString& correct = QStringLiteral("A"))
    {
        f.Edit1->setText(question);
        f.combo->setEditText(correct);
        f.Save->click();
    }
    QStringList listItems() const
    {
        QStringList items;
        for (int i = 0; i < f.ListBoxZapis->count(); ++i)
            items << f.ListBoxZapis->itemText(i);
        return items;
    }
};

} // namespace

class TestFaultsEditor : public QObject
{
    Q_OBJECT
private slots:
    void fullDisk()
    {
        quizztest::ScratchMount mount(64 * 1024);
        if (!mount.fullDiskSupported())
            QSKIP("a small file system of our own needs root");
        CurrentFolder cd(mount.path());
        // Five questions from before, and a sixth written now: 4020 bytes, so that the
        // seventh record needs a page of the file system that is not there.
        QByteArray stored;
        for (int i = 1; i <= 5; ++i)
            stored += questionRecord(QStringLiteral("pytanie %1").arg(i), QStringLiteral("A"));
        QFile file(mount.filePath("t.TST"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(stored), stored.size());
        file.close();
        Editor e;
        e.accept(QStringLiteral("t"));
        e.f.New->click();
        e.save(QStringLiteral("szóste"), QStringLiteral("B"));
        const QByteArray before = readFile(mount.filePath("t.TST"));
        QCOMPARE(before.size(), 6 * RecordSize);
        QCOMPARE(before.left(5 * RecordSize), stored);

        fillDisk();
        e.f.New->click();
        e.save(QStringLiteral("siódme"));
        QCOMPARE(e.fake.boxes.errors, QStringList{"Disk full"});
        // The finish must not claim what it could not write.
        e.f.zakonczzapis->click();
        QCOMPARE(e.fake.boxes.errors, QStringList({"Disk full", "Disk full"}));
        QCOMPARE(e.fake.boxes.informations, QStringList());
        QCOMPARE(e.f.Notebook1->currentIndex(), int(TForm1::PageEditor));
        // Earlier questions intact, and no piece of the failed one.
        QCOMPARE(readFile(mount.filePath("t.TST")), before);
        QCOMPARE(e.f.Edit1->text(), QStringLiteral("siódme"));

        // With room again the same question is written once, where it belongs.
        QVERIFY(QFile::remove(mount.filePath("filler")));
        e.fake.boxes.clear();
        e.f.Save->click();
        QCOMPARE(e.fake.boxes.errors, QStringList());
        QCOMPARE(e.listItems().size(), 7);
        QCOMPARE(e.listItems().last(), QStringLiteral("siódme"));
        e.f.zakonczzapis->click();
        QCOMPARE(e.fake.boxes.informations, QStringList{Saved});
        const QByteArray after = readFile(mount.filePath("t.TST"));
        QCOMPARE(after.size(), 7 * RecordSize);
        QCOMPARE(after.left(6 * RecordSize), before);
        QCOMPARE(questionOf(after, 6), QStringLiteral("siódme"));
    }

    void testFileChangedByAnotherProgram_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("listed"); // after the save

        // Writes into a file that no name reaches any more would be lost while reported
        // as saved.
        QTest::newRow("deleted") << "deleted"
                                 << "File not found" << QStringList({"jeden", "dwa"});
        QTest::newRow("replaced") << "replaced"
                                  << "File not found" << QStringList({"jeden", "dwa"});
        // Changed in place, the file is still the test: the save goes where it belongs.
        QTest::newRow("cut to nothing") << "empty"
                                        << "" << QStringList({"", "zmienione"});
        QTest::newRow("cut inside a question") << "partial"
                                               << "" << QStringList({"jeden", "zmienione"});
    }
    void testFileChangedByAnotherProgram()
    {
        QFETCH(QString, change);
        QFETCH(QString, error);
        QFETCH(QStringList, listed);
        quizztest::WorkingFolder folder;
        const QByteArray original = questionRecord(QStringLiteral("jeden"), QStringLiteral("A")) +
                                    questionRecord(QStringLiteral("dwa"), "B");
        folder.write(QStringLiteral("t.TST"), original);
        const QByteArray replacement = questionRecord(QStringLiteral("cudzy"), QStringLiteral("C"));
        Editor e;
        e.accept(QStringLiteral("t"));
        e.f.Next->click();
        QCOMPARE(e.f.Edit1->text(), QStringLiteral("dwa"));

        if (change == "deleted") {
            QVERIFY(QFile::remove(folder.filePath("t.TST")));
        } else if (change == "replaced") {
            folder.write(QStringLiteral("nowy.tmp"), replacement);
            QCOMPARE(std::rename("nowy.tmp", "t.TST"), 0);
        } else {
            QCOMPARE(::truncate("t.TST", change == "empty" ? 0 : RecordSize + 100), 0);
        }

        e.save(QStringLiteral("zmienione"), QStringLiteral("D"));
        QCOMPARE(e.fake.boxes.errors, error.isEmpty() ? QStringList() : QStringList{error});
        if (!error.isEmpty()) {
            QCOMPARE(e.listItems(), listed); // not rebuilt
            e.f.zakonczzapis->click();
            QCOMPARE(e.fake.boxes.errors, QStringList({error, error}));
            QCOMPARE(e.fake.boxes.informations, QStringList());
            // What the other program left is left alone.
            if (change == "replaced")
                QCOMPARE(folder.read(QStringLiteral("t.TST")), replacement);
            else
                QVERIFY(!QFileInfo::exists(folder.filePath("t.TST")));
            return;
        }
        QCOMPARE(e.listItems(), listed);
        const QByteArray file = folder.read(QStringLiteral("t.TST"));
        QCOMPARE(file.size(), 2 * RecordSize);
        QCOMPARE(questionOf(file, 1), QStringLiteral("zmienione"));
        e.f.zakonczzapis->click();
        QCOMPARE(e.fake.boxes.informations, QStringList{Saved});
    }

    void foreignBytesSurviveAnUnchangedSave_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("written");

        // Every byte value in the question and the answers, the five that Windows-1250
        // leaves undefined and the control characters among them.
        QByteArray every(RecordSize, '\0');
        const int offsets[] = {0, 201, 302, 403, 504};
        const int lengths[] = {200, 100, 100, 100, 100};
        int byte = 1;
        for (int i = 0; i < 5; ++i) {
            every[offsets[i]] = char(lengths[i]);
            for (int k = 1; k <= lengths[i]; ++k, byte = byte % 255 + 1)
                every[offsets[i] + k] = char(byte);
        }
        every[668] = 1;
        every[669] = 'C';
        QTest::newRow("every byte value") << every << every;

        // Length bytes above the fields' maxima: read as the maxima, written back so.
        QByteArray over = questionRecord(QString(200, QLatin1Char('p')), QStringLiteral("A"));
        QByteArray clamped = over;
        over[0] = char(255);
        over[201] = char(101);
        QTest::newRow("length bytes above the maxima") << over << clamped;
    }
    void foreignBytesSurviveAnUnchangedSave()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, written);
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("obcy.TST"), stored);
        Editor e;
        e.accept(QStringLiteral("obcy"));
        QCOMPARE(e.fake.boxes.errors, QStringList());
        e.f.Save->click();
        e.f.zakonczzapis->click();
        QCOMPARE(e.fake.boxes.errors, QStringList());
        const QByteArray file = folder.read(QStringLiteral("obcy.TST"));
        QCOMPARE(file.size(), written.size());
        // Compared field by field, so that a failure names the field.
        for (int f = 0; f < TQuestionRecord::FieldCount; ++f) {
            const auto [offset, maximum] = TQuestionRecord::Layouts[f];
            const int length = std::min<int>(static_cast<unsigned char>(written[offset]), maximum);
            QCOMPARE(file.mid(offset, 1 + length).toHex(' '), written.mid(offset, 1 + length).toHex(' '));
        }
    }
};

QUIZZARIUM_TEST_MAIN(TestFaultsEditor)
#include "test_faults_editor.moc"
