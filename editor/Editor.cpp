// Page "zapistestu": the test editor. It creates or opens a test by the name the author
// types and edits it one question at a time through the shared test file.

#include "app/Unit1.h"

#include "editor/ListBox.h"
#include "platform/Files.h"
#include "platform/Hints.h"
#include "platform/Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>

#include <initializer_list>

namespace {

using Field = TQuestionRecord::Field;
using Widgets = std::initializer_list<QWidget*>;

// Fewer characters than this in a picture or media name means the question has none.
constexpr int MinimumNameLength = 2;

QFont fontOf(int pointSize, bool bold, bool underline = false)
{
    // Only what is set here overrides the window's font; the family is inherited.
    QFont font;
    if (pointSize > 0)
        font.setPointSize(pointSize);
    if (bold)
        font.setBold(true);
    if (underline)
        font.setUnderline(true);
    return font;
}

template<typename Control>
Control* place(Control* control, const char* name, int x, int y, int width = 0, int height = 0)
{
    control->setObjectName(QLatin1String(name));
    if (width > 0)
        control->setGeometry(x, y, width, height);
    else {
        control->adjustSize();
        control->move(x, y);
    }
    return control;
}

QLabel* label(QWidget* page, const char* name, const QString& caption, int x, int y)
{
    return place(new QLabel(caption, page), name, x, y);
}

QLineEdit* edit(QWidget* page, const char* name, int maxLength, const QString& hint, int x, int y, int width)
{
    auto* control = place(new QLineEdit(page), name, x, y, width, 21);
    if (maxLength > 0)
        control->setMaxLength(maxLength);
    platform::setHint(control, hint);
    return control;
}

QPushButton* button(QWidget* page, const char* name, const QString& caption, const QString& hint, int x,
                    int y, int width, int height)
{
    auto* control = place(new QPushButton(caption, page), name, x, y, width, height);
    platform::setHint(control, hint);
    return control;
}

void setTextColor(QWidget* control, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(role, color);
    control->setPalette(palette);
}

// The program sets both correct-answer controls at once, so they always agree; the combo's
// signals are blocked because comboChange answers the author only.
void showCorrectAnswer(QLineEdit* mirror, QComboBox* combo, const QString& text)
{
    mirror->setText(text);
    const QSignalBlocker blocker(combo);
    // The list part follows, so choosing by the arrow keys starts from the shown letter.
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
}

} // namespace

void TForm1::createEditorPage(QWidget* page)
{
    Label4 = label(
        page, "Label4",
        QStringLiteral("Wpisz nazwę pliku jaki chcesz utworzyc, jesli plik już istnieje możesz go edytowa"),
        8, 5);
    Label4->setFont(fontOf(8, false, true));
    Label4->adjustSize();
    setTextColor(Label4, QPalette::WindowText, Qt::red);

    nazwaplikuEdit = edit(page, "nazwaplikuEdit", 0, QString(), 48, 24, 193);
    AkceptujeNazweButon = button(page, "AkceptujeNazweButon", QStringLiteral("Akceptuję"),
                                 QStringLiteral("otwiera do edycji test pod wybraną nazwą"), 248, 22, 75, 25);

    fotozapis = place(new platform::TImage(page), "fotozapis", 103, 1, 160, 120);
    fotozapis->hide();

    // The video surface; its caption shows until a video covers it.
    auto* screen = place(new QLabel(QStringLiteral("Ekran"), page), "Ekranzapis", 280, 0, 160, 120);
    screen->setAlignment(Qt::AlignCenter);
    screen->setFrameShape(QFrame::NoFrame);
    screen->setAutoFillBackground(true);
    setTextColor(screen, QPalette::Window, Qt::white);
    screen->hide();
    Ekranzapis = screen;

    graj = button(page, "graj", QStringLiteral("odtwarzaj"),
                  QStringLiteral("odtwarza  istniejacy w folderze media plik dźwiękowy zapisany w tescie"),
                  329, 122, 57, 17);
    graj->hide();

    Label15 = label(page, "Label15", QStringLiteral("folder zawierający multimedia"), 512, 10);
    folderEdit = edit(page, "folderEdit", 20,
                      QStringLiteral("istniejący folder z zawierający pliki multimedialne"), 520, 24, 127);
    Label13 = label(page, "Label13", QStringLiteral("plik graficzny max 20 znaków"), 510, 53);
    ilustracjaEdit = edit(page, "ilustracjaEdit", 20,
                          QStringLiteral("pełna nazwa pliku graficznego wraz z rozszerzeniem (jpg,jpeg,bmp) "
                                         "znajdujacego się w folderze  max. 20 znaków"),
                          518, 66, 129);
    Label14 = label(page, "Label14", QStringLiteral("plik medialny max 20 znaków"), 512, 98);
    mediaEdit =
        edit(page, "mediaEdit", 20,
             QStringLiteral("pełna nazwa pliku wav, avi  lub mid wraz z rozszerzeniem znajdujacego sie w "
                            "folderze  max. 20 znaków"),
             520, 112, 129);
    for (QWidget* control : Widgets{Label15, folderEdit, Label13, ilustracjaEdit, Label14, mediaEdit})
        control->hide();

    Label10 = label(page, "Label10", QStringLiteral("pytanie"), 4, 121);
    Label10->setFont(fontOf(10, true));
    Label10->adjustSize();
    // Room for any question number: the label is not laid out again when its text changes.
    numerpytania = place(new QLabel(page), "numerpytania", 64, 122, 80, 16);
    numerpytania->setFont(fontOf(8, true));
    numerpytania->hide();

    Edit1 = edit(page, "Edit1", 200, QStringLiteral("pytanie - do 200 znaków"), 47, 141, 585);
    Edit1->setFont(fontOf(0, true));

    const char* letterNames[] = {"Label5", "Label6", "Label7", "Label8"};
    const char* editNames[] = {"Edit2", "Edit3", "Edit4", "Edit5"};
    const int rows[] = {172, 201, 234, 266};
    const int editRows[] = {172, 203, 234, 266};
    QLabel** letters[] = {&Label5, &Label6, &Label7, &Label8};
    QLineEdit** answers[] = {&Edit2, &Edit3, &Edit4, &Edit5};
    for (int i = 0; i < 4; ++i) {
        const QChar letter(u'A' + i);
        *letters[i] = label(page, letterNames[i], QString(letter), 16, rows[i]);
        (*letters[i])->setFont(fontOf(12, true));
        (*letters[i])->adjustSize();
        *answers[i] = edit(page, editNames[i], 100, QStringLiteral("odpowiedź %1 do 100 znaków").arg(letter),
                           48, editRows[i], 585);
        (*answers[i])->setFont(fontOf(0, true));
    }

    // Mirrors the combo's text; the save checks it. Never shown.
    odppoprawna = edit(page, "odppoprawna", 1, QString(), 48, 295, 25);
    odppoprawna->setReadOnly(true);
    odppoprawna->setFont(fontOf(0, true));
    odppoprawna->hide();

    Label9 = label(page, "Label9", QStringLiteral("odpowiedź"), 80, 298);
    Label9->setFont(fontOf(10, true));
    Label9->adjustSize();

    combo = place(new QComboBox(page), "combo", 168, 296, 41, 21);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    // The author's text stands as typed: no completion to an item, no item added on Enter.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    platform::setHint(combo, QStringLiteral("ustalenie prawidłowej odpowiedzi"));

    Save = button(page, "Save", QStringLiteral("Zapisz pytanie"),
                  QStringLiteral("zapisuje edytowany numer pytania wraz z pozostałymi informacjami"), 248,
                  294, 97, 26);
    setTextColor(Save, QPalette::ButtonText, Qt::red);
    New = button(
        page, "New", QStringLiteral("Nowe pytanie"),
        QStringLiteral("Uwaga ! dopisuje nowy pusty rekord (nowe pytanie) na końcu testu, który musi by "
                       "wypełniony "),
        464, 294, 89, 26);
    New->setFont(fontOf(0, true));

    ListBoxZapis = place(new editor::TListBox(page), "ListBoxZapis", 8, 328, 545, 81);
    platform::setHint(ListBoxZapis, QStringLiteral("umożliwia wybór istniejacego pytania do edycji"));

    Previous = button(page, "Previous", QStringLiteral("Poprzedni"),
                      QStringLiteral("przewija listę pytań w górę"), 560, 330, 75, 25);
    Next = button(page, "Next", QStringLiteral("Następny"), QStringLiteral("przewija listę pytań w dół"), 560,
                  367, 75, 25);
    zakonczzapis =
        button(page, "zakonczzapis", QStringLiteral("Zakończ"),
               QStringLiteral("kończy i zapisuje dokonane wszystkie zmiany w tescie"), 560, 401, 75, 25);
    for (QWidget* control : Widgets{Save, New, Previous, Next, zakonczzapis})
        control->hide();

    QWidget* const order[] = {Edit1,
                              Edit2,
                              Edit3,
                              Edit4,
                              Edit5,
                              odppoprawna,
                              ListBoxZapis,
                              nazwaplikuEdit,
                              AkceptujeNazweButon,
                              New,
                              Next,
                              Previous,
                              Save,
                              zakonczzapis,
                              combo,
                              ilustracjaEdit,
                              mediaEdit,
                              graj,
                              Ekranzapis,
                              folderEdit};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::connectEditor()
{
    onEvent(AkceptujeNazweButon, &QPushButton::clicked, &TForm1::AkceptujeNazweButonClick);
    onEvent(New, &QPushButton::clicked, &TForm1::NewClick);
    onEvent(Previous, &QPushButton::clicked, &TForm1::PreviousClick);
    onEvent(Next, &QPushButton::clicked, &TForm1::NextClick);
    onEvent(Save, &QPushButton::clicked, &TForm1::SaveClick);
    onEvent(zakonczzapis, &QPushButton::clicked, &TForm1::zakonczzapisClick);
    onEvent(graj, &QPushButton::clicked, &TForm1::grajClick);
    onEvent(ListBoxZapis, &editor::TListBox::Click, &TForm1::ListBoxZapisClick);
    // Typing and choosing an item both change the edit text; the program's own changes
    // are made with the combo's signals blocked (showCorrectAnswer).
    onEvent(combo, &QComboBox::editTextChanged, &TForm1::comboChange);
}

void TForm1::Label2Click()
{
    enterEditor();
}

void TForm1::nowy1Click()
{
    enterEditor();
}

// The test file is not touched here: a file an unfinished edit left open stays open until
// the next accepted name binds another.
void TForm1::enterEditor()
{
    MPlayer.close();
    showPage(PageEditor);
    setHeaderName(QString());
    nazwaplikuEdit->setText(QStringLiteral("nienazwany"));
    Label2->setVisible(true);
    Label3->setEnabled(true);
    Label4->show();
    numerpytania->setText(QString());
    nazwaplikuEdit->show();
    AkceptujeNazweButon->show();
    New->hide();
    Next->hide();
    Previous->hide();
    Save->hide();
    zakonczzapis->hide();
    Label2->setEnabled(false);
    ListBoxZapis->Clear();
    ClearEditorFields();
    fotozapis->hide();
    Ekranzapis->hide();
}

void TForm1::AkceptujeNazweButonClick()
{
    if (nazwaplikuEdit->text().isEmpty()) {
        services().boxes.information(QStringLiteral("Musisz nazwac plik"));
        return;
    }
    numerpytania->setText(QStringLiteral("1"));
    numerpytania->show();
    New->show();
    Next->show();
    Previous->show();
    Save->show();
    zakonczzapis->show();
    Label3->setEnabled(false);
    Ekranzapis->show();

    // Exactly as typed: a name that already has an extension, or names a folder, keeps it.
    const QString fileName = nazwaplikuEdit->text() + QStringLiteral(".TST");
    setHeaderName(fileName);

    AkceptujeNazweButon->hide();
    nazwaplikuEdit->hide();
    Label4->hide();
    fotozapis->setPicture(placeholderPicture());
    fotozapis->show();

    ClearEditorFields();
    TestFile.RecordIndex = 0;
    TestFile.BindName(fileName);
    if (platform::fileExists(fileName)) {
        TestFile.OpenExisting();
        if (!TestFile.AtEnd()) {
            TestFile.ReadRecord();
            ShowEditorRecord();
        }
    } else {
        TestFile.CreateEmpty();
    }
    RebuildQuestionList();
}

void TForm1::ClearEditorFields()
{
    // folderEdit keeps its text: a new question starts in the folder of the one before.
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, ilustracjaEdit, mediaEdit})
        field->clear();
    showCorrectAnswer(odppoprawna, combo, QString());
}

void TForm1::WriteEditorRecord()
{
    TQuestionRecord& record = TestFile.RecordBuffer;
    record.setText(Field::Question, Edit1->text());
    record.setText(Field::AnswerA, Edit2->text());
    record.setText(Field::AnswerB, Edit3->text());
    record.setText(Field::AnswerC, Edit4->text());
    record.setText(Field::AnswerD, Edit5->text());
    record.setText(Field::MediaFolder, folderEdit->text());
    record.setText(Field::PictureFile, ilustracjaEdit->text());
    record.setText(Field::MediaFile, mediaEdit->text());
    // The combo's text wins over its mirror.
    record.setText(Field::CorrectAnswer, odppoprawna->text());
    record.setText(Field::CorrectAnswer, combo->currentText());
    TestFile.GoToRecord(TestFile.RecordIndex);
    TestFile.WriteRecord();
}

void TForm1::ShowEditorRecord()
{
    const TQuestionRecord& record = TestFile.RecordBuffer;
    Edit1->setText(record.text(Field::Question));
    Edit2->setText(record.text(Field::AnswerA));
    Edit3->setText(record.text(Field::AnswerB));
    Edit4->setText(record.text(Field::AnswerC));
    Edit5->setText(record.text(Field::AnswerD));
    folderEdit->setText(record.text(Field::MediaFolder));
    ilustracjaEdit->setText(record.text(Field::PictureFile));
    mediaEdit->setText(record.text(Field::MediaFile));
    showCorrectAnswer(odppoprawna, combo, record.text(Field::CorrectAnswer));

    // An empty folder gives a path from the root, as the runner builds it too.
    const QString folder = folderEdit->text() + QLatin1Char('/');
    if (ilustracjaEdit->text().size() >= MinimumNameLength)
        fotozapis->setPicture(platform::LoadPicture(folder + ilustracjaEdit->text()));
    else
        fotozapis->setPicture(placeholderPicture());

    if (mediaEdit->text().size() >= MinimumNameLength) {
        graj->show();
        MPlayer.setFileName(folder + mediaEdit->text());
        MPlayer.setDisplay(Ekranzapis);
        MPlayer.open();
        MPlayer.setDisplayRect(QRect(0, 0, Ekranzapis->width(), Ekranzapis->height()));
    } else {
        graj->hide();
    }
}

// Walks the whole file through the shared buffer; afterwards it holds the last record.
void TForm1::RebuildQuestionList()
{
    const TTestFile::ReadAhead readAhead(TestFile);
    const std::int32_t remembered = TestFile.RecordIndex;
    TestFile.RecordIndex = 0;
    TestFile.GoToRecord(0);
    ListBoxZapis->Clear();
    // The list takes the questions in one go, as stored; it decodes only the entries it
    // draws. Whatever was read before a failing record is listed all the same.
    editor::QuestionTexts questions;
    const auto fillList = qScopeGuard([&] { ListBoxZapis->setQuestions(std::move(questions)); });
    while (!TestFile.AtEnd()) {
        TestFile.ReadRecord();
        questions.append(TestFile.RecordBuffer.storedBytes(Field::Question));
        ++TestFile.RecordIndex;
        TestFile.GoToRecord(TestFile.RecordIndex);
    }
    TestFile.RecordIndex = remembered;
    TestFile.GoToRecord(TestFile.RecordIndex);
}

void TForm1::GoToEditorRecord(std::int32_t n)
{
    TestFile.RecordIndex = n;
    TestFile.GoToRecord(n);
    TestFile.ReadRecord();
    TestFile.GoToRecord(n);
    ShowEditorRecord();
}

void TForm1::ListBoxZapisClick()
{
    GoToEditorRecord(ListBoxZapis->currentRow());
    numerpytania->setText(QString::number(TestFile.RecordIndex + 1));
}

void TForm1::PreviousClick()
{
    Ekranzapis->repaint();
    if (TestFile.RecordIndex - 1 < 0) {
        TestFile.RecordIndex = 0;
        TestFile.GoToRecord(0);
        services().boxes.information(QStringLiteral("Początek pliku"));
    } else {
        --TestFile.RecordIndex;
        TestFile.GoToRecord(TestFile.RecordIndex);
        TestFile.ReadRecord();
        TestFile.GoToRecord(TestFile.RecordIndex);
        ShowEditorRecord();
    }
    ListBoxZapis->selectItem(TestFile.RecordIndex);
    numerpytania->setText(QString::number(TestFile.RecordIndex + 1));
}

void TForm1::NextClick()
{
    Ekranzapis->repaint();
    ++TestFile.RecordIndex;
    TestFile.GoToRecord(TestFile.RecordIndex);
    if (TestFile.AtEnd()) {
        --TestFile.RecordIndex;
        TestFile.GoToRecord(TestFile.RecordIndex);
        services().boxes.information(QStringLiteral("Koniec pliku"));
    } else {
        TestFile.ReadRecord();
        TestFile.GoToRecord(TestFile.RecordIndex);
        ShowEditorRecord();
    }
    ListBoxZapis->selectItem(TestFile.RecordIndex);
    numerpytania->setText(QString::number(TestFile.RecordIndex + 1));
}

// Moves to the first position at or past the end; nothing is written until a save.
void TForm1::NewClick()
{
    TestFile.GoToRecord(TestFile.RecordIndex);
    while (!TestFile.AtEnd()) {
        ++TestFile.RecordIndex;
        TestFile.GoToRecord(TestFile.RecordIndex);
    }
    ClearEditorFields();
}

void TForm1::SaveClick()
{
    if (odppoprawna->text().isEmpty()) {
        services().boxes.information(QStringLiteral(
            "Nie podano prawidłowej odpowiedzi   Bez odpowiedzi pytanie nie zostanie zapisane"));
        return;
    }
    WriteEditorRecord();
    ShowEditorRecord();
    RebuildQuestionList();
}

// Writes the fields as they stand, without the correct-answer check.
void TForm1::zakonczzapisClick()
{
    WriteEditorRecord();
    TestFile.CloseFile();
    services().boxes.information(QStringLiteral("Test został zapisany pod wybraną nazwą"));
    Label3->setEnabled(true);
    Label2->setEnabled(true);
    showPage(PageMenu);
    setHeaderName(QString());
}

void TForm1::comboChange()
{
    odppoprawna->setText(combo->currentText());
}

// Plays whatever file the player holds, from the beginning; the display rectangle is left
// to the reopened file.
void TForm1::grajClick()
{
    MPlayer.open();
    MPlayer.play();
}

// Only visibility changes: the fields are shown, previewed and written either way.
void TForm1::testmultimedialny1Click()
{
    // The fields' visibility is the option's state: only this handler shows or hides them,
    // while a checkable menu entry has already flipped its own mark when this runs.
    const bool on = ilustracjaEdit->isHidden();
    testmultimedialny1->setChecked(on);
    for (QWidget* control : Widgets{ilustracjaEdit, folderEdit, graj, mediaEdit, Label13, Label14, Label15})
        control->setVisible(on);
    // Turning the option off leaves the panel as it was.
    if (on)
        Ekranzapis->show();
}
