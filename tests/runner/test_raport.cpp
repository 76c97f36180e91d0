/*
 * Checks the report dialog and the log it writes. showResult puts the dialog straight into result
 * mode with the main window disabled, as the runner leaves them after the last question, and a
 * click on Zapisz appends an entry to raport.txt in the current folder. The expected logs are
 * built from byte constants, so the tests pin the exact bytes: header, date line, result line and
 * line ends. Other tests cover the date line alone, saves that fail on a small file system of the
 * test's own, the ways the name prompt may be left, and the dialog's window.
 */
#include "RunnerFixture.h"

#include "runner/ReportLog.h"

using quizztest::Program;

namespace {

// The result text as the runner puts it in wynik; note the two blanks before the count.
const QString Result =
    QStringLiteral("Jan w tescie: \"geografia\" odpowiedziałes prawidłowo na  3 z 10 pytań");
const QByteArray Header = "                   WYNIKI TEST\xd3W\r\n";
// The fake clock's 2026-12-15 09:05:07 in its "yy-MM-dd" and "HH:mm:ss" formats.
const QByteArray DateLine = "2026-12-15  godzina  09:05:07\r\n";
// Result as the log must hold it, one byte per character, ended by CRLF.
const QByteArray ResultLine = "Jan w tescie: \"geografia\" odpowiedzia\xb3"
                              "es prawid\xb3owo na  3 z 10 pyta\xf1\r\n";
// One log entry: the date line, then the result line.
const QByteArray Entry = DateLine + ResultLine;

// Puts the program where the last question leaves it without taking a test: the dialog in result
// mode, the main window disabled and wynik holding the text.
void showResult(Program& p, const QString& text = Result)
{
    p.raport.ShowResultMode();
    p.form.setEnabled(false);
    p.raport.wynik->setText(text);
}

using quizztest::fillDisk;

} // namespace

class TestRaport : public QObject
{
    Q_OBJECT
private slots:
    void reportLog_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // Only a log that does not exist yet gets the header. An existing one always gets a CRLF
        // before the new entry. After an entry that ended its line this leaves a blank line; in
        // the last row it only ends "stary wpis", so no blank line follows.
        QTest::newRow("created with its header") << false << QByteArray() << Header + Entry;
        QTest::newRow("existing empty log gets no header") << true << QByteArray() << "\r\n" + Entry;
        QTest::newRow("appended after an entry") << true << Header + Entry << Header + Entry + "\r\n" + Entry;
        QTest::newRow("last line without its line end")
            << true << QByteArray("stary wpis") << "stary wpis\r\n" + Entry;
    }
    void reportLog()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        quizztest::WorkingFolder folder;
        if (exists)
            quizztest::writeFile(folder.filePath("raport.txt"), before);
        Program p;
        showResult(p);
        p.raport.Zapisz->click();

        // A save that succeeds shows no error, hides the dialog and gives the main window back.
        QVERIFY(p.fakes.boxes.errors.isEmpty());
        QCOMPARE(folder.read("raport.txt"), after);
        QVERIFY(!p.raport.isVisible());
        QVERIFY(p.form.isEnabled());
    }

    void secondRunIsSetOffByAnEmptyLine()
    {
        quizztest::WorkingFolder folder;
        Program p;
        showResult(p);
        p.raport.Zapisz->click();
        // A later clock, so the second entry can be told from the first by its date line.
        p.fakes.clock.time = QDateTime(QDate(2027, 1, 2), QTime(17, 30, 0));
        showResult(p, QStringLiteral("Ola w tescie: \"b\" odpowiedziałes prawidłowo na  1 z 1 pytań"));
        p.raport.Zapisz->click();

        // The second entry follows the first after one CRLF, and the header is not written again.
        QCOMPARE(folder.read("raport.txt"), Header + Entry + "\r\n2027-01-02  godzina  17:30:00\r\n" +
                                                "Ola w tescie: \"b\" odpowiedzia\xb3"
                                                "es prawid\xb3owo na  1 z 1 pyta\xf1\r\n");
    }

    // The rows show the line is "20" followed by the date in the clock's date format, two blanks,
    // "godzina", two blanks and the time in its time format. For example "dd.MM.yyyy" gives
    // "15.12.2026", hence "2015.12.2026".
    void dateLine_data()
    {
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<QString>("timeFormat");
        QTest::addColumn<QString>("line");
        QTest::newRow("two-digit year first") << "yy-MM-dd"
                                              << "HH:mm:ss"
                                              << "2026-12-15  godzina  09:05:07";
        QTest::newRow("four-digit year first") << "yyyy-MM-dd"
                                               << "HH:mm:ss"
                                               << "202026-12-15  godzina  09:05:07";
        QTest::newRow("day first") << "dd.MM.yyyy"
                                   << "H:mm:ss"
                                   << "2015.12.2026  godzina  9:05:07";
    }
    void dateLine()
    {
        QFETCH(QString, dateFormat);
        QFETCH(QString, timeFormat);
        QFETCH(QString, line);
        quizztest::FakeClock clock;
        clock.dateFormat = dateFormat;
        clock.timeFormat = timeFormat;
        // dateLine is called on a bare clock, with no program or file, so only the two formats
        // decide the line.
        QCOMPARE(ReportLog::dateLine(clock), line);
    }

    void failedWriteKeepsTheLogAndTheDialog_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("error");
        // Each row names the text of the single error box that its cause must bring up.
        QTest::newRow("read-only log") << "read-only" << true << "File access denied";
        QTest::newRow("disk full half-way through the entry") << "full" << true << "Disk full";
        QTest::newRow("disk full, new log") << "full" << false << "Disk full";
        QTest::newRow("a folder named raport.txt") << "folder" << false << "File access denied";
    }
    void failedWriteKeepsTheLogAndTheDialog()
    {
        QFETCH(QString, cause);
        QFETCH(bool, exists);
        QFETCH(QString, error);
        // A 64 KiB file system of the test's own, so it can be made read-only or filled without
        // touching the working folder.
        quizztest::ScratchMount mount(64 * 1024);
        if (!mount.usable() || (cause == "full" && !mount.fullDiskSupported()))
            QSKIP("no small file system of our own to be had here");
        quizztest::CurrentFolder cd(mount.path());
        // An existing log that ends 10 bytes short of a whole page: on a full disk only the
        // first 10 bytes of the entry fit.
        QByteArray before;
        if (exists) {
            before = Header + Entry;
            // The padding brings the file to 4096 − 10 = 4086 bytes: the size of Header + Entry,
            // plus 4086 − that size − 2 bytes of 'x', plus the 2 bytes of CRLF.
            before += QByteArray(4096 - 10 - before.size() - 2, 'x') + "\r\n";
            quizztest::writeFile(mount.filePath("raport.txt"), before);
        }
        Program p;
        showResult(p);
        // The fault comes after the program is built and the dialog is up, so only the save itself
        // meets it.
        if (cause == "read-only")
            mount.setReadOnly(true);
        else if (cause == "full")
            fillDisk();
        else
            QVERIFY(QDir().mkdir(mount.filePath("raport.txt")));

        p.raport.Zapisz->click();
        // A failed save reports one error, keeps the dialog in result mode and keeps the main
        // window disabled, so the learner can try again.
        QCOMPARE(p.fakes.boxes.errors, QStringList{error});
        QVERIFY(p.inResultMode());
        QVERIFY(!p.form.isEnabled());
        // An existing log keeps its old bytes, even on a full disk where the first 10 bytes of the
        // entry would fit. A new log on a full disk is not left behind at all.
        if (exists)
            QCOMPARE(quizztest::readFile(mount.filePath("raport.txt")), before);
        else if (cause == "full")
            QVERIFY(!QFileInfo::exists(mount.filePath("raport.txt")));

        // Each cause is undone in its own way before the second try.
        if (cause == "read-only")
            mount.setReadOnly(false);
        else if (cause == "full")
            QVERIFY(QFile::remove(mount.filePath("filler")));
        else
            QVERIFY(QDir().rmdir(mount.filePath("raport.txt")));
        p.raport.Zapisz->click();
        // There is still only the first error: the retry brings up no new box.
        QCOMPARE(p.fakes.boxes.errors.size(), 1);
        // The retry writes as if the failed save had never happened: one CRLF and one entry after
        // the old bytes, or a fresh header and entry.
        QCOMPARE(quizztest::readFile(mount.filePath("raport.txt")),
                 exists ? before + "\r\n" + Entry : Header + Entry);
        QVERIFY(!p.raport.isVisible());
        QVERIFY(p.form.isEnabled());
    }

    void leavingTheNamePrompt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byLabel");
        QTest::addColumn<bool>("leaves");
        // Only an empty name is refused. Blanks count as a name, and a click on imieLabel leaves
        // just as Zamknij does.
        QTest::newRow("Zamknij with a name") << "Jan" << false << true;
        QTest::newRow("Zamknij with no name") << "" << false << false;
        QTest::newRow("Zamknij with blanks") << "   " << false << true;
        QTest::newRow("label with a name") << "Jan" << true << true;
        QTest::newRow("label with no name") << "" << true << false;
    }
    void leavingTheNamePrompt()
    {
        QFETCH(QString, name);
        QFETCH(bool, byLabel);
        QFETCH(bool, leaves);
        quizztest::WorkingFolder folder;
        Program p;
        // A name left from before, to show that ShowNamePrompt clears the field.
        p.raport.imieEdit->setText("poprzedni");
        p.raport.ShowNamePrompt();
        p.form.setEnabled(false);
        QVERIFY(p.inNamePrompt());
        QCOMPARE(p.raport.imieEdit->text(), QString());
        QTest::keyClicks(p.raport.imieEdit, name);

        if (byLabel)
            QTest::mouseClick(p.raport.imieLabel, Qt::LeftButton);
        else
            QTest::mouseClick(p.raport.Zamknij, Qt::LeftButton);

        // A refused exit beeps once, keeps the dialog up and keeps the main window disabled. The
        // typed text stays in the field either way.
        QCOMPARE(p.fakes.beeper.beeps, leaves ? 0 : 1);
        QCOMPARE(p.raport.isVisible(), !leaves);
        QCOMPARE(p.form.isEnabled(), leaves);
        QCOMPARE(p.raport.imieEdit->text(), name);
    }

    void dialogWindow()
    {
        quizztest::WorkingFolder folder;
        Program p;
        QVERIFY(!p.raport.isVisible());
        // The title, then the flags: kept on top, with no system menu and no close, minimise or
        // maximise button.
        QCOMPARE(p.raport.windowTitle(), QStringLiteral("Raport z testu"));
        const Qt::WindowFlags flags = p.raport.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                      Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
            QVERIFY(!flags.testFlag(button));
        QVERIFY(p.raport.parentWidget() == nullptr); // not disabled with the main window

        // Closing it by other means than its buttons would strand the disabled main window.
        p.raport.ShowNamePrompt();
        // close() is refused while the name prompt is up.
        QVERIFY(!p.raport.close());
        QVERIFY(p.raport.isVisible());

        // wynik keeps its distance to all four sides of a resized dialog.
        p.raport.ShowResultMode();
        const QRect before = p.raport.wynik->geometry();
        const QSize grown = p.raport.size() + QSize(100, 50);
        p.raport.resize(grown);
        // Its top-left corner stays put and its size grows by the same 100 by 50 as the dialog's.
        QCOMPARE(p.raport.wynik->geometry(), before.adjusted(0, 0, 100, 50));
    }
};

QUIZZARIUM_TEST_MAIN(TestRaport)
#include "test_raport.moc"
