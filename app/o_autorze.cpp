/*
 * Builds and places the About window: a top-level window with four labels at fixed positions and a
 * close button, whose handlers run through the guard built from the boxes service. The constructor
 * lays everything out once, sizing each label to its final font. The mail label opens its mailto
 * address through the shell service. On its first showing, showEvent makes the frame and client
 * area together take OuterSize and centres that on the window's screen. Later showings keep the
 * position.
 */
#include "app/o_autorze.h"

#include "app/BuildInfo.h"
#include "app/Unit1.h"
#include "platform/Controls.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// The size of the whole window, frame included; showEvent takes the frame margins off it to get
// the client size.
constexpr QSize OuterSize{287, 217};

QFont sansSerif(int pointSize, bool bold = false, bool underline = false)
{
    QFont font(QStringLiteral("MS Sans Serif"), pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// The label is a child of the window, which deletes it. It is placed absolutely and sized later by
// adjustSize.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QPoint& at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(at);
    return label;
}

} // namespace

// With CustomizeWindowHint, only the hints listed are shown: title, system menu and close button,
// so there is no minimise or maximise button. m_services is declared before m_guard, so it is set
// up first.
TAutor::TAutor(const platform::Services& services)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      m_services(services), m_guard(services.boxes)
{
    setObjectName(QStringLiteral("Autor"));
    setWindowTitle(QStringLiteral("autor"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/artwork/autor16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/artwork/autor32.png"), QSize(32, 32));
    setWindowIcon(icon);
    // Closing the box only hides it; the program ends through the main window alone.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(sansSerif(8));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TForm1::backgroundColor());
    setPalette(pal);
    setAutoFillBackground(true);
    // Before the frame is known this is the client size; the first showEvent corrects it.
    resize(OuterSize);

    Label1 = makeLabel(this, "Label1", QString::fromUtf8(buildinfo::AuthorName), QPoint(72, 32));
    Label1->setFont(sansSerif(10, true));

    Label2 = new platform::TLinkLabel(QString::fromUtf8(buildinfo::ContactAddress), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(sansSerif(8, false, true));
    Label2->move(80, 56);
    Label2->setCursor(Qt::PointingHandCursor);

    Label3 = makeLabel(this, "Label3", QStringLiteral("moduł HTMLite"), QPoint(96, 96));

    Label4 = makeLabel(this, "Label4", QString::fromUtf8(buildinfo::ViewerAuthor), QPoint(96, 112));
    Label4->setFont(sansSerif(8, true));

    // Sized after the fonts are set, so each label fits its text in the font it is drawn with.
    for (QLabel* label : {Label1, static_cast<QLabel*>(Label2), Label3, Label4})
        label->adjustSize();

    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(96, 160, 75, 25);
    // The labels take no focus: the button is first, and only, in the tab order.

    connect(Button1, &QPushButton::clicked, this, m_guard.wrap([this] { Button1Click(); }));
    connect(Label2, &platform::TLinkLabel::clicked, this, m_guard.wrap([this] { Label2Click(); }));
}

QString TAutor::mailAddress()
{
    return QStringLiteral("mailto:") + QString::fromUtf8(buildinfo::ContactAddress) +
           QStringLiteral("?subject=Quizzarium");
}

void TAutor::Button1Click()
{
    hide();
}

void TAutor::Label2Click()
{
    m_services.shell.open(mailAddress());
}

void TAutor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    // Centred on the screen the first time; later it comes back where it was left.
    m_placed = true;
    // screen() can be null before a native window exists; with no screen at all, nothing is
    // placed, and m_placed stays true, so no later show retries.
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return;
    // Without a native window the margins are zero and the client area takes the whole OuterSize.
    // With margins of 4, 23, 4, 4 it becomes 279×190.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize inner = OuterSize.shrunkBy(frame);
    resize(inner);
    // move() on a top-level widget positions its frame, so the frame-inclusive rectangle is
    // centred. On a 1920×1080 screen the centre is (959, 539), giving a top left of (816, 431).
    QRect outer(QPoint(), OuterSize);
    outer.moveCenter(where->geometry().center());
    move(outer.topLeft());
}
