/*
 * Builds the presentation page and routes the viewer's events to the form. The page holds a "*HTM"
 * file list and a ThtmlLite viewer. Label12Click shows the list, and a click in the list loads
 * that file into the viewer. Clicks on links go first to HTMLHotSpotClick, which opens web links,
 * plays sounds and media, and starts programs. Links it leaves unhandled are followed by the
 * viewer. Background sounds from a page drive the same MPlayer as media links.
 */
#include "app/Unit1.h"

#include "presentation/HtmlLite.h"
#include "presentation/LinkNames.h"

#include <QAction>
#include <QStackedWidget>
#include <QStyledItemDelegate>

namespace {

// Caps the link text and the expanded file name, and bounds the program command line.
constexpr qsizetype MaxLinkLength = 255;

// Every entry of the presentation list is one fixed height, whatever the font says.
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

} // namespace

void TForm1::createPresentationPage(QWidget* page)
{
    FileListBox2 = new platform::TFileListBox(QStringLiteral("*HTM"), Notebook1->widget(PageMenu));
    FileListBox2->setObjectName(QStringLiteral("FileListBox2"));
    FileListBox2->setGeometry(0, 0, 654, 426);
    // The list parents the delegate, so it is freed with the list.
    FileListBox2->setItemDelegate(new FixedHeightDelegate(16, FileListBox2));
    QPalette listPalette = FileListBox2->palette();
    listPalette.setColor(QPalette::Base, ThtmlLite::DefBackground());
    FileListBox2->setPalette(listPalette);
    FileListBox2->hide();
    // The tab order is set only when the first file list exists.
    if (FileListBox1)
        setTabOrder(FileListBox1, FileListBox2);

    HTML = new ThtmlLite(page);
    HTML->setObjectName(QStringLiteral("HTML"));
    HTML->setGeometry(0, 0, 654, 426);
}

void TForm1::connectPresentation()
{
    onEvent(FileListBox2, &platform::TFileListBox::Click, &TForm1::FileListBox2Click);
    HTML->OnHotSpotClick = [this](ThtmlLite*, const QString& SRC, bool& Handled) {
        HTMLHotSpotClick(SRC, Handled);
    };
    HTML->OnSoundRequest = [this](ThtmlLite*, const QString& SRC, int Loop, bool Terminate) {
        HTMLSoundRequest(SRC, Loop, Terminate);
    };
    // Each click's work runs inside the form's handler guard, so errors never reach Qt's event
    // loop.
    HTML->ActionRunner = [this](const std::function<void()>& action) { guard().run(action); };
}

void TForm1::Label12Click()
{
    // Closing the player first stops any media or background sound before the list is shown.
    MPlayer.close();
    showPage(PageMenu);
    if (FileListBox1)
        FileListBox1->hide();
    FileListBox2->viewport()->update();
    FileListBox2->show();
    Label3->setEnabled(true);
    Label2->setEnabled(true);
}

void TForm1::FileListBox2Click()
{
    setHeaderName(FileListBox2->fileName());
    FileListBox2->hide();
    showPage(PagePresentation);
    HTML->LoadFromFile(FileListBox2->fileName());
}

void TForm1::pomoc1Click()
{
    showPage(PagePresentation);
    HTML->LoadFromFile(QStringLiteral("pomoc.htm"));
}

void TForm1::pasekClick()
{
    // The viewer's mode is the truth: a checkable action has already flipped its own mark
    // by the time this runs when it comes from a menu click.
    if (HTML->ScrollBars() == ThtmlLite::ssVertical) {
        pasek->setChecked(false);
        HTML->setScrollBars(ThtmlLite::ssNone);
    } else {
        pasek->setChecked(true);
        HTML->setScrollBars(ThtmlLite::ssVertical);
    }
}

void TForm1::HTMLHotSpotClick(const QString& SRC, bool& Handled)
{
    Handled = false;
    const qsizetype c = SRC.indexOf(QLatin1Char(':')) + 1;
    const qsizetype f = presentation::upperAscii(SRC).indexOf(QLatin1String("FILE:")) + 1;
    if (c >= 3 && f == 0) {
        services().shell.open(SRC);
        Handled = true;
        return;
    }

    const QString text = SRC.left(MaxLinkLength);
    // A space splits first, otherwise a '?'. "prog.exe -a" gives file "prog.exe" and parameters
    // "-a".
    qsizetype p = text.indexOf(QLatin1Char(' '));
    if (p < 0)
        p = text.indexOf(QLatin1Char('?'));
    const QString filePart = p >= 0 ? text.left(p) : text;
    const QString parameters = p >= 0 ? text.mid(p + 1) : QString();
    const QString F = HTML->HTMLExpandFilename(filePart).left(MaxLinkLength);
    // The extension is upper-cased, so ".wav" and ".Wav" both match ".WAV".
    const QString X = presentation::upperAscii(presentation::extensionOf(F));

    if (X == QLatin1String(".WAV")) {
        Handled = true;
        services().sound.playAsync(F);
    } else if (X == QLatin1String(".EXE")) {
        Handled = true;
        // A command line has room for 255 characters; a longer one is refused rather
        // than cut, which would start the program with parameters nobody wrote.
        if (F.size() + 1 + parameters.size() <= MaxLinkLength)
            services().programs.start(F, parameters);
    } else if (X == QLatin1String(".MID") || X == QLatin1String(".AVI")) {
        // Any other extension leaves Handled false, so the viewer follows the link itself.
        Handled = true;
        MPlayer.close();
        MPlayer.setFileName(F);
        MPlayer.open();
        MPlayer.play();
    }
}

void TForm1::HTMLSoundRequest(const QString& SRC, int, bool Terminate)
{
    // Background sounds never report anything: a page plays on without its music.
    try {
        // Every page load sends a stop first, which closes whatever the player holds.
        if (Terminate) {
            MPlayer.close();
            return;
        }
        // The name is expanded against the page shown, or against its BASE folder.
        MPlayer.setFileName(HTML->HTMLExpandFilename(SRC));
        MPlayer.open();
        MPlayer.play();
    } catch (...) {
    }
}
