/*
 * Builds the result dialog and switches it between its two modes. The runner calls ShowNamePrompt
 * before a test and ShowResultMode after it, and disables the main window each time. Zamknij, or a
 * left click released on the name label, accepts a non-empty name. Zapisz appends the shown result
 * text to the report log. Both paths end in giveBackMainWindow, which enables the main window
 * again and hides the dialog. The buttons' handlers are connected through the handler guard, and
 * close requests from the window system are refused.
 */
#include "runner/Unit2.h"

#include "runner/ReportLog.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

const QColor BackgroundColour(226, 225, 194);

// The designed window is 319×209 with a sizeable frame and a caption; the window system adds
// its own frame around this client area.
constexpr QSize DesignedClientSize(311, 182);
// Used only to centre the framed window on the primary screen; the client area itself is sized
// with DesignedClientSize.
constexpr QSize DesignedOuterSize(319, 209);
// Also the source of the margins that resizeEvent keeps around wynik.
constexpr QRect WynikPlace(16, 40, 273, 97);

QFont dialogFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"), pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

// m_mainWindow is a QPointer, so it reads null if the main window is destroyed, and
// giveBackMainWindow checks for that.
TRaport::TRaport(QWidget* mainWindow, const platform::Services& services)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_mainWindow(mainWindow), m_services(services), m_guard(services.boxes)
{
    // No parent: a disabled main window would disable its child windows with it.
    setObjectName(QStringLiteral("Raport"));
    setWindowTitle(QStringLiteral("Raport z testu"));
    setFont(dialogFont(8, false));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BackgroundColour);
    setPalette(pal);
    resize(DesignedClientSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect outer(QPoint(), DesignedOuterSize);
        // Example: an available area of 1920×1040 at the origin has its centre at (959, 519),
        // which places the 319×209 outer rectangle with its top left at (800, 415).
        outer.moveCenter(screen->availableGeometry().center());
        move(outer.topLeft());
    }

    imieLabel = new QLabel(QStringLiteral("wpisz swoje imię"), this);
    imieLabel->setObjectName(QStringLiteral("imieLabel"));
    imieLabel->setFont(dialogFont(10, true));
    imieLabel->setGeometry(88, 16, 116, 16);
    // Lets a click on the label act as Zamknij; see eventFilter.
    imieLabel->installEventFilter(this);

    wynik = new QLabel(this);
    wynik->setObjectName(QStringLiteral("wynik"));
    wynik->setFont(dialogFont(10, true));
    wynik->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    wynik->setWordWrap(true);
    wynik->setGeometry(WynikPlace);

    imieEdit = new QLineEdit(this);
    imieEdit->setObjectName(QStringLiteral("imieEdit"));
    imieEdit->setGeometry(56, 56, 201, 21);

    Zapisz = new QPushButton(QStringLiteral("Zapisz w raporcie"), this);
    Zapisz->setObjectName(QStringLiteral("Zapisz"));
    Zapisz->setGeometry(96, 136, 105, 25);
    // Stays hidden until ShowResultMode.
    Zapisz->hide();

    Zamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    Zamknij->setObjectName(QStringLiteral("Zamknij"));
    Zamknij->setGeometry(112, 152, 75, 25);

    // The Tab key moves from the name field to Zamknij, then to Zapisz.
    setTabOrder(imieEdit, Zamknij);
    setTabOrder(Zamknij, Zapisz);

    connect(Zamknij, &QPushButton::clicked, this, m_guard.wrap([this] { ZamknijClick(); }));
    connect(Zapisz, &QPushButton::clicked, this, m_guard.wrap([this] { ZapiszClick(); }));
}

QString TRaport::reportFileName()
{
    return QString::fromLatin1(ReportLog::FileName);
}

void TRaport::ShowNamePrompt()
{
    // Prompt mode shows an empty name field with the focus in it, and hides the result and Zapisz.
    wynik->hide();
    imieLabel->show();
    imieEdit->clear();
    imieEdit->show();
    Zamknij->show();
    Zapisz->hide();
    show();
    activateWindow();
    imieEdit->setFocus();
}

void TRaport::ShowResultMode()
{
    // Result mode hides the name widgets, but imieEdit keeps its text, which the runner reads for
    // the result line.
    show();
    activateWindow();
    Zamknij->hide();
    Zapisz->show();
    imieLabel->hide();
    imieEdit->hide();
    wynik->show();
}

void TRaport::ZamknijClick()
{
    // Blanks count as a name.
    if (imieEdit->text().isEmpty()) {
        // With an empty name the dialog stays up and the main window stays disabled.
        m_services.beeper.beep();
        return;
    }
    giveBackMainWindow();
}

void TRaport::ZapiszClick()
{
    // platform::raise does not return, so a failed write skips giveBackMainWindow and leaves the
    // dialog open.
    WriteReportEntry();
    giveBackMainWindow();
}

void TRaport::WriteReportEntry()
{
    ReportLog::appendEntry(ReportLog::dateLine(m_services.clock), wynik->text());
}

void TRaport::giveBackMainWindow()
{
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    hide();
}

bool TRaport::eventFilter(QObject* watched, QEvent* event)
{
    // Counts only a left-button release inside the label, the same condition as a click.
    if (watched == imieLabel && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && imieLabel->rect().contains(mouse->position().toPoint()))
            m_guard.run([this] { ZamknijClick(); });
        // Every mouse release on the label is consumed, even one outside it or from another
        // button.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TRaport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // wynik is null until the constructor creates it.
    if (!wynik)
        return;
    // wynik keeps its distance to all four sides.
    const QMargins margins(WynikPlace.left(), WynikPlace.top(),
                           DesignedClientSize.width() - WynikPlace.right() - 1,
                           DesignedClientSize.height() - WynikPlace.bottom() - 1);
    // At the designed 311×182 the margins are 16, 40, 22 and 45, which give back exactly
    // WynikPlace (16, 40, 273×97); a larger window stretches wynik with it.
    wynik->setGeometry(rect().marginsRemoved(margins));
}

void TRaport::closeEvent(QCloseEvent* event)
{
    // Only the dialog's buttons give the main window back: closed any other way, the dialog
    // would leave the main window disabled for good.
    event->ignore();
}
