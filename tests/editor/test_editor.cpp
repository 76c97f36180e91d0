/*
 * Tests the question editor by driving the real main form of TApplication offscreen, on fake
 * services that record message boxes and media calls, in a private working folder. The Editor
 * fixture bundles these, and most tests first call accept() to open or create a .TST file, then
 * type into the fields and click the buttons as an author would. Results are checked three ways:
 * against the bytes of the file, rebuilt with overlay/record/fieldOf from a hand-written 670-byte
 * layout; against the recorded boxes and media calls; and against what the controls show.
 */
#include "testutils.h"

#include "app/Application.h"
#include "app/Unit1.h"
#include "editor/ListBox.h"
#include "fakes/FakeServices.h"
#include "platform/Win1250.h"
#include "runner/Unit2.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// The record layout written out by hand, independent of TQuestionRecord.
constexpr int Offsets[] = {0, 201, 302, 403, 504, 605, 626, 647, 668};
// Field indices into Offsets and into the nine-text lists that texts() builds; the order must stay
// the same as Offsets, so MediaFolder is index 7 and the record offset 647.
enum { Question, AnswerA, AnswerB, AnswerC, AnswerD, PictureFile, MediaFile, MediaFolder, CorrectAnswer };

// A record made of base (670 bytes) with the nine texts laid over it: each field's length
// byte and characters; the bytes behind a text stay as base has them.
QByteArray overlay(QByteArray base, const QStringList& texts)
{
    // Each field is a length byte followed by up to its maximum of characters, so each offset is
    // the previous one plus one plus that maximum: 0+1+200=201, 201+1+100=302, and so on up to
    // 647+1+20=668; the one-character correct answer then ends the record at byte 670.
    Q_ASSERT(base.size() == 670 && texts.size() == 9);
    for (int i = 0; i < 9; ++i) {
        // The length byte is the encoded byte count, not the QString length. windows-1250 is
        // single-byte, so "Łódź" is 4 characters and 4 bytes.
        const QByteArray bytes = platform::toWin1250(texts[i]);
        base[Offsets[i]] = char(bytes.size());
        // replace() with the same count keeps the record at 670 bytes. Texts must stay within
        // their field's maximum, or they run into the next field's length byte.
        base.replace(Offsets[i] + 1, bytes.size(), bytes);
    }
    return base;
}

// The filler lets a test see which bytes the program leaves alone. With '#' as filler, the bytes
// after "pierwsze" in the question field stay '#' unless the program writes over them.
QByteArray record(const QStringList& texts, char filler = '\0')
{
    return overlay(QByteArray(670, filler), texts);
}

// The text of field i of record n in a file's bytes.
QString fieldOf(const QByteArray& file, int n, int i)
{
    // Record n begins at n*670. The length byte is read as unsigned, so a length above 127 does
    // not turn negative, and mid() stops at the end of the file.
    const int at = n * 670 + Offsets[i];
    return platform::fromWin1250(file.mid(at + 1, static_cast<unsigned char>(file[at])));
}

// Types text into a control key by key, also characters beyond Latin-1.
void type(QWidget* control, const QString& text)
{
    // Each character goes as the event's text with no key code. This way characters such as "ą" or
    // "ń", which have no plain key, still reach the widget's text input.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces what a field holds, as the author does: select all, then type.
void retype(QLineEdit* field, const QString& text)
{
    // Ctrl+A selects everything and Delete clears it before the new text is typed. This works on
    // any QLineEdit, including a combo's line edit.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    type(field, text);
}

// Must equal the box text exactly, including the three blanks between the two sentences, because
// the tests compare the recorded informations list with QCOMPARE.
const QString Refusal =
    QStringLiteral("Nie podano prawidłowej odpowiedzi   Bez odpowiedzi pytanie nie zostanie zapisane");
const QString Saved = QStringLiteral("Test został zapisany pod wybraną nazwą");

// The real windows on recording services, shown offscreen in a private working folder.
struct Editor
{
    // The declaration order matters. The folder and the fakes are built before the app, which
    // takes fake.services(). f refers to the form that app owns, so app must already exist when f
    // is bound. They are destroyed in reverse order.
    quizztest::WorkingFolder folder;
    quizztest::FakeServices fake;
    TApplication app{fake.services()};
    TForm1& f = app.form1();

    // Shows the main form and waits until it is exposed, so that mouse clicks, focus and popups
    // behave. If it never is, only a warning is printed and the test goes on.
    Editor()
    {
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            qWarning("main window not exposed");
    }

    void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    // "napisz nowy test": the link "zapis tekstu" is disabled while the editor is entered.
    void enter() { f.nowy1->trigger(); }
    // Toggles the checkable menu action; each call flips the option, so two calls return it to its
    // first state.
    void toggleMultimedia() { f.testmultimedialny1->trigger(); }
    // Enters the editor, replaces the default name with name and accepts it, which opens name +
    // ".TST" in the working folder or creates it.
    void accept(const QString& name)
    {
        enter();
        retype(f.nazwaplikuEdit, name);
        click(f.AkceptujeNazweButon);
    }
    // Clicks the middle of the row's visual rectangle on the list's viewport, so the list's own
    // mouse handling selects the row and loads the record.
    void clickItem(int row)
    {
        editor::TListBox* list = f.ListBoxZapis;
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // The file's zero-based record index. Tests check it apart from the label numerpytania,
    // because the two do not always agree: after two New clicks on a two-record test the index is
    // 2 while the label reads 1.
    std::int32_t index() const { return f.TestFile.RecordIndex; }
    QStringList listItems() const
    {
        QStringList items;
        for (int i = 0; i < f.ListBoxZapis->count(); ++i)
            items << f.ListBoxZapis->itemText(i);
        return items;
    }
    // -1 when no row of the list is selected.
    int selectedRow() const { return f.ListBoxZapis->selectedRow(); }
};

// Nine texts in record field order. The answers are the question with " A" to " D" appended.
// folder is the third parameter but lands at index 7 (MediaFolder), after picture and media.
QStringList texts(const QString& question, const QString& correct, const QString& folder = {},
                  const QString& picture = {}, const QString& media = {})
{
    return {question,
            question + QStringLiteral(" A"),
            question + QStringLiteral(" B"),
            question + QStringLiteral(" C"),
            question + QStringLiteral(" D"),
            picture,
            media,
            folder,
            correct};
}

// Writes a solid BMP of the given size, creating its folders. With a size such as 7×5, the preview
// can be told from the placeholder picture by its size.
void writePicture(const QString& path, QSize size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(path, "BMP"));
}

} // namespace

class TestEditor : public QObject
{
    Q_OBJECT
private slots:
    // The author writes two questions into a new test; the file must hold exactly the bytes the
    // layout predicts, including what the program leaves behind in its record buffer.
    void newTestWrittenThroughTheFieldsMatchesTheLayout()
    {
        Editor e;
        writePicture(e.folder.filePath(QStringLiteral("media/mapa.bmp")), QSize(7, 5));
        // accept creates geografia.TST empty, and its name with ".TST" appears on the label.
        e.accept(QStringLiteral("geografia"));
        QCOMPARE(e.f.nazwaplikuLabel->text(), QStringLiteral("geografia.TST"));
        QVERIFY(QFileInfo::exists(e.folder.filePath(QStringLiteral("geografia.TST"))));
        // Turns the multimedia option on, so the picture, media and folder fields are shown for
        // typing.
        e.toggleMultimedia();

        const QStringList first = {QStringLiteral("Stolica Polski to…?"),
                                   QStringLiteral("Kraków"),
                                   QStringLiteral("Warszawa"),
                                   QStringLiteral("Gdańsk"),
                                   QStringLiteral("Łódź"),
                                   QStringLiteral("mapa.bmp"),
                                   QStringLiteral("hymn.mid"),
                                   QStringLiteral("media"),
                                   QStringLiteral("B")};
        QLineEdit* fields[] = {e.f.Edit1, e.f.Edit2,          e.f.Edit3,     e.f.Edit4,
                               e.f.Edit5, e.f.ilustracjaEdit, e.f.mediaEdit, e.f.folderEdit};
        // Types the first eight texts into the matching fields; index 8, the correct answer, goes
        // through the combo below.
        for (int i = 0; i < 8; ++i)
            type(fields[i], first[i]);
        // The combo starts with empty current text, so the first Down chooses "A" and the second
        // "B".
        QTest::keyClick(e.f.combo, Qt::Key_Down); // "A"
        QTest::keyClick(e.f.combo, Qt::Key_Down); // "B"
        QCOMPARE(e.f.odppoprawna->text(), QStringLiteral("B"));
        // Clears the calls recorded so far, so only the calls of the save's preview are compared.
        e.fake.media.calls.clear();
        e.click(e.f.Save);

        // The saved question is shown again, with its previews.
        QCOMPARE(e.f.fotozapis->picture().size(), QSize(7, 5));
        QVERIFY(!e.f.graj->isHidden());
        // The preview path is the folder, "/" and the media name. The player is given Ekranzapis
        // as its display and a 160×120 rectangle only after open succeeds.
        QCOMPARE(e.fake.media.calls,
                 QStringList({QStringLiteral("setFileName media/hymn.mid"),
                              QStringLiteral("setDisplay Ekranzapis"), QStringLiteral("open media/hymn.mid"),
                              QStringLiteral("setDisplayRect 0,0,160,120")}));

        // New empties the question and answers but keeps the folder field.
        e.click(e.f.New);
        QCOMPARE(e.f.Edit1->text(), QString());
        QCOMPARE(e.f.folderEdit->text(), QStringLiteral("media")); // the folder carries over
        const QStringList second = {
            QStringLiteral("Ile?"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"),    QString(),           QString(),           QStringLiteral("media"),
            QStringLiteral("D")};
        // Only the question and four answers are typed. Picture and media are already empty after
        // New, and the folder carried over equals second[7].
        for (int i = 0; i < 5; ++i)
            type(fields[i], second[i]);
        type(e.f.combo->lineEdit(), QStringLiteral("D"));
        e.click(e.f.Save);
        // After the appended question is saved, the list holds both questions and no row is
        // selected. The label reads "1" while the index is 1.
        QCOMPARE(e.listItems(), QStringList({first[0], second[0]}));
        QCOMPARE(e.selectedRow(), -1);
        QCOMPARE(e.f.numerpytania->text(), QStringLiteral("1"));
        QCOMPARE(e.index(), 1);

        // Finishing closes the file and reports Saved with no error box.
        e.click(e.f.zakonczzapis);
        QCOMPARE(e.fake.boxes.errors, QStringList());
        QCOMPARE(e.fake.boxes.informations, QStringList({Saved}));
        QVERIFY(!e.f.TestFile.isOpen());

        // Record 1 was written over a buffer that last held record 0: its bytes stay
        // behind the shorter texts.
        const QByteArray record0 = record(first);
        // The second record is the first one's bytes with the second texts laid over them. "Ile?"
        // writes 4 bytes at offset 1, so bytes 5 to 19 still hold the end of the 19-byte "Stolica
        // Polski to…?". The characters "mapa.bmp" also stay in the picture field behind its new
        // length byte 0.
        const QByteArray record1 = overlay(record0, second);
        QCOMPARE(e.folder.read(QStringLiteral("geografia.TST")), record0 + record1);
    }

    // Changing the answer B of the middle record of three rewrites that record where it stands;
    // the other two and the middle one's filler bytes stay as they were.
    void existingTestChangedInPlace()
    {
        Editor e;
        // A different filler per record shows whether a save touches any bytes besides the changed
        // texts.
        const QByteArray records[] = {record(texts(QStringLiteral("pierwsze"), QStringLiteral("A")), '#'),
                                      record(texts(QStringLiteral("drugie"), QStringLiteral("C")), '%'),
                                      record(texts(QStringLiteral("trzecie"), QStringLiteral("D")), '&')};
        e.folder.write(QStringLiteral("stary.TST"), records[0] + records[1] + records[2]);

        e.accept(QStringLiteral("stary"));
        QCOMPARE(e.listItems(), QStringList({QStringLiteral("pierwsze"), QStringLiteral("drugie"),
                                             QStringLiteral("trzecie")}));
        QCOMPARE(e.f.Edit1->text(), QStringLiteral("pierwsze"));
        QCOMPARE(e.f.combo->currentText(), QStringLiteral("A"));

        // Next shows record 1, whose answer B is "drugie B".
        e.click(e.f.Next);
        QCOMPARE(e.f.Edit3->text(), QStringLiteral("drugie B"));
        retype(e.f.Edit3, QStringLiteral("zmieniona"));
        e.click(e.f.Save);

        QCOMPARE(e.fake.boxes.errors, QStringList());
        QCOMPARE(e.index(), 1);
        QCOMPARE(e.f.numerpytania->text(), QStringLiteral("2"));
        QStringList changed = texts(QStringLiteral("drugie"), QStringLiteral("C"));
        changed[AnswerB] = QStringLiteral("zmieniona");
        // Only record 1 changes, and only in its answer B field. A byte-for-byte match shows the
        // save wrote at index 1 and did not append.
        QCOMPARE(e.folder.read(QStringLiteral("stary.TST")),
                 records[0] + overlay(records[1], changed) + records[2]);
    }

    void previousAndNextAtBothEnds_data()
    {
        // Steps: N "Następny", P "Poprzedni", W "Nowe pytanie", T type "X" into the question.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("question");
        const QString start = QStringLiteral("Początek pliku");
        const QString end = QStringLiteral("Koniec pliku");
        // Previous on the first record shows the start-of-file box and neither moves nor reloads,
        // so the typed "X" stays.
        QTest::newRow("previous on the first keeps the typed text")
            << "TP" << QStringList{start} << "1" << 0 << 0 << "pierwszeX";
        QTest::newRow("next to the last") << "N" << QStringList{} << "2" << 1 << 1 << "drugie";
        QTest::newRow("next on the last keeps the typed text")
            << "NTN" << QStringList{end} << "2" << 1 << 1 << "drugieX";
        QTest::newRow("next then previous") << "NP" << QStringList{} << "1" << 0 << 0 << "pierwsze";
        QTest::newRow("previous twice from the last")
            << "NPP" << QStringList{start} << "1" << 0 << 0 << "pierwsze";
        // After New the index is 2, one past the last record, with no row selected. Next there
        // shows the end-of-file box, and the label reads 3.
        QTest::newRow("next on a new question") << "WN" << QStringList{end} << "3" << 2 << -1 << "";
        // Previous from a new question loads record 1, so the typed "X" is lost and no box is
        // shown.
        QTest::newRow("previous on a new question drops the typed text")
            << "WTP" << QStringList{} << "2" << 1 << 1 << "drugie";
    }
    void previousAndNextAtBothEnds()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, messages);
        QFETCH(QString, number);
        QFETCH(int, index);
        QFETCH(int, selected);
        QFETCH(QString, question);

        Editor e;
        e.folder.write(QStringLiteral("dwa.TST"),
                       record(texts(QStringLiteral("pierwsze"), QStringLiteral("A"))) +
                           record(texts(QStringLiteral("drugie"), QStringLiteral("B"))));
        e.accept(QStringLiteral("dwa"));
        for (const QChar step : steps) {
            switch (step.unicode()) {
            case 'N':
                e.click(e.f.Next);
                break;
            case 'P':
                e.click(e.f.Previous);
                break;
            case 'W':
                e.click(e.f.New);
                break;
            case 'T':
                // Moves the cursor to the end first, so "X" is appended to the question rather
                // than inserted at the cursor.
                QTest::keyClick(e.f.Edit1, Qt::Key_End);
                type(e.f.Edit1, QStringLiteral("X"));
                break;
            }
        }
        QCOMPARE(e.fake.boxes.errors, QStringList());
        QCOMPARE(e.fake.boxes.informations, messages);
        QCOMPARE(e.f.numerpytania->text(), number);
        QCOMPARE(e.index(), index);
        // The open file's position, counted in records, must be the shown record's index.
        QCOMPARE(e.f.TestFile.position(), std::int64_t(index)); // the file stands at the record
        QCOMPARE(e.selectedRow(), selected);
        QCOMPARE(e.f.Edit1->text(), question);
    }

    // Choosing rows with the mouse and the keyboard loads that record into the fields, and a click
    // on the selected row reloads it.
    void listSelectionByTheAuthor()
    {
        Editor e;
        QByteArray file;
        for (const char* q : {"jeden", "dwa", "trzy"})
            file += record(texts(QString::fromLatin1(q), QStringLiteral("A")));
        e.folder.write(QStringLiteral("lista.TST"), file);
        e.accept(QStringLiteral("lista"));

        e.clickItem(2);
        QCOMPARE(e.f.Edit1->text(), QStringLiteral("trzy"));
        QCOMPARE(e.f.numerpytania->text(), QStringLiteral("3"));
        QCOMPARE(e.index(), 2);

        // A click on the item already selected reads it again and drops the typing.
        type(e.f.Edit1, QStringLiteral(" zmiana"));
        // A second click on the already selected row reads record 2 again, so the typed " zmiana"
        // is dropped.
        e.clickItem(2);
        QCOMPARE(e.f.Edit1->text(), QStringLiteral("trzy"));

        // The Up key in the list moves to row 1 and loads it, and the file position follows.
        QTest::keyClick(e.f.ListBoxZapis, Qt::Key_Up);
        QCOMPARE(e.f.Edit1->text(), QStringLiteral("dwa"));
        QCOMPARE(e.f.numerpytania->text(), QStringLiteral("2"));
        QCOMPARE(e.f.TestFile.position(), std::int64_t(1));
        QCOMPARE(e.fake.boxes.errors, QStringList());
        QCOMPARE(e.fake.boxes.informations, QStringList());
    }

    void correctAnswerFromTheCombo_data()
    {
        QTest::addColumn<QString>("typed");
        // Row 2 of the drop-down list is "C", as the data row "chosen from the list" expects.
        QTest::addColumn<int>("chosen");     // row chosen in the drop-down list, or -1
        QTest::addColumn<QString>("stored"); // null: nothing written
        // Lower case is stored as typed, only the first of two letters fits the one-byte field,
        // and a blank passes as an answer; only an empty combo is refused.
        QTest::newRow("none: refused") << "" << -1 << QString();
        QTest::newRow("lower case") << "a" << -1 << "a";
        QTest::newRow("two letters") << "CD" << -1 << "C";
        QTest::newRow("a blank counts as an answer") << " " << -1 << " ";
        QTest::newRow("chosen from the list") << "" << 2 << "C";
    }
    void correctAnswerFromTheCombo()
    {
        QFETCH(QString, typed);
        QFETCH(int, chosen);
        QFETCH(QString, stored);

        Editor e;
        e.accept(QStringLiteral("odp"));
        type(e.f.Edit1, QStringLiteral("Pytanie"));
        type(e.f.combo->lineEdit(), typed);
        if (chosen >= 0) {
            // The popup must be exposed before its viewport takes a click at the row's rectangle.
            e.f.combo->showPopup();
            QAbstractItemView* view = e.f.combo->view();
            QVERIFY(QTest::qWaitForWindowExposed(view->window()));
            const QPoint at = view->visualRect(view->model()->index(chosen, 0)).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        }
        e.click(e.f.Save);

        const QByteArray file = e.folder.read(QStringLiteral("odp.TST"));
        QCOMPARE(e.fake.boxes.errors, QStringList());
        QCOMPARE(e.f.Edit1->text(), QStringLiteral("Pytanie"));
        QCOMPARE(e.index(), 0);
        // Refused: the box explains it, nothing is written, and the list stays empty, though Edit1
        // keeps its text.
        if (stored.isNull()) {
            QCOMPARE(e.fake.boxes.informations, QStringList({Refusal}));
            QCOMPARE(file.size(), 0);
            QCOMPARE(e.f.ListBoxZapis->count(), 0);
            return;
        }
        QCOMPARE(e.fake.boxes.informations, QStringList());
        // Accepted: one 670-byte record, and the stored letter is shown in the combo and in
        // odppoprawna.
        QCOMPARE(file.size(), 670);
        QCOMPARE(fieldOf(file, 0, CorrectAnswer), stored);
        QCOMPARE(e.f.combo->currentText(), stored);
        QCOMPARE(e.f.odppoprawna->text(), stored);
    }

    // Run once on a test of two questions and once on an empty new test.
    void newQuestionTwiceAddsNothing_data()
    {
        QTest::addColumn<int>("records");
        QTest::newRow("test of two questions") << 2;
        QTest::newRow("new test") << 0;
    }
    void newQuestionTwiceAddsNothing()
    {
        QFETCH(int, records);
        Editor e;
        QByteArray file;
        for (int i = 0; i < records; ++i)
            file += record(
                texts(QStringLiteral("pytanie %1").arg(i), QStringLiteral("A"), QStringLiteral("obrazy")));
        e.folder.write(QStringLiteral("t.TST"), file);
        e.accept(QStringLiteral("t"));

        e.click(e.f.New);
        e.click(e.f.New);
        // Two New clicks only move past the last record (index = record count). They write nothing
        // and add no list row, and the label reads 1 both times.
        QCOMPARE(e.index(), records);
        QCOMPARE(e.folder.read(QStringLiteral("t.TST")), file);
        QCOMPARE(e.f.ListBoxZapis->count(), records);
        QCOMPARE(e.f.numerpytania->text(), QStringLiteral("1"));
        QCOMPARE(e.f.Edit1->text(), QString());
        // The folder carries over from the last record read; a new test has none.
        QCOMPARE(e.f.folderEdit->text(), records ? QStringLiteral("obrazy") : QString());

        // The question is added by its save, as the next record.
        type(e.f.Edit1, QStringLiteral("nowe"));
        type(e.f.combo->lineEdit(), QStringLiteral("B"));
        e.click(e.f.Save);
        // The save appends the new question as record number records, so the file grows by exactly
        // one record.
        QCOMPARE(e.folder.read(QStringLiteral("t.TST")).size(), (records + 1) * 670);
        QCOMPARE(e.f.ListBoxZapis->itemText(records), QStringLiteral("nowe"));
        QCOMPARE(e.fake.boxes.errors, QStringList());
    }

    // Finishing after New writes the fields as they stand, even an empty question, then leaves the
    // editor.
    void finishWritesTheFieldsAsTheyStand()
    {
        Editor e;
        e.folder.write(QStringLiteral("k.TST"),
                       record(texts(QStringLiteral("jedno"), QStringLiteral("A"), QStringLiteral("obrazy"))));
        e.accept(QStringLiteral("k"));
        e.click(e.f.New);
        e.click(e.f.zakonczzapis);

        // An empty question is appended, in the folder shown before, without a correct answer.
        const QByteArray file = e.folder.read(QStringLiteral("k.TST"));
        QCOMPARE(file.size(), 2 * 670);
        // In record 1 every field is empty except the folder "obrazy" carried over from record 0;
        // the correct answer is empty as well.
        for (int i = Question; i <= CorrectAnswer; ++i)
            QCOMPARE(fieldOf(file, 1, i), i == MediaFolder ? QStringLiteral("obrazy") : QString());
        QCOMPARE(e.fake.boxes.informations, QStringList({Saved}));
        // Finishing returns to the menu page, clears the file name label and enables both links
        // again.
        QCOMPARE(e.f.Notebook1->currentIndex(), int(TForm1::PageMenu));
        QCOMPARE(e.f.nazwaplikuLabel->text(), QString());
        QVERIFY(e.f.Label2->isEnabled());
        QVERIFY(e.f.Label3->isEnabled());
    }

    void statesOfThePage()
    {
        Editor e;
        QWidget* nameEntry[] = {e.f.Label4, e.f.nazwaplikuEdit, e.f.AkceptujeNazweButon};
        QWidget* editing[] = {e.f.New, e.f.Next, e.f.Previous, e.f.Save, e.f.zakonczzapis};
        QWidget* previews[] = {e.f.fotozapis, e.f.Ekranzapis, e.f.numerpytania};
        QWidget* multimedia[] = {e.f.ilustracjaEdit, e.f.mediaEdit, e.f.folderEdit, e.f.Label13,
                                 e.f.Label14,        e.f.Label15,   e.f.graj};
        // Returns the objectName of the first control whose isHidden() equals expected, or an
        // empty string when there is none. shown(controls, true) == "" therefore means every
        // control is shown, and shown(controls, false) == "" means every one is hidden.
        auto shown = [](auto& controls, bool expected) {
            for (QWidget* control : controls)
                if (control->isHidden() == expected)
                    return control->objectName();
            return QString();
        };

        // At program start.
        QCOMPARE(shown(nameEntry, true), QString());
        QCOMPARE(shown(editing, false), QString());
        QCOMPARE(shown(previews, false), QString());
        QCOMPARE(shown(multimedia, false), QString());
        QVERIFY(e.f.odppoprawna->isHidden());
        QCOMPARE(e.f.combo->currentText(), QString());

        // Entering by the link: name entry.
        e.fake.media.calls.clear();
        // The link first closes the media player, the only media call, then switches to the editor
        // page with the default name.
        e.click(e.f.Label2);
        QCOMPARE(e.fake.media.calls, QStringList({QStringLiteral("close")}));
        QCOMPARE(e.f.Notebook1->currentIndex(), int(TForm1::PageEditor));
        QCOMPARE(e.f.nazwaplikuEdit->text(), QStringLiteral("nienazwany"));
        QCOMPARE(e.f.nazwaplikuLabel->text(), QString());
        QVERIFY(!e.f.Label2->isHidden());
        QVERIFY(!e.f.Label2->isEnabled());
        QVERIFY(e.f.Label3->isEnabled());
        QCOMPARE(shown(nameEntry, true), QString());
        QCOMPARE(shown(editing, false), QString());

        // An empty name is refused and nothing is created.
        e.f.nazwaplikuEdit->clear();
        // An empty name only brings up the box. No file appears in the folder and the name entry
        // stays shown.
        e.click(e.f.AkceptujeNazweButon);
        QCOMPARE(e.fake.boxes.informations, QStringList({QStringLiteral("Musisz nazwac plik")}));
        QCOMPARE(QDir(e.folder.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(shown(nameEntry, true), QString());

        // Accepting: editing.
        type(e.f.nazwaplikuEdit, QStringLiteral("stan"));
        // Text typed into the question before the name is accepted is cleared by accepting.
        type(e.f.Edit1, QStringLiteral("wpisane przed nazwą"));
        e.click(e.f.AkceptujeNazweButon);
        QCOMPARE(shown(nameEntry, false), QString());
        QCOMPARE(shown(editing, true), QString());
        QCOMPARE(shown(previews, true), QString());
        QCOMPARE(shown(multimedia, false), QString());
        QCOMPARE(e.f.numerpytania->text(), QStringLiteral("1"));
        QCOMPARE(e.f.Edit1->text(), QString());
        QCOMPARE(e.f.fotozapis->picture(), e.f.placeholderPicture());
        QVERIFY(!e.f.Label2->isEnabled());
        QVERIFY(!e.f.Label3->isEnabled());

        // Entering again while the file is open starts a new name entry; the file stays open.
        e.enter();
        QCOMPARE(shown(nameEntry, true), QString());
        QCOMPARE(shown(editing, false), QString());
        QVERIFY(e.f.fotozapis->isHidden());
        QVERIFY(e.f.Ekranzapis->isHidden());
        QCOMPARE(e.f.numerpytania->text(), QString());
        QVERIFY(e.f.TestFile.isOpen());
        QCOMPARE(e.fake.boxes.errors, QStringList());
    }

    void acceptedNameBecomesTheFileName_data()
    {
        QTest::addColumn<QString>("typed"); // null: the default name
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("questions");
        // ".TST" is appended to every name, even one with an extension. Blanks are kept. An
        // existing file whose name differs only in letter case is opened rather than created, so
        // the folder keeps "geo.tst" alone while the label shows the typed name with ".TST".
        QTest::newRow("default name") << QString() << QString() << QStringList{"nienazwany.TST"} << 0;
        QTest::newRow("an extension gets .TST too")
            << "test.txt" << QString() << QStringList{"test.txt.TST"} << 0;
        QTest::newRow("blanks are kept") << " a b " << QString() << QStringList{" a b .TST"} << 0;
        QTest::newRow("existing in another letter case is opened")
            << "geo"
            << "geo.tst" << QStringList{"geo.tst"} << 1;
        QTest::newRow("existing empty test") << "pusty"
                                             << "pusty.TST" << QStringList{"pusty.TST"} << 0;
    }
    void acceptedNameBecomesTheFileName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        QFETCH(QStringList, files);
        QFETCH(int, questions);

        Editor e;
        if (!existing.isEmpty())
            e.folder.write(existing,
                           questions ? record(texts(QStringLiteral("było"), QStringLiteral("A"))) : "");
        e.enter();
        // A null typed value leaves the default name "nienazwany" in place.
        if (!typed.isNull())
            retype(e.f.nazwaplikuEdit, typed);
        e.click(e.f.AkceptujeNazweButon);

        QCOMPARE(e.fake.boxes.errors, QStringList());
        // The exact file list shows that no other file was created next to the accepted one.
        QCOMPARE(QDir(e.folder.path()).entryList(QDir::Files), files);
        QCOMPARE(e.f.nazwaplikuLabel->text(),
                 (typed.isNull() ? QStringLiteral("nienazwany") : typed) + ".TST");
        QCOMPARE(e.f.ListBoxZapis->count(), questions);
        QCOMPARE(e.f.Edit1->text(), questions ? QStringLiteral("było") : QString());
        QCOMPARE(e.index(), 0);
        QCOMPARE(e.f.numerpytania->text(), QStringLiteral("1"));
    }

    void previewsOfTheFirstQuestion_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("media");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QSize>("pictureSize"); // empty: the placeholder
        QTest::addColumn<bool>("grajShown");
        QTest::addColumn<QStringList>("mediaCalls");
        QTest::addColumn<int>("listed"); // a failed preview leaves the list unrebuilt

        const QStringList none;
        // The four calls of a media preview that opens: setFileName and open with the path,
        // setDisplay on Ekranzapis, then setDisplayRect.
        auto preview = [](const QString& path) {
            return QStringList{"setFileName " + path, "setDisplay Ekranzapis", "open " + path,
                               "setDisplayRect 0,0,160,120"};
        };
        const QString missing = QStringLiteral("The specified file was not found");
        QTest::newRow("neither") << "media"
                                 << ""
                                 << ""
                                 << "" << QSize() << false << none << 1;
        // Names of one character bring no preview at all, the same as empty names.
        QTest::newRow("one-character names count as none") << "media"
                                                           << "a"
                                                           << "b"
                                                           << "" << QSize() << false << none << 1;
        QTest::newRow("picture and media") << "media"
                                           << "mapa.bmp"
                                           << "hymn.mid"
                                           << "" << QSize(7, 5) << true << preview("media/hymn.mid") << 1;
        QTest::newRow("picture named in another letter case") << "media"
                                                              << "MAPA.BMP"
                                                              << ""
                                                              << "" << QSize(7, 5) << false << none << 1;
        // With an empty folder the path is still built with "/", so it begins with "/".
        QTest::newRow("empty folder: the media path begins with /")
            << ""
            << ""
            << "a.wav"
            << "" << QSize() << true << preview("/a.wav") << 1;
        QTest::newRow("empty folder: the picture path begins with /")
            << ""
            << "brak.bmp"
            << ""
            << "Cannot open file /brak.bmp" << QSize() << false << none << 0;
        // A picture that cannot be opened shows its error and stops the preview before the media.
        // The list is then not rebuilt (listed 0).
        QTest::newRow("missing picture stops before the media")
            << "media"
            << "brak.jpg"
            << "hymn.mid"
            << "Cannot open file media/brak.jpg" << QSize() << false << none << 0;
        QTest::newRow("picture of an unknown type")
            << "media"
            << "rys.gif"
            << ""
            << "Unknown picture file extension (.gif)" << QSize() << false << none << 0;
        // A media file that fails to open gives the same calls without the last setDisplayRect;
        // graj is still shown.
        QStringList failedOpen = preview("media/zly.avi");
        failedOpen.removeLast();
        QTest::newRow("media that cannot be opened")
            << "media"
            << ""
            << "zly.avi" << missing << QSize() << true << failedOpen << 0;
    }
    void previewsOfTheFirstQuestion()
    {
        QFETCH(QString, folder);
        QFETCH(QString, picture);
        QFETCH(QString, media);
        QFETCH(QString, error);
        QFETCH(QSize, pictureSize);
        QFETCH(bool, grajShown);
        QFETCH(QStringList, mediaCalls);
        QFETCH(int, listed);

        Editor e;
        writePicture(e.folder.filePath(QStringLiteral("media/mapa.bmp")), QSize(7, 5));
        // The fake player refuses this one path, which the "media that cannot be opened" row uses.
        e.fake.media.unopenable.insert(QStringLiteral("media/zly.avi"));
        e.folder.write(QStringLiteral("p.TST"), record(texts(QStringLiteral("z obrazkiem"),
                                                             QStringLiteral("A"), folder, picture, media)));
        e.enter();
        // Cleared after enter, whose own "close" call would otherwise be compared too.
        e.fake.media.calls.clear();
        retype(e.f.nazwaplikuEdit, QStringLiteral("p"));
        e.click(e.f.AkceptujeNazweButon);

        QCOMPARE(e.fake.boxes.errors, error.isEmpty() ? QStringList() : QStringList{error});
        // The texts are shown even when the preview then fails.
        QCOMPARE(e.f.Edit1->text(), QStringLiteral("z obrazkiem")); // the texts come first
        if (pictureSize.isEmpty())
            QCOMPARE(e.f.fotozapis->picture(), e.f.placeholderPicture());
        else
            QCOMPARE(e.f.fotozapis->picture().size(), pictureSize);
        QCOMPARE(!e.f.graj->isHidden(), grajShown);
        QCOMPARE(e.fake.media.calls, mediaCalls);
        QCOMPARE(e.f.ListBoxZapis->count(), listed);
        QCOMPARE(e.index(), 0);
    }

    // When the preview of the next record fails, its texts and index are taken, but the label
    // keeps 1 and no row is selected.
    void failedPreviewOnNextKeepsNumberAndSelection()
    {
        Editor e;
        e.folder.write(QStringLiteral("n.TST"),
                       record(texts(QStringLiteral("dobre"), QStringLiteral("A"))) +
                           record(texts(QStringLiteral("złe"), QStringLiteral("B"), QStringLiteral("m"),
                                        QStringLiteral("brak.jpg"))));
        e.accept(QStringLiteral("n"));
        e.click(e.f.Next);
        QCOMPARE(e.fake.boxes.errors, QStringList({QStringLiteral("Cannot open file m/brak.jpg")}));
        QCOMPARE(e.f.Edit1->text(), QStringLiteral("złe"));
        QCOMPARE(e.index(), 1);
        QCOMPARE(e.f.numerpytania->text(), QStringLiteral("1"));
        QCOMPARE(e.selectedRow(), -1);
    }

    void multimediaOption()
    {
        Editor e;
        QWidget* fields[] = {e.f.ilustracjaEdit, e.f.folderEdit, e.f.mediaEdit,
                             e.f.Label13,        e.f.Label14,    e.f.Label15};
        // True when every multimedia field's visibility is expected, that is when each isHidden()
        // differs from expected.
        auto fieldsShown = [&](bool expected) {
            return std::all_of(std::begin(fields), std::end(fields),
                               [&](QWidget* w) { return w->isHidden() != expected; });
        };
        e.folder.write(QStringLiteral("mm.TST"),
                       record(texts(QStringLiteral("z dźwiękiem"), QStringLiteral("A"), QStringLiteral("m"),
                                    {}, QStringLiteral("glos.wav"))) +
                           record(texts(QStringLiteral("cicho"), QStringLiteral("B"))));

        // Option off: the fields stay hidden, but graj follows the question's media.
        e.accept(QStringLiteral("mm"));
        QVERIFY(fieldsShown(false));
        QVERIFY(!e.f.graj->isHidden());
        QCOMPARE(e.f.mediaEdit->text(), QStringLiteral("glos.wav"));
        e.click(e.f.Next);
        QVERIFY(e.f.graj->isHidden());

        // Option on: graj shows also for a question without media and plays what the
        // player holds.
        e.toggleMultimedia();
        QVERIFY(e.f.testmultimedialny1->isChecked());
        QVERIFY(fieldsShown(true));
        QVERIFY(!e.f.graj->isHidden());
        e.fake.media.calls.clear();
        // graj opens folder/media, "m/glos.wav", for the player and plays it.
        e.click(e.f.graj);
        QCOMPARE(e.fake.media.calls,
                 QStringList({QStringLiteral("open m/glos.wav"), QStringLiteral("play")}));

        // Option off: the panel stays.
        e.toggleMultimedia();
        QVERIFY(!e.f.testmultimedialny1->isChecked());
        QVERIFY(fieldsShown(false));
        QVERIFY(e.f.graj->isHidden());
        QVERIFY(!e.f.Ekranzapis->isHidden());
        QCOMPARE(e.fake.boxes.errors, QStringList());
    }

    // The option also works on the menu page, and turning it off leaves the panel shown.
    void multimediaOptionOnAnyPage()
    {
        Editor e;
        e.toggleMultimedia();
        QVERIFY(!e.f.Ekranzapis->isHidden());
        QVERIFY(!e.f.graj->isHidden());
        e.toggleMultimedia();
        QVERIFY(e.f.graj->isHidden());
        QVERIFY(!e.f.Ekranzapis->isHidden()); // turning the option off leaves the panel
        // The third toggle turns the option on again before the editor is entered.
        e.toggleMultimedia();

        // Entering hides the panel but not graj; with no file held, playing fails.
        e.enter();
        QVERIFY(e.f.Ekranzapis->isHidden());
        e.fake.media.calls.clear();
        e.click(e.f.graj);
        QCOMPARE(e.fake.boxes.errors, QStringList({e.fake.media.openError}));
        // The player holds no file, so open gets an empty path and the fake's openError becomes
        // the error box.
        QCOMPARE(e.fake.media.calls, QStringList({QStringLiteral("open ")}));
    }

    void acceptFailsToOpen_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("name"); // relative to the scratch mount
        QTest::addColumn<QString>("error");
        QTest::newRow("read-only test") << true << true << "t"
                                        << "File access denied";
        QTest::newRow("new test on a read-only medium") << false << true << "t"
                                                        << "File access denied";
        QTest::newRow("folder that does not exist") << false << false << "brak/t"
                                                    << "Invalid filename";
    }
    void acceptFailsToOpen()
    {
        QFETCH(bool, existing);
        QFETCH(bool, readOnly);
        QFETCH(QString, name);
        QFETCH(QString, error);

        // A scratch file system whose read-only state the test can set. The test is skipped when
        // there is none.
        quizztest::ScratchMount mount;
        if (!mount.usable())
            QSKIP("no scratch file system");
        if (existing) {
            QFile file(mount.filePath(QStringLiteral("t.TST")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(record(texts(QStringLiteral("tylko do odczytu"), QStringLiteral("A"))));
        }
        mount.setReadOnly(readOnly);

        Editor e;
        e.accept(mount.filePath(name));
        // The failed open shows its error, but the page still shows the editing controls with
        // label 1 and an empty list.
        QCOMPARE(e.fake.boxes.errors, QStringList({error}));
        QVERIFY(!e.f.TestFile.isOpen());
        QCOMPARE(e.f.nazwaplikuLabel->text(), mount.filePath(name) + ".TST");
        QCOMPARE(e.f.numerpytania->text(), QStringLiteral("1"));
        QVERIFY(!e.f.Save->isHidden());
        QCOMPARE(e.f.ListBoxZapis->count(), 0);

        // Every editing button then fails at its first step; the finish does not claim success.
        const QString notOpen = QStringLiteral("I/O error 103");
        // A correct answer is typed so that Save gets past the correct-answer check and reaches
        // the file.
        type(e.f.combo->lineEdit(), QStringLiteral("A"));
        // Each button, finish included, shows only "I/O error 103" and no information box, and the
        // page stays on the editor.
        for (QPushButton* button : {e.f.Save, e.f.Next, e.f.Previous, e.f.New, e.f.zakonczzapis}) {
            e.fake.boxes.clear();
            e.click(button);
            QCOMPARE(e.fake.boxes.errors, QStringList({notOpen}));
            QCOMPARE(e.fake.boxes.informations, QStringList());
        }
        QCOMPARE(e.f.Notebook1->currentIndex(), int(TForm1::PageEditor));
    }

    void fileEndingInAPartialRecord_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("question");
        // Row "one record and a piece": 970 bytes list the one whole record and leave the index at
        // 1, where the piece begins.
        QTest::newRow("one record and a piece") << 670 + 300 << 1 << 1 << "całe";
        QTest::newRow("shorter than a record") << 300 << 0 << 0 << "";
    }
    void fileEndingInAPartialRecord()
    {
        QFETCH(int, size);
        QFETCH(int, listed);
        QFETCH(int, index);
        QFETCH(QString, question);

        Editor e;
        const QByteArray whole = record(texts(QStringLiteral("całe"), QStringLiteral("A")));
        // (whole + whole).left(size) keeps one record and 300 bytes of a second for 970, or just a
        // 300-byte piece for 300.
        const QByteArray original = (whole + whole).left(size);
        e.folder.write(QStringLiteral("r.TST"), original);
        e.accept(QStringLiteral("r"));
        QCOMPARE(e.fake.boxes.errors, QStringList({QStringLiteral("Read beyond end of file")}));
        QCOMPARE(e.f.ListBoxZapis->count(), listed);
        QCOMPARE(e.index(), index);
        QCOMPARE(e.f.Edit1->text(), question);

        // A save writes a whole record where the piece began.
        e.fake.boxes.clear();
        retype(e.f.Edit1, QStringLiteral("naprawione"));
        retype(e.f.combo->lineEdit(), QStringLiteral("B"));
        e.click(e.f.Save);
        QCOMPARE(e.fake.boxes.errors, QStringList());
        const QByteArray file = e.folder.read(QStringLiteral("r.TST"));
        // The save writes a whole record at the index, over the piece: 970 bytes become 1340, and
        // 300 become 670.
        QCOMPARE(file.size(), (index + 1) * 670);
        QCOMPARE(file.left(index * 670), original.left(index * 670));
        QCOMPARE(fieldOf(file, index, Question), QStringLiteral("naprawione"));
        QCOMPARE(e.f.ListBoxZapis->count(), index + 1);
    }

    void fieldLimits_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("kept");
        // The record fields keep their layout maximum (200, 100, 20); the file name and the combo
        // keep all 260 characters typed.
        QTest::newRow("question") << "Edit1" << 200;
        QTest::newRow("answer D") << "Edit5" << 100;
        QTest::newRow("picture") << "ilustracjaEdit" << 20;
        QTest::newRow("media") << "mediaEdit" << 20;
        QTest::newRow("folder") << "folderEdit" << 20;
        QTest::newRow("file name: no limit") << "nazwaplikuEdit" << 260;
        QTest::newRow("combo: no limit") << "combo" << 260;
    }
    void fieldLimits()
    {
        QFETCH(QString, control);
        QFETCH(int, kept);
        Editor e;
        QWidget* widget = e.f.findChild<QWidget*>(control);
        QVERIFY(widget);
        auto* field = qobject_cast<QLineEdit*>(widget);
        // For the combo the limit applies to its line edit, which gets the typed keys.
        if (auto* box = qobject_cast<QComboBox*>(widget))
            field = box->lineEdit();
        QVERIFY(field);
        field->clear();
        QTest::keyClicks(field, QString(260, QLatin1Char('x')));
        QCOMPARE(field->text().size(), kept);
    }

    void tabOrder()
    {
        Editor e;
        e.accept(QStringLiteral("tab"));
        e.toggleMultimedia();
        // The window must be active for focus and Tab to move between controls.
        e.f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.f));
        e.f.Edit1->setFocus();
        // Hidden controls and the panel are passed over.
        const QStringList expected = {"Edit1",        "Edit2", "Edit3",          "Edit4",     "Edit5",
                                      "ListBoxZapis", "New",   "Next",           "Previous",  "Save",
                                      "zakonczzapis", "combo", "ilustracjaEdit", "mediaEdit", "graj",
                                      "folderEdit",   "Edit1"};
        QStringList visited;
        for (int i = 0; i < expected.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            // Focus inside the combo is on its line edit, which is counted as the combo.
            if (focus->parentWidget() == e.f.combo)
                focus = e.f.combo;
            visited << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(visited, expected);
    }

    void writtenInTheEditorThenTakenInTheRunner()
    {
        Editor e;
        // The editor is entered through the link this time, not through the menu action.
        e.click(e.f.Label2); // "zapis tekstu"
        retype(e.f.nazwaplikuEdit, QStringLiteral("runda"));
        e.click(e.f.AkceptujeNazweButon);

        struct Question
        {
            QString text;
            QString correct;
        };
        const Question questions[] = {{QStringLiteral("Stolica Polski?"), QStringLiteral("B")},
                                      {QStringLiteral("Najdłuższa rzeka?"), QStringLiteral("C")},
                                      {QStringLiteral("Ile nóg ma pająk?"), QStringLiteral("A")}};
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                e.click(e.f.New);
            type(e.f.Edit1, questions[i].text);
            for (QLineEdit* answer : {e.f.Edit2, e.f.Edit3, e.f.Edit4, e.f.Edit5})
                type(answer, QStringLiteral("odpowiedź ").append(answer->objectName()));
            type(e.f.combo->lineEdit(), questions[i].correct);
            // The third question is not saved here; the finish writes it as it stands.
            if (i < 2) // the last one is written by the finish
                e.click(e.f.Save);
        }
        e.click(e.f.zakonczzapis);
        QCOMPARE(e.fake.boxes.errors, QStringList());
        QCOMPARE(e.fake.boxes.informations, QStringList({Saved}));

        // Taken: two of three answered correctly.
        e.click(e.f.Label3); // "czytaj test"
        // The runner's file list must hold the new test exactly once, and a click on it starts the
        // test.
        const auto found = e.f.FileListBox1->findItems(QStringLiteral("runda.TST"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(e.f.FileListBox1->viewport(), Qt::LeftButton, {},
                          e.f.FileListBox1->visualItemRect(found.first()).center());
        QCOMPARE(e.f.PytLabel->text(), questions[0].text);

        // The name prompt is the report dialog. After it closes, the main form is enabled again.
        TRaport& raport = e.app.raport();
        QVERIFY(QTest::qWaitForWindowExposed(&raport));
        QTest::keyClicks(raport.imieEdit, QStringLiteral("Ola"));
        e.click(raport.Zamknij);
        QVERIFY(e.f.isEnabled());

        // Answers B, A, A against the correct B, C, A, which gives two of three.
        for (QToolButton* chosen : {e.f.B, e.f.A, e.f.A}) {
            e.click(chosen);
            e.click(e.f.nastepne);
        }
        QCOMPARE(e.fake.boxes.errors, QStringList());
        // The result text keeps the program's own spacing, with two blanks before the count.
        QCOMPARE(raport.wynik->text(),
                 QStringLiteral("Ola w tescie: \"runda\" odpowiedziałes prawidłowo na  2 z 3 pytań"));
    }
};

QUIZZARIUM_TEST_MAIN(TestEditor)
#include "test_editor.moc"
