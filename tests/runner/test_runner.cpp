/*
 * Takes tests through the real main window and report dialog on recording doubles. Each test
 * writes test files into a working folder, chooses one through the list as a learner would,
 * answers with the letter buttons, then checks labels, marks, the count, the file position and
 * what the doubles recorded. The cases cover the scoring rule, how the test name comes from the
 * listed file, the list and the menu, pictures and media for a question, and files that are short,
 * gone, empty or read-only. One run is driven wholly by mouse and keyboard events.
 */
#include "RunnerFixture.h"

#include "platform/Pictures.h"

#include <QImage>

using quizztest::Program;
using quizztest::Question;

namespace {

// The text colour of the marked button; every other button keeps black text.
const QColor Green(0, 128, 0);
const QColor Black(Qt::black);

// Builds the result sentence from its parts, so a row can put any string, even blanks, where the
// count or the number of questions stands; the blank before the count is doubled.
QString resultText(const QString& name, const QString& test, const QString& count, const QString& number)
{
    return name + QStringLiteral(" w tescie: \"") + test +
           QStringLiteral("\" odpowiedziałes prawidłowo na  ") + count + QStringLiteral(" z ") + number +
           QStringLiteral(" pytań");
}

} // namespace

class TestRunner : public QObject
{
    Q_OBJECT
private slots:
    void scoringRule_data()
    {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("marked");
        // Only the first click counts. Whatever is clicked, the button of the correct letter gets
        // the X and green text, so a wrong first choice still marks the right one. A correct
        // letter other than an upper-case A to D marks nothing and can never score.
        QTest::newRow("first choice right") << "B"
                                            << "B" << 1 << "B";
        QTest::newRow("second click on the marked button") << "B"
                                                           << "BB" << 1 << "B";
        QTest::newRow("right, then wrong") << "B"
                                           << "BA" << 1 << "B";
        QTest::newRow("first choice wrong, then the right one") << "B"
                                                                << "AB" << 0 << "B";
        QTest::newRow("every button, right one last") << "D"
                                                      << "ABCD" << 0 << "D";
        QTest::newRow("lower-case letter") << "b"
                                           << "B" << 0 << "";
        QTest::newRow("empty") << ""
                               << "ABCD" << 0 << "";
        QTest::newRow("not a letter A-D") << "E"
                                          << "ABCD" << 0 << "";
    }
    void scoringRule()
    {
        QFETCH(QString, correct);
        QFETCH(QString, clicks);
        QFETCH(int, count);
        QFETCH(QString, marked);
        quizztest::WorkingFolder folder;
        quizztest::writeFile(folder.filePath("q.TST"),
                             quizztest::testBytes(quizztest::plainQuestions(1, correct)));
        Program p;
        p.choose("q.TST");
        p.enterName("Jan");
        // Next is hidden until a letter has been clicked.
        QVERIFY(p.form.nastepne->isHidden());

        p.answer(clicks);

        QCOMPARE(p.form.CorrectCount, count);
        QCOMPARE(p.form.LicznikLabel->text(), QString::number(count));
        QVERIFY(!p.form.nastepne->isHidden());
        // Every unmarked button must show its own letter again, in black.
        for (const QString letter : {"A", "B", "C", "D"}) {
            const QToolButton* button = p.button(letter.front());
            const bool isMarked = letter == marked;
            QCOMPARE(button->text(), isMarked ? QStringLiteral("X") : letter);
            QCOMPARE(button->palette().color(QPalette::ButtonText), isMarked ? Green : Black);
        }
        QVERIFY(p.fakes.boxes.errors.isEmpty());
    }

    void testNameFromTheListedFile_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("testName");
        QTest::addColumn<QString>("question"); // shown when the test file is found
        // The test name is the listed name up to its last dot, and the file bound is that name
        // with ".TST" added. With no dot the name is empty, so ".TST" is looked for, is not found,
        // and the question stays blank.
        QTest::newRow("a dot inside the name") << "a.b.TST"
                                               << "a.b"
                                               << "Pytanie 1";
        QTest::newRow("lower-case extension") << "geografia.tst"
                                              << "geografia"
                                              << "Pytanie 1";
        QTest::newRow("no dot: looks for .TST") << "TST"
                                                << ""
                                                << "";
        QTest::newRow("no dot, longer name") << "xyzTST"
                                             << ""
                                             << "";
    }
    void testNameFromTheListedFile()
    {
        QFETCH(QString, listed);
        QFETCH(QString, testName);
        QFETCH(QString, question);
        quizztest::WorkingFolder folder;
        quizztest::writeFile(folder.filePath(listed),
                             quizztest::testBytes(quizztest::plainQuestions(1, "A")));
        Program p;
        p.choose(listed);

        QCOMPARE(p.form.nazwaplikuLabel->text(), testName);
        QCOMPARE(p.form.TestFile.boundName(), testName + ".TST");
        QCOMPARE(p.form.PytLabel->text(), question);
        // A missing test is reported as information, not as an error, and the name prompt comes up
        // all the same.
        QCOMPARE(p.fakes.boxes.informations,
                 question.isEmpty() ? QStringList{"Test nie istnieje"} : QStringList());
        QVERIFY(p.inNamePrompt());
        QVERIFY(!p.form.isEnabled());
        // Choosing moves the notebook to the test page and hides the list, whether the test is
        // found or not.
        QCOMPARE(p.form.Notebook1->currentIndex(), int(TForm1::PageTest));
        QVERIFY(p.form.FileListBox1->isHidden());
    }

    void showingTheListResetsTheCountAndOnlyTheLinkRereads()
    {
        quizztest::WorkingFolder folder;
        quizztest::writeFile(folder.filePath("a.TST"),
                             quizztest::testBytes(quizztest::plainQuestions(2, "A")));
        Program p;
        p.choose("a.TST");
        p.enterName("Jan");
        p.answer("A");
        QCOMPARE(p.form.LicznikLabel->text(), QStringLiteral("1"));

        quizztest::writeFile(folder.filePath("b.TST"),
                             quizztest::testBytes(quizztest::plainQuestions(1, "A")));
        // The menu shows the list again without reading the folder, so b.TST is not yet in it and
        // the name label keeps "a"; the count is reset to 0.
        p.form.otwrz1->trigger();
        QCOMPARE(p.form.CorrectCount, 0);
        QCOMPARE(p.form.LicznikLabel->text(), QStringLiteral("0"));
        QCOMPARE(p.form.nazwaplikuLabel->text(), QStringLiteral("a")); // the menu leaves it
        QCOMPARE(p.form.FileListBox1->count(), 1);                     // as last read
        QVERIFY(!p.form.FileListBox1->isHidden());
        // The menu disables Label3, leaves Label2 enabled and switches to the menu page.
        QVERIFY(!p.form.Label3->isEnabled());
        QVERIFY(p.form.Label2->isEnabled());
        QCOMPARE(p.form.Notebook1->currentIndex(), int(TForm1::PageMenu));

        // Label3 reads the folder again and clears the name label.
        emit p.form.Label3->clicked();
        QCOMPARE(p.form.FileListBox1->count(), 2);
        QCOMPARE(p.form.nazwaplikuLabel->text(), QString());
        // Each showing of the list closes the media device: once in choose, once by the menu and
        // once by Label3.
        QCOMPARE(p.fakes.media.calls, QStringList({"close", "close", "close"}));
    }

    void menuFillsAListNeverShownBefore()
    {
        quizztest::WorkingFolder folder;
        // A zero-byte file is enough to be listed.
        quizztest::writeFile(folder.filePath("a.TST"), QByteArray());
        Program p;
        p.form.otwrz1->trigger();
        // The menu fills the list from the folder when no list was ever read before.
        QCOMPARE(p.form.FileListBox1->count(), 1);
    }

    void resultTextAfterTheLastQuestion()
    {
        quizztest::WorkingFolder folder;
        quizztest::writeFile(folder.filePath("geografia.TST"),
                             quizztest::testBytes(quizztest::plainQuestions(10, "ABCD")));
        Program p;
        p.choose("geografia.TST");
        // PytNumer already shows 1 while the name prompt is up.
        QCOMPARE(p.form.PytNumer->text(), QStringLiteral("1"));
        p.enterName("Jan");
        QVERIFY(p.form.isEnabled());
        // Right on questions 1, 2 and 7 (letters A B C D A B C D A B), wrong elsewhere.
        const QString choices = QStringLiteral("ABDABCCABA");
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(p.form.PytLabel->text(), QStringLiteral("Pytanie %1").arg(i + 1));
            QCOMPARE(p.form.PytNumer->text(), QString::number(i + 1));
            p.answer(choices.mid(i, 1));
            p.form.nastepne->click();
        }

        // After the last question the runner fills wynik with the name, the test name, the count
        // and the number of questions.
        QCOMPARE(p.raport.wynik->text(), resultText("Jan", "geografia", "3", "10"));
        QCOMPARE(p.raport.wynik->text(),
                 QStringLiteral("Jan w tescie: \"geografia\" odpowiedziałes prawidłowo na  3 z 10 pytań"));
        QVERIFY(p.inResultMode());
        // The dialog keeps the name typed at the start.
        QCOMPARE(p.raport.imieEdit->text(), QStringLiteral("Jan"));
        QVERIFY(!p.form.isEnabled());
        // The main window goes back to the menu page with the list hidden and the name label
        // cleared, but stays disabled until the dialog is left.
        QCOMPARE(p.form.Notebook1->currentIndex(), int(TForm1::PageMenu));
        QVERIFY(p.form.FileListBox1->isHidden());
        QVERIFY(p.form.Label3->isEnabledTo(&p.form)); // enabled, inside the disabled window
        QCOMPARE(p.form.nazwaplikuLabel->text(), QString());
        // The test file is left open after its last question, and the media device is closed.
        QVERIFY(p.form.TestFile.isOpen());
        QCOMPARE(p.fakes.media.calls.last(), QStringLiteral("close"));
        QVERIFY(p.fakes.boxes.errors.isEmpty());
    }

    void pictureOrPlaceholder_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("placeholder");
        // The folder and picture names are matched with letter case ignored and backslashes taken
        // as separators, so "Media\\Sub" and "OBRAZ.BMP" find media/sub/obraz.bmp. A name of one
        // character counts as no picture.
        QTest::newRow("BMP in a folder") << "media"
                                         << "obraz.bmp" << false;
        QTest::newRow("other letter case, Windows separator") << "Media\\Sub"
                                                              << "OBRAZ.BMP" << false;
        QTest::newRow("one character") << "media"
                                       << "x" << true;
        QTest::newRow("none") << "media"
                              << "" << true;
    }
    void pictureOrPlaceholder()
    {
        QFETCH(QString, folderName);
        QFETCH(QString, picture);
        QFETCH(bool, placeholder);
        quizztest::WorkingFolder folder;
        // An 8 by 6 image in one colour, saved as BMP in two folders, so its size and any pixel
        // tell it from the placeholder.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 30));
        QDir().mkpath(folder.filePath("media/sub"));
        QVERIFY(image.save(folder.filePath("media/obraz.bmp"), "BMP"));
        QVERIFY(image.save(folder.filePath("media/sub/obraz.bmp"), "BMP"));
        // A first question with a picture, so the placeholder has something to replace.
        QList<Question> questions = quizztest::plainQuestions(2, "A");
        questions[0].picture = "obraz.bmp";
        questions[0].folder = "media";
        questions[1].picture = picture;
        questions[1].folder = folderName;
        quizztest::writeFile(folder.filePath("t.TST"), quizztest::testBytes(questions));
        Program p;
        p.choose("t.TST");
        p.enterName("Jan");
        // The first question's picture is shown at its own size.
        QCOMPARE(p.form.foto->picture().size(), image.size());
        p.form.nastepne->click();

        QVERIFY(p.fakes.boxes.errors.isEmpty());
        QCOMPARE(p.form.PytNumer->text(), QStringLiteral("2"));
        // With no picture the placeholder replaces the previous one; otherwise pixel (0, 0) has
        // the saved colour.
        if (placeholder)
            QCOMPARE(p.form.foto->picture(), p.form.placeholderPicture());
        else
            QCOMPARE(p.form.foto->picture().pixelColor(0, 0), QColor(10, 200, 30));
    }

    void pictureThatCannotBeLoadedStopsTheChoosing_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("error");
        // The error names the path as folder, slash, picture; with an empty folder that path
        // starts at the root. An extension the runner does not know is refused even when the file
        // exists.
        QTest::newRow("missing file") << "media"
                                      << "brak.jpg"
                                      << "Cannot open file media/brak.jpg";
        QTest::newRow("empty folder names the root") << ""
                                                     << "quizz-nowhere.bmp"
                                                     << "Cannot open file /quizz-nowhere.bmp";
        QTest::newRow("unknown extension") << "media"
                                           << "obraz.gif"
                                           << "Unknown picture file extension (.gif)";
    }
    void pictureThatCannotBeLoadedStopsTheChoosing()
    {
        QFETCH(QString, folderName);
        QFETCH(QString, picture);
        QFETCH(QString, error);
        quizztest::WorkingFolder folder;
        // A file named .gif with a GIF signature, so the third row fails on its extension and not
        // on a missing file.
        quizztest::writeFile(folder.filePath("media/obraz.gif"), "GIF89a");
        QList<Question> questions = quizztest::plainQuestions(1, "A");
        questions[0].picture = picture;
        questions[0].folder = folderName;
        // The question also names a sound, to show that it is never reached once the picture
        // fails.
        questions[0].media = "x.wav";
        quizztest::writeFile(folder.filePath("t.TST"), quizztest::testBytes(questions));
        Program p;
        p.choose("t.TST");

        QCOMPARE(p.fakes.boxes.errors, QStringList{error});
        // The question text is shown, but PytNumer keeps its two blanks, the dialog does not come
        // up and the main window stays on the test page, enabled.
        QCOMPARE(p.form.PytLabel->text(), QStringLiteral("Pytanie 1"));
        QCOMPARE(p.form.PytNumer->text(), QStringLiteral("  "));
        QVERIFY(!p.raport.isVisible());
        QVERIFY(p.form.isEnabled());
        QCOMPARE(p.form.Notebook1->currentIndex(), int(TForm1::PageTest));
        QCOMPARE(p.fakes.media.calls, QStringList{"close"}); // only "czytaj test"'s
    }

    void questionMedia()
    {
        quizztest::WorkingFolder folder;
        QList<Question> questions = quizztest::plainQuestions(3, "A");
        questions[0].media = "x.wav";
        questions[0].folder = "media";
        questions[1].media = "y"; // one character: none
        questions[1].folder = "media";
        quizztest::writeFile(folder.filePath("t.TST"), quizztest::testBytes(questions));
        Program p;
        // The list is shown once beforehand and the calls are cleared, so the calls below come
        // from choosing alone.
        emit p.form.Label3->clicked();
        p.fakes.media.calls.clear();
        p.choose("t.TST");
        p.fakes.media.calls.removeFirst(); // the list's own close
        // A question with media makes Ekran the display, binds and opens the file under its
        // folder, and plays it, in that order.
        QCOMPARE(p.fakes.media.calls,
                 QStringList({"setDisplay Ekran", "setFileName media/x.wav", "open media/x.wav", "play"}));
        QCOMPARE(p.fakes.media.display, p.form.Ekran);
        // glos is shown when the question has media.
        QVERIFY(!p.form.glos->isHidden());
        p.enterName("Jan");

        p.fakes.media.calls.clear();
        // glos plays the open file again without opening it anew.
        p.form.glos->click();
        QCOMPARE(p.fakes.media.calls, QStringList{"play"});

        // The next question has none: the device is left alone, still playing.
        p.fakes.media.calls.clear();
        p.answer("A");
        p.form.nastepne->click();
        QVERIFY(p.form.glos->isHidden());
        QVERIFY(p.fakes.media.calls.isEmpty());

        p.answer("A");
        p.form.nastepne->click();
        QVERIFY(p.fakes.media.calls.isEmpty());
        p.answer("A");
        p.form.nastepne->click();
        // The end of the test closes the device.
        QCOMPARE(p.fakes.media.calls, QStringList{"close"});
        QVERIFY(p.fakes.boxes.errors.isEmpty());
    }

    void mediaThatCannotBeOpened()
    {
        quizztest::WorkingFolder folder;
        QList<Question> questions = quizztest::plainQuestions(1, "A");
        questions[0].media = "zly.avi";
        questions[0].folder = "media";
        quizztest::writeFile(folder.filePath("t.TST"), quizztest::testBytes(questions));
        Program p;
        // The fake refuses to open this path; its open error is the text the runner must show.
        p.fakes.media.unopenable.insert("media/zly.avi");
        p.choose("t.TST");

        // The error stops the choosing: no name prompt, the main window stays enabled and PytNumer
        // stays blank.
        QCOMPARE(p.fakes.boxes.errors, QStringList{p.fakes.media.openError});
        QVERIFY(!p.raport.isVisible());
        QVERIFY(p.form.isEnabled());
        // glos stays shown, and a click on it now reports that no device is open.
        QVERIFY(!p.form.glos->isHidden());
        QCOMPARE(p.form.PytNumer->text(), QStringLiteral("  "));

        p.fakes.boxes.clear();
        p.form.glos->click();
        QCOMPARE(p.fakes.boxes.errors, QStringList{"No MCI device open"});
    }

    void incompleteLastRecord()
    {
        quizztest::WorkingFolder folder;
        QByteArray bytes = quizztest::testBytes(quizztest::plainQuestions(2, "C"));
        // The last 300 bytes are dropped, so the second record is cut short.
        bytes.chop(300);
        quizztest::writeFile(folder.filePath("t.TST"), bytes);
        Program p;
        p.choose("t.TST");
        p.enterName("Jan");
        p.answer("A");
        // The wrong click still marks the correct C.
        QCOMPARE(p.form.C->text(), QStringLiteral("X"));
        p.form.nastepne->click();

        // The short read is reported as an error. The first question stays, with its marks cleared
        // and next hidden, and RecordIndex stays at 1, so the question can be answered again.
        QCOMPARE(p.fakes.boxes.errors, QStringList{"Read beyond end of file"});
        QCOMPARE(p.form.PytLabel->text(), QStringLiteral("Pytanie 1"));
        QCOMPARE(p.form.PytNumer->text(), QStringLiteral("1"));
        QCOMPARE(p.form.C->text(), QStringLiteral("C"));
        QCOMPARE(p.form.C->palette().color(QPalette::ButtonText), Black);
        QVERIFY(p.form.nastepne->isHidden());
        QCOMPARE(p.form.TestFile.RecordIndex, 1);
        QVERIFY(!p.raport.isVisible());
    }

    void testThatDoesNotExist()
    {
        quizztest::WorkingFolder folder;
        quizztest::writeFile(folder.filePath("znikniety.TST"),
                             quizztest::testBytes(quizztest::plainQuestions(1, "A")));
        Program p;
        // The file is listed, then removed before it is picked.
        p.showList();
        QVERIFY(QFile::remove(folder.filePath("znikniety.TST")));
        // Old text in PytLabel, to show that a missing test clears it.
        p.form.PytLabel->setText("stare pytanie");
        p.pick("znikniety.TST");

        QCOMPARE(p.fakes.boxes.informations, QStringList{"Test nie istnieje"});
        QVERIFY(p.fakes.boxes.errors.isEmpty());
        QVERIFY(p.inNamePrompt());
        QVERIFY(!p.form.isEnabled());
        // PytLabel is cleared, PytNumer gets two blanks, and no file is open.
        QCOMPARE(p.form.PytLabel->text(), QString());
        QCOMPARE(p.form.PytNumer->text(), QStringLiteral("  "));
        QVERIFY(!p.form.TestFile.isOpen());

        p.enterName("Jan");
        p.answer("A");
        p.form.nastepne->click();
        // Going on with no open file reports I/O error 103, stays on the first record, hides next
        // again and shows no dialog.
        QCOMPARE(p.fakes.boxes.errors, QStringList{"I/O error 103"});
        QCOMPARE(p.form.TestFile.RecordIndex, 1);
        QVERIFY(p.form.nastepne->isHidden());
        QVERIFY(!p.raport.isVisible());
        QVERIFY(p.form.isEnabled());
    }

    void emptyTest()
    {
        quizztest::WorkingFolder folder;
        // A zero-byte test file is not reported as missing, and it has no questions.
        quizztest::writeFile(folder.filePath("pusty.TST"), QByteArray());
        Program p;
        p.choose("pusty.TST");
        QVERIFY(p.fakes.boxes.informations.isEmpty());
        QVERIFY(p.fakes.boxes.errors.isEmpty());
        QVERIFY(p.inNamePrompt());
        QCOMPARE(p.form.PytLabel->text(), QString());
        p.enterName("Jan");
        // With no question, next is hidden after the name prompt; an answer and a click on next
        // then end the test.
        QVERIFY(p.form.nastepne->isHidden());
        p.answer("A");
        p.form.nastepne->click();

        QVERIFY(p.fakes.boxes.errors.isEmpty());
        QVERIFY(p.inResultMode());
        // The number of questions comes out as two blanks, and the count as 0.
        QCOMPARE(p.raport.wynik->text(), resultText("Jan", "pusty", "0", "  "));
    }

    void readOnlyTestTakenToTheEnd()
    {
        quizztest::ScratchMount mount;
        if (!mount.usable())
            QSKIP("no read-only file system to be had here");
        quizztest::writeFile(mount.filePath("tylko.TST"),
                             quizztest::testBytes(quizztest::plainQuestions(2, "BD")));
        // The mount is made read-only after the file is written, so the runner has to open the
        // file for reading only.
        mount.setReadOnly(true);
        quizztest::CurrentFolder cd(mount.path());
        Program p;
        p.choose("tylko.TST");
        p.enterName("Ala");
        p.answer("B");
        p.form.nastepne->click();
        p.answer("D");
        p.form.nastepne->click();

        QVERIFY(p.fakes.boxes.errors.isEmpty());
        // The file is open read-only, and both answers, B and then D, count.
        QVERIFY(p.form.TestFile.isReadOnly());
        QCOMPARE(p.raport.wynik->text(), resultText("Ala", "tylko", "2", "2"));
    }

    void wholeRunThroughTheWidgets()
    {
        quizztest::WorkingFolder folder;
        quizztest::writeFile(folder.filePath("historia.TST"),
                             quizztest::testBytes(quizztest::plainQuestions(3, "CAB")));
        quizztest::writeFile(folder.filePath("inny.TST"), QByteArray());
        Program p;
        // Shown and exposed, so mouse clicks reach the widgets through real events.
        p.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.form));

        QTest::mouseClick(p.form.Label3, Qt::LeftButton);
        QVERIFY(p.form.FileListBox1->isVisible());
        const auto items = p.form.FileListBox1->findItems("historia.TST", Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        // The click goes to the centre of the entry in the list's viewport, as a learner's would.
        QTest::mouseClick(p.form.FileListBox1->viewport(), Qt::LeftButton, {},
                          p.form.FileListBox1->visualItemRect(items.first()).center());
        QVERIFY(p.inNamePrompt());

        QTest::mouseClick(p.form.A, Qt::LeftButton); // the main window is disabled
        QCOMPARE(p.form.A->text(), QStringLiteral("A"));
        QTest::mouseClick(p.raport.Zamknij, Qt::LeftButton); // no name yet
        QCOMPARE(p.fakes.beeper.beeps, 1);
        // Typed keys: "Ł" has no key of its own in the test keyboard, only its text.
        QTest::sendKeyEvent(QTest::Click, p.raport.imieEdit, Qt::Key_unknown, QStringLiteral("Ł"),
                            Qt::NoModifier);
        // The rest of the name, typed key by key after the "Ł".
        QTest::keyClicks(p.raport.imieEdit, QStringLiteral("ucja"));
        QTest::mouseClick(p.raport.Zamknij, Qt::LeftButton);
        QVERIFY(!p.raport.isVisible());
        QVERIFY(p.form.isEnabled());

        // The correct letters are C, A and B, so C and the last B count and the middle B does not:
        // 2 of 3.
        for (const QString& choice : {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("B")}) {
            QTest::mouseClick(p.button(choice.front()), Qt::LeftButton);
            QTest::mouseClick(p.form.nastepne, Qt::LeftButton);
        }
        QVERIFY(p.inResultMode());
        QTest::mouseClick(p.raport.Zapisz, Qt::LeftButton);

        QVERIFY(p.fakes.boxes.errors.isEmpty());
        QVERIFY(!p.raport.isVisible());
        QVERIFY(p.form.isEnabled());
        // The whole log of a first run: the header, the fake clock's date line and the result line
        // for "Łucja".
        const QByteArray expected = "                   WYNIKI TEST\xd3W\r\n"
                                    "2026-12-15  godzina  09:05:07\r\n"
                                    "\xa3ucja w tescie: \"historia\" odpowiedzia\xb3"
                                    "es prawid\xb3owo na  2 z 3 pyta\xf1\r\n";
        QCOMPARE(folder.read("raport.txt"), expected);
    }
};

QUIZZARIUM_TEST_MAIN(TestRunner)
#include "test_runner.moc"
