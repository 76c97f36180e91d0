// The test runner: the test list on page "menu" and page "test" of the main window.

#include "app/Unit1.h"

#include "app/Accessibility.h"
#include "platform/Files.h"
#include "platform/Hints.h"
#include "platform/Pictures.h"
#include "runner/Unit2.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

const QColor BackgroundColour(226, 225, 194);
const QColor MarkedCaptionColour(0, 128, 0);
const QColor CaptionColour(Qt::black);

// A file name shorter than this means the question has no picture or no media.
constexpr int MinimumFileNameLength = 2;

QFont runnerFont(int pointSize)
{
    QFont font(QStringLiteral("MS Sans Serif"), pointSize);
    font.setBold(true);
    return font;
}

// Entries of the test list are 16 pixels high, whatever the font asks for.
class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};

// A transparent, word-wrapped label centred vertically: the question and the answers.
QLabel* textLabel(const char* name, const QRect& place, QWidget* page)
{
    auto* label = new QLabel(page);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(runnerFont(10));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(place);
    return label;
}

// A label that takes the size of its text, wherever it stands.
QLabel* autoSizeLabel(const char* name, const QString& text, QPoint at, QWidget* page)
{
    auto* label = new QLabel(text, page);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(runnerFont(10));
    label->move(at);
    label->adjustSize();
    return label;
}

void setAutoSizeText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

void setCaption(QToolButton* button, const QString& caption, const QColor& colour)
{
    button->setText(caption);
    QPalette pal = button->palette();
    pal.setColor(QPalette::ButtonText, colour);
    button->setPalette(pal);
    // The button's name is its letter: a listener learns nothing from "X".
    const QString letter = button->objectName();
    button->setAccessibleName(a11y::answerButtonName(letter.front(), caption != letter));
}

// Hands the main window's keys to the runner before the control with the focus sees them:
// Space on a focused button means "next question" on page "test", not a click on that button.
class RunnerKeys : public QObject
{
public:
    explicit RunnerKeys(TForm1* form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        return m_form->runnerKeyPress(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event));
    }

private:
    TForm1* m_form;
};

QIcon speakerIcon(const QStyle* style)
{
    // The program's own small speaker when the artwork has one; else the style's.
    const QString artwork = QStringLiteral(":/artwork/glos.png");
    if (QFile::exists(artwork))
        return QIcon(artwork);
    return style->standardIcon(QStyle::SP_MediaVolume);
}

} // namespace

void TForm1::createRunnerPage(QWidget* page)
{
    QWidget* menuPage = Notebook1->widget(PageMenu);
    FileListBox1 = new platform::TFileListBox(QStringLiteral("*TST"), menuPage);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setGeometry(0, 0, 654, 426);
    FileListBox1->setItemDelegate(new FixedHeightDelegate(16, FileListBox1));
    FileListBox1->setUniformItemSizes(true);
    FileListBox1->setIconSize(QSize(16, 16));
    {
        QPalette pal = FileListBox1->palette();
        pal.setColor(QPalette::Base, BackgroundColour);
        FileListBox1->setPalette(pal);
    }
    FileListBox1->hide();

    const auto shape = [page](const char* name, const QRect& place) {
        auto* s = new platform::TShape(page);
        s->setObjectName(QString::fromLatin1(name));
        s->setGeometry(place);
        return s;
    };
    Shapepytanie = shape("Shapepytanie", {81, 120, 569, 53});
    Shapeodp1 = shape("Shapeodp1", {80, 176, 505, 53});
    Shapeodp2 = shape("Shapeodp2", {81, 232, 505, 53});
    Shapeodp3 = shape("Shapeodp3", {80, 288, 505, 53});
    Shapeodp4 = shape("Shapeodp4", {80, 344, 505, 53});

    PytLabel = textLabel("PytLabel", {89, 114, 553, 65}, page);
    AodpLabel = textLabel("AodpLabel", {88, 174, 489, 55}, page);
    BodpLabel = textLabel("BodpLabel", {87, 228, 489, 61}, page);
    CodpLabel = textLabel("CodpLabel", {88, 280, 489, 65}, page);
    DodpLabel = textLabel("DodpLabel", {87, 345, 493, 48}, page);

    PytLabelPyt = autoSizeLabel("PytLabelPyt", QStringLiteral("Pytanie"), {4, 132}, page);
    PytNumer = autoSizeLabel("PytNumer", QStringLiteral("  "), {64, 132}, page);

    const auto answerButton = [page](const char* letter, QPoint at) {
        auto* button = new QToolButton(page);
        button->setObjectName(QString::fromLatin1(letter));
        button->setAutoRaise(true);
        button->setFont(runnerFont(14));
        button->setCursor(Qt::PointingHandCursor);
        button->setGeometry(QRect(at, QSize(41, 41)));
        setCaption(button, QString::fromLatin1(letter), CaptionColour);
        platform::setHint(button, QStringLiteral("wybór odpowiedzi ") + QString::fromLatin1(letter));
        return button;
    };
    A = answerButton("A", {16, 183});
    B = answerButton("B", {16, 239});
    C = answerButton("C", {16, 296});
    D = answerButton("D", {16, 350});

    Label11 = autoSizeLabel("Label11", QStringLiteral("Prawidłowych odpowiedzi:"), {53, 402}, page);
    LicznikLabel = autoSizeLabel("LicznikLabel", QString(), {245, 402}, page);

    foto = new platform::TImage(page);
    foto->setObjectName(QStringLiteral("foto"));
    foto->setGeometry(88, -2, 160, 120);
    foto->setPicture(placeholderPicture());

    glos = new QPushButton(page);
    glos->setObjectName(QStringLiteral("glos"));
    glos->setGeometry(272, 88, 41, 22);
    glos->setIcon(speakerIcon(glos->style()));
    platform::setHint(glos, QStringLiteral("odtwarza pliki medialne"));
    glos->hide();

    Ekran = new QFrame(page);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setFrameShape(QFrame::NoFrame);
    Ekran->setGeometry(320, 0, 180, 120);
    Ekran->setAutoFillBackground(true);
    {
        QPalette pal = Ekran->palette();
        pal.setColor(QPalette::Window, BackgroundColour);
        Ekran->setPalette(pal);
    }

    nastepne = new QPushButton(QStringLiteral("Następne pytanie"), page);
    nastepne->setObjectName(QStringLiteral("nastepne"));
    nastepne->setGeometry(542, 398, 107, 28);
    nastepne->hide();

    prawOdp = new QLineEdit(page);
    prawOdp->setObjectName(QStringLiteral("prawOdp"));
    prawOdp->setReadOnly(true);
    prawOdp->setMaxLength(1);
    prawOdp->setGeometry(24, 392, 25, 28);
    prawOdp->hide();
}

void TForm1::connectRunner()
{
    // "czytaj test" and the menu entry are connected with the rest of the frame.
    onEvent(FileListBox1, &platform::TFileListBox::Click, &TForm1::FileListBox1Click);
    onEvent(A, &QToolButton::clicked, &TForm1::AClick);
    onEvent(B, &QToolButton::clicked, &TForm1::BClick);
    onEvent(C, &QToolButton::clicked, &TForm1::CClick);
    onEvent(D, &QToolButton::clicked, &TForm1::DClick);
    onEvent(nastepne, &QPushButton::clicked, &TForm1::nastepneClick);
    onEvent(glos, &QPushButton::clicked, &TForm1::glosClick);
    qApp->installEventFilter(new RunnerKeys(this));
}

bool TForm1::runnerKeyPress(const QWidget* receiver, const QKeyEvent& key)
{
    // Only page "test" has keys; what is typed into the other windows (the name prompt) or
    // on the other pages is theirs, and so is the menu bar's own keyboard use.
    if (receiver->window() != this || Notebook1->currentIndex() != PageTest ||
        qobject_cast<const QMenuBar*>(receiver))
        return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QAbstractButton* button = nullptr;
    switch (key.key()) {
    case Qt::Key_A:
    case Qt::Key_1:
        button = A;
        break;
    case Qt::Key_B:
    case Qt::Key_2:
        button = B;
        break;
    case Qt::Key_C:
    case Qt::Key_3:
        button = C;
        break;
    case Qt::Key_D:
    case Qt::Key_4:
        button = D;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Only while the button is offered; otherwise the key does nothing at all.
        button = nastepne->isHidden() ? nullptr : nastepne;
        break;
    default:
        return false;
    }
    // While the result dialog holds the window disabled, a key does what a click does: nothing.
    if (!isEnabled())
        return false;
    // A key held down is one press, as a button held down is one click.
    if (button && !key.isAutoRepeat())
        button->click();
    return true;
}

void TForm1::Label3Click()
{
    MPlayer.close();
    showPage(PageMenu);
    CorrectCount = 0;
    setAutoSizeText(LicznikLabel, QStringLiteral("0"));
    setHeaderName(QString());
    Label2->setEnabled(true);
    Label3->setEnabled(false);
    FileListBox1->Update();
    FileListBox1->show();
    if (FileListBox2)
        FileListBox2->hide();
}

void TForm1::otwrz1Click()
{
    MPlayer.close();
    showPage(PageMenu);
    CorrectCount = 0;
    setAutoSizeText(LicznikLabel, QStringLiteral("0"));
    Label3->setEnabled(false);
    Label2->setEnabled(true);
    // The list as last read; read only when it has never been filled.
    if (!FileListBox1->isFilled())
        FileListBox1->Update();
    FileListBox1->show();
    if (FileListBox2)
        FileListBox2->hide();
}

void TForm1::FileListBox1Click()
{
    setHeaderName(FileListBox1->fileName());
    ShowTestName();
    FileListBox1->hide();
    showPage(PageTest);
    OpenChosenTest();
    if (Raport)
        Raport->ShowNamePrompt();
    setEnabled(false);
}

void TForm1::ShowTestName()
{
    const QString fullName = nazwaplikuLabel->text();
    if (fullName.isEmpty())
        return;
    // Positions counted from 1, and 1 when the character is missing.
    const auto position = [&fullName](QChar c) {
        const qsizetype i = fullName.lastIndexOf(c);
        return i < 0 ? qsizetype(1) : i + 1;
    };
    const qsizetype s = position(QLatin1Char('/'));
    const qsizetype d = position(QLatin1Char('.'));
    const qsizetype length = d - s - 1;
    setHeaderName(length > 0 ? fullName.mid(s, length) : QString());
}

void TForm1::OpenChosenTest()
{
    ClearQuestionLabels();
    TestFile.RecordIndex = 0;
    const QString fileName = nazwaplikuLabel->text() + QStringLiteral(".TST");
    TestFile.BindName(fileName);
    if (!platform::fileExists(fileName)) {
        services().boxes.information(QStringLiteral("Test nie istnieje"));
        return;
    }
    // The runner only reads: a test on a read-only medium can still be taken.
    TestFile.OpenExisting(TTestFile::Access::ReadWriteOrReadOnly);
    if (TestFile.AtEnd())
        return;
    TestFile.ReadRecord();
    ShowQuestion();
    setAutoSizeText(PytNumer, QStringLiteral("1"));
}

void TForm1::ClearQuestionLabels()
{
    for (QLabel* label : {PytLabel, AodpLabel, BodpLabel, CodpLabel, DodpLabel})
        label->clear();
}

void TForm1::ShowQuestion()
{
    const TQuestionRecord& record = TestFile.RecordBuffer;
    PytLabel->setText(record.text(TQuestionRecord::Question));
    AodpLabel->setText(record.text(TQuestionRecord::AnswerA));
    BodpLabel->setText(record.text(TQuestionRecord::AnswerB));
    CodpLabel->setText(record.text(TQuestionRecord::AnswerC));
    DodpLabel->setText(record.text(TQuestionRecord::AnswerD));

    const QString folder = record.text(TQuestionRecord::MediaFolder);
    const QString picture = record.text(TQuestionRecord::PictureFile);
    const QString media = record.text(TQuestionRecord::MediaFile);
    prawOdp->setText(record.text(TQuestionRecord::CorrectAnswer));

    if (picture.size() >= MinimumFileNameLength)
        foto->setPicture(platform::LoadPicture(platform::resolvePath(folder + QLatin1Char('/') + picture)));
    else
        foto->setPicture(placeholderPicture());

    if (media.size() >= MinimumFileNameLength) {
        glos->show();
        MPlayer.setDisplay(Ekran);
        MPlayer.setFileName(platform::resolvePath(folder + QLatin1Char('/') + media));
        MPlayer.open();
        MPlayer.play();
    } else {
        glos->hide();
    }
}

void TForm1::AClick()
{
    chooseAnswer(A);
}

void TForm1::BClick()
{
    chooseAnswer(B);
}

void TForm1::CClick()
{
    chooseAnswer(C);
}

void TForm1::DClick()
{
    chooseAnswer(D);
}

void TForm1::chooseAnswer(QToolButton* button)
{
    // Letter case counts; once the correct button shows "X", no later click can score.
    if (button->text() == prawOdp->text())
        ++CorrectCount;
    nastepne->show();
    MarkCorrectAnswer();
}

void TForm1::MarkCorrectAnswer()
{
    setAutoSizeText(LicznikLabel, QString::number(CorrectCount));
    const QString correct = prawOdp->text();
    for (QToolButton* button : {A, B, C, D}) {
        if (button->objectName() == correct) {
            setCaption(button, QStringLiteral("X"), MarkedCaptionColour);
            return;
        }
    }
}

void TForm1::nastepneClick()
{
    Ekran->update();
    nastepne->hide();
    for (QToolButton* button : {A, B, C, D})
        setCaption(button, button->objectName(), CaptionColour);

    ++TestFile.RecordIndex;
    TestFile.GoToRecord(TestFile.RecordIndex);
    if (!TestFile.AtEnd()) {
        TestFile.ReadRecord();
        TestFile.GoToRecord(TestFile.RecordIndex);
        ShowQuestion();
        setAutoSizeText(PytNumer, QString::number(TestFile.RecordIndex + 1));
        return;
    }

    // Past the last question. The test file stays open.
    MPlayer.close();
    if (Raport)
        Raport->ShowResultMode();
    setEnabled(false);
    const QString name = Raport ? Raport->imieEdit->text() : QString();
    const QString ResultText = name + QStringLiteral(" w tescie: ") + QLatin1Char('"') +
                               nazwaplikuLabel->text() + QLatin1Char('"') + QLatin1Char(' ') +
                               QStringLiteral("odpowiedziałes prawidłowo na  ") + LicznikLabel->text() +
                               QStringLiteral(" z ") + PytNumer->text() + QStringLiteral(" pytań");
    if (Raport)
        Raport->wynik->setText(ResultText);
    showPage(PageMenu);
    Label3->setEnabled(true);
    setHeaderName(QString());
}

void TForm1::glosClick()
{
    MPlayer.play();
}
