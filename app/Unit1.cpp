/*
 * Builds and runs the main window's frame: header pictures and labels, four link labels, the
 * status line, a panel and the stacked pages, then the menu and the subsystem pages, whose widgets
 * go into pages made here. Every handler is connected through the handler guard. Each time the
 * program falls idle, the status line shows the hint of the menu entry or control under the
 * pointer, and tool tips are swallowed for the whole application. On its first show the window
 * moves to the work area's top-left corner, and its size is held within fixed outer limits
 * whenever the window manager reports a new frame.
 */
#include "app/Unit1.h"

#include "app/o_autorze.h"
#include "platform/Hints.h"
#include "platform/Pictures.h"
#include "platform/QuizError.h"
#include "runner/Unit2.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QWindow>

#include <algorithm>

namespace {

// Fixed pixel height of the status bar.
constexpr int StatusLineHeight = 20;
// Status tip of the two disabled report entries.
const QString NotWorkingHint = QStringLiteral("nieczynny");

// Builds a font of the given family and size with each style flag set explicitly.
QFont windowFont(const QString& family, int pointSize, bool bold = false, bool italic = false,
                 bool underline = false)
{
    QFont font(family, pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QFont sansSerif(int pointSize, bool bold = false, bool italic = false, bool underline = false)
{
    return windowFont(QStringLiteral("MS Sans Serif"), pointSize, bold, italic, underline);
}

// Changes only the WindowText role of a copy of the widget's palette, so its other colours stay as
// they were.
void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
}

// The frame's own pictures are built in; should one still fail to decode, the window comes up
// without it rather than not at all.
void loadInto(platform::TImage* image, const QString& path)
{
    // Only platform::QuizError is caught: the failure is logged as a warning, and setPicture is
    // never reached, so the image keeps whatever picture it had.
    try {
        image->setPicture(platform::LoadPicture(path));
    } catch (const platform::QuizError& e) {
        qWarning("%s", qPrintable(e.text()));
    }
}

} // namespace

// The frame must come first because the runner, editor and presentation pages fill pages that
// createFrame puts into Notebook1. Signals are connected only once every control exists, and
// FormCreate runs last so the status bar takes the window palette already set.
TForm1::TForm1(const platform::Services& services, QWidget* parent)
    : QMainWindow(parent), MPlayer(services.media), m_services(services), m_guard(services.boxes)
{
    createFrame();
    createMenu();
    createRunnerPage(Notebook1->widget(PageTest));
    createEditorPage(Notebook1->widget(PageEditor));
    createPresentationPage(Notebook1->widget(PagePresentation));
    connectFrame();
    connectRunner();
    connectEditor();
    connectPresentation();
    FormCreate();
}

TForm1::~TForm1()
{
    // Closes the media device while the window's members still exist.
    FormDestroy();
}

// Both are held in QPointer members, so a window that is deleted reads as null afterwards, which
// autor1Click checks for.
void TForm1::setWindows(TRaport* raport, TAutor* autor)
{
    Raport = raport;
    Autor = autor;
}

// Fixed colour shared by the window, the status bar and the lists on page "menu".
QColor TForm1::backgroundColor()
{
    return QColor(226, 225, 194);
}

// For example, a 1920x1040 work area grows to at least 780x600 and is then cut to 800x600, giving
// QRect(0,0,800,600); a 760x500 area gives 780x600. The height is always 600 because both limits
// share it.
QRect TForm1::alignedFrame(const QRect& workArea)
{
    const QSize size = workArea.size().expandedTo(MinimumOuterSize).boundedTo(MaximumOuterSize);
    return QRect(workArea.topLeft(), size);
}

void TForm1::createFrame()
{
    setWindowTitle(QStringLiteral("program testujacy wersja 1.02 beta"));
    setWindowIcon(QIcon(QStringLiteral(":/artwork/form1.png")));
    setFont(sansSerif(8));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, backgroundColor());
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    // Until the first show aligns the window, the client size is the outer maximum, because no
    // frame margins are known yet.
    setFixedSize(MaximumOuterSize);

    // The client area below the menu bar; the controls stand at their designed places in it.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1"));
    setCentralWidget(client);
    // Moves over the bare surface reach the window through the application's event filter.
    client->setMouseTracking(true);

    // Created in the designed order: a control made later lies in front.
    Image2 = new platform::TImage(client);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(680, 72, 129, 287);

    Image3 = new platform::TImage(client);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(-8, -48, 809, 127);

    Label1 = new QLabel(QStringLiteral("QUIZZARIUM"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 191, 42);
    Label1->setFont(windowFont(QStringLiteral("Arial Narrow"), 26, true, true));
    setTextColor(Label1, Qt::white);

    nazwaplikuLabel = new QLabel(QStringLiteral("***"), client);
    nazwaplikuLabel->setObjectName(QStringLiteral("nazwaplikuLabel"));
    // The header label is sized to its text; setHeaderName repeats adjustSize each time the text
    // changes.
    nazwaplikuLabel->move(48, 56);
    nazwaplikuLabel->setFont(sansSerif(12, true, true));
    setTextColor(nazwaplikuLabel, Qt::white);
    nazwaplikuLabel->adjustSize();

    // The link field is a reference to the member pointer, so the loop below assigns Label12,
    // Label3, Label2 and koniec directly.
    struct LinkDesign
    {
        platform::TLinkLabel*& link;
        const char* name;
        QString caption;
        QRect geometry;
        QString hint;
    };
    const LinkDesign links[] = {
        {Label12, "Label12", QStringLiteral("prezentacja"), QRect(696, 384, 82, 16),
         QStringLiteral("umozliwia wybór istniejacych prezentacji")},
        {Label3, "Label3", QStringLiteral("czytaj test"), QRect(698, 407, 70, 16),
         QStringLiteral("umozliwia wybór istniejacego testu")},
        {Label2, "Label2", QStringLiteral("zapis tekstu"), QRect(696, 432, 83, 16),
         QStringLiteral("zakłada nowy, lub umożliwia edytowanie istniejacego testu i jego zapis")},
        {koniec, "koniec", QStringLiteral("Koniec"), QRect(712, 464, 48, 16),
         QStringLiteral("kończy i zamyka program")},
    };
    // Mouse tracking lets a link emit mouseMoved without a button held down, and the hint set here
    // is what the status line later shows for that link.
    for (const LinkDesign& design : links) {
        design.link = new platform::TLinkLabel(design.caption, client);
        design.link->setObjectName(QString::fromLatin1(design.name));
        design.link->setFont(sansSerif(10, true, false, true));
        design.link->setGeometry(design.geometry);
        design.link->setMouseTracking(true);
        platform::setHint(design.link, design.hint);
    }
    // Only Label12 gets the pointing-hand cursor, and connectFrame gives it no mouse-move
    // colouring.
    Label12->setCursor(Qt::PointingHandCursor);

    // No size grip because the window is fixed. Background filling lets the Window colour that
    // FormCreate sets actually paint the bar.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(StatusLineHeight);
    StatusBar1->setFont(sansSerif(8, true));
    StatusBar1->setAutoFillBackground(true);
    setStatusBar(StatusBar1);

    // Made before Notebook1, so it lies behind it. Its rectangle (-9..681, 80..529) encloses the
    // notebook's (12..666, 91..517).
    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(-9, 80, 690, 449);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setAutoFillBackground(true);

    Notebook1 = new QStackedWidget(client);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(12, 91, 654, 426);
    Notebook1->setAutoFillBackground(true);
    // Page indexes follow this order and must match the Page enum: menu 0, test 1, zapistestu 2,
    // prezentacja 3.
    for (const char* caption : {"menu", "test", "zapistestu", "prezentacja"}) {
        auto* page = new QWidget(Notebook1);
        page->setObjectName(QString::fromLatin1(caption));
        Notebook1->addWidget(page);
    }
    // The lists shown over the picture of page "menu" share the window's colour.
    QWidget* menuPage = Notebook1->widget(PageMenu);
    // Child widgets of the page inherit this Base colour unless they set their own.
    QPalette listPalette = menuPage->palette();
    listPalette.setColor(QPalette::Base, backgroundColor());
    menuPage->setPalette(listPalette);

    Image1 = new platform::TImage(menuPage);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 654, 426);
    // The program starts on page "menu".
    Notebook1->setCurrentIndex(PageMenu);

    // Runs only after all three images exist.
    loadFramePictures();
}

void TForm1::loadFramePictures()
{
    loadInto(Image2, QStringLiteral(":/artwork/image2.jpg"));
    loadInto(Image3, QStringLiteral(":/artwork/image3.jpg"));
    loadInto(Image1, QStringLiteral(":/artwork/image1.jpg"));
}

// The report entries stay disabled and get no handlers. "pomoc" and "autor" are plain actions on
// the bar itself, with no menu behind them.
void TForm1::createMenu()
{
    QMenuBar* bar = menuBar();
    bar->setFont(sansSerif(8));

    pliki1 = bar->addMenu(QStringLiteral("pliki"));
    nowy1 =
        pliki1->addAction(QIcon(QStringLiteral(":/artwork/nowy1.png")), QStringLiteral("napisz nowy test"));
    otwrz1 = pliki1->addAction(QIcon(QStringLiteral(":/artwork/otwrz1.png")),
                               QStringLiteral("otwórz istniejący test"));

    raporty1 = bar->addMenu(QStringLiteral("raporty z testu"));
    poka1 = raporty1->addAction(QIcon(QStringLiteral(":/artwork/poka1.png")), QStringLiteral("pokaż"));
    drukuj1 = raporty1->addAction(QStringLiteral("drukuj"));
    for (QAction* idle : {poka1, drukuj1}) {
        idle->setEnabled(false);
        idle->setStatusTip(NotWorkingHint);
    }

    opcje = bar->addMenu(QStringLiteral("opcje"));
    pasek = opcje->addAction(QStringLiteral("prezentacja - pasek przewijania"));
    pasek->setCheckable(true);
    testmultimedialny1 = opcje->addAction(QStringLiteral("zapis testu -  multimedialny"));
    testmultimedialny1->setCheckable(true);

    pomoc1 = bar->addAction(QStringLiteral("pomoc"));
    autor1 = bar->addAction(QStringLiteral("autor"));

    for (QMenu* menu : {pliki1, raporty1, opcje}) {
        menu->setFont(sansSerif(8));
        menu->setToolTipsVisible(false);
    }
    pliki1->setObjectName(QStringLiteral("pliki1"));
    raporty1->setObjectName(QStringLiteral("raporty1"));
    opcje->setObjectName(QStringLiteral("opcje"));
}

// Each onEvent connection runs its handler through the handler guard. Label12 has a click handler
// but no mouse-move handler.
void TForm1::connectFrame()
{
    onEvent(Label12, &platform::TLinkLabel::clicked, &TForm1::Label12Click);
    onEvent(Label3, &platform::TLinkLabel::clicked, &TForm1::Label3Click);
    onEvent(Label2, &platform::TLinkLabel::clicked, &TForm1::Label2Click);
    onEvent(koniec, &platform::TLinkLabel::clicked, &TForm1::koniecClick);
    onEvent(Label3, &platform::TLinkLabel::mouseMoved, &TForm1::Label3MouseMove);
    onEvent(Label2, &platform::TLinkLabel::mouseMoved, &TForm1::Label2MouseMove);
    onEvent(koniec, &platform::TLinkLabel::mouseMoved, &TForm1::koniecMouseMove);

    onEvent(nowy1, &QAction::triggered, &TForm1::nowy1Click);
    onEvent(otwrz1, &QAction::triggered, &TForm1::otwrz1Click);
    onEvent(pasek, &QAction::triggered, &TForm1::pasekClick);
    onEvent(testmultimedialny1, &QAction::triggered, &TForm1::testmultimedialny1Click);
    onEvent(pomoc1, &QAction::triggered, &TForm1::pomoc1Click);
    onEvent(autor1, &QAction::triggered, &TForm1::autor1Click);

    // The status line follows the pointer each time the program falls idle.
    onEvent(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
            &TForm1::updateStatusLine);
    // Hints go to the status line only: no pop-up tips in any window of the program.
    qApp->installEventFilter(this);
}

// The status bar takes the window's background with white text, so it reads as part of the frame.
void TForm1::FormCreate()
{
    QPalette pal = StatusBar1->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Window));
    pal.setColor(QPalette::WindowText, Qt::white);
    StatusBar1->setPalette(pal);
}

void TForm1::FormDestroy()
{
    MPlayer.close();
}

// Reached from eventFilter when the pointer is over the bare client surface. It resets the three
// hover-coloured links, so a link hovered red stays red until the pointer crosses bare surface
// again.
void TForm1::FormMouseMove()
{
    for (platform::TLinkLabel* link : {Label2, Label3, koniec})
        link->setLinkColor(Qt::blue);
}

// The red shown on hover is undone only by FormMouseMove.
void TForm1::Label3MouseMove()
{
    Label3->setLinkColor(Qt::red);
}

void TForm1::Label2MouseMove()
{
    Label2->setLinkColor(Qt::red);
}

void TForm1::koniecMouseMove()
{
    koniec->setLinkColor(Qt::red);
}

void TForm1::koniecClick()
{
    // Like a quit request in the queue: what is already waiting is handled first.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// Autor is null before setWindows runs or after the box is deleted. Raising and activating also
// brings an already open box to the front.
void TForm1::autor1Click()
{
    if (!Autor)
        return;
    Autor->show();
    Autor->raise();
    Autor->activateWindow();
}

// The enum value is used directly as the stack index.
void TForm1::showPage(Page page)
{
    Notebook1->setCurrentIndex(page);
}

void TForm1::setHeaderName(const QString& name)
{
    nazwaplikuLabel->setText(name);
    nazwaplikuLabel->adjustSize();
}

// Image1 is the picture of page "menu", so its picture is handed out as the placeholder.
QImage TForm1::placeholderPicture() const
{
    return Image1->picture();
}

// childAt returns the deepest child at the point, so null means the client widget itself is under
// the pointer.
bool TForm1::isBareSurface(const QPoint& clientPos) const
{
    const QWidget* child = centralWidget()->childAt(clientPos);
    if (!child)
        return true;
    // A disabled link takes no mouse input: the surface shows through it.
    const auto* link = qobject_cast<const platform::TLinkLabel*>(child);
    // Any enabled link, and any other child, counts as covering the surface.
    return link && !link->isEnabled();
}

// The sources are tried in order: the active entry of an open popup menu, then the entry under the
// pointer, then the hint of the widget under the pointer. With none of them, the text is empty and
// the line is cleared.
void TForm1::updateStatusLine()
{
    QString text;
    const QPoint pointer = QCursor::pos();
    const QAction* entry = nullptr;
    if (const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget())) {
        entry = menu->activeAction();
        // A disabled entry under the pointer is highlighted too, though the menu may not say so.
        if (!entry)
            entry = menu->actionAt(menu->mapFromGlobal(pointer));
    }
    if (entry)
        text = entry->statusTip();
    else if (const QWidget* control = QApplication::widgetAt(pointer))
        text = platform::effectiveHint(control);
    // The message is written only when it changes, since this runs every time the event loop falls
    // idle.
    if (StatusBar1->currentMessage() != text)
        StatusBar1->showMessage(text);
}

void TForm1::alignToWorkArea()
{
    // If the window has no screen yet, the primary screen is used; with no screen at all, nothing
    // is done.
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return;
    const QRect frame = alignedFrame(where->availableGeometry());
    if (const QWindow* window = windowHandle())
        m_frameMargins = window->frameMargins();
    // For example, an 800x600 frame with margins of left 1, top 30, right 1 and bottom 1 gives a
    // fixed client size of 798x569. Before the window manager reports its frame the margins are
    // zero, and holdSizeLimits corrects the size later.
    setFixedSize(frame.size().shrunkBy(m_frameMargins));
    move(frame.topLeft());
}

void TForm1::holdSizeLimits()
{
    // The frame is fixed: the user cannot drag it, and whatever size is asked for is held
    // within the limits, counted with the frame.
    const QSize outer = size().grownBy(m_frameMargins);
    if (const QWindow* window = windowHandle())
        m_frameMargins = window->frameMargins();
    setFixedSize(outer.expandedTo(MinimumOuterSize).boundedTo(MaximumOuterSize).shrunkBy(m_frameMargins));
}

bool TForm1::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // The status line shows what updateStatusLine finds, not Qt's own status tips.
        return true;
    case QEvent::Show:
        // The window is aligned only on its first show; later shows keep wherever it is.
        if (!m_aligned) {
            m_aligned = true;
            alignToWorkArea();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The window manager reports its frame only once the window is up.
        if (const QWindow* window = windowHandle(); window && window->frameMargins() != m_frameMargins)
            holdSizeLimits();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

// Accepting hides the window, and the queued exit then ends the event loop.
void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    koniecClick();
}

// Installed on the application, so it sees the events of every object. Tool tips are swallowed
// everywhere, and only mouse moves on the client widget are checked against the bare surface.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    if (watched == centralWidget() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The event position is in client-widget coordinates, which isBareSurface expects.
        if (isBareSurface(move->position().toPoint()))
            m_guard.run(&TForm1::FormMouseMove, this);
    }
    return QMainWindow::eventFilter(watched, event);
}
