/*
 * A read-only page viewer on QTextBrowser that opens local pages and pictures itself instead of
 * letting Qt follow links. LoadFromFile resolves a name with an optional "#anchor", decodes the
 * page and records the current file and the base folder that later relative names expand against.
 * It then shows the page and reports its background sounds through OnSoundRequest. A left click on
 * a link goes to OnHotSpotClick and, unless handled, to FollowLink, which scrolls, loads another
 * page or shows a picture alone; ActionRunner, when set, runs that step. loadResource serves
 * images and style sheets only from the file system.
 */
#include "presentation/HtmlLite.h"

#include "platform/Files.h"
#include "platform/Pictures.h"
#include "platform/QuizError.h"
#include "presentation/LinkNames.h"
#include "presentation/PageSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// Width in pixels of the focus frame, and of the viewport margin kept for it on every side.
constexpr int FocusBorder = 1;

QString folderOf(const QString& fileName)
{
    return QFileInfo(fileName).absolutePath();
}

// Only a BASE of the file system means anything to local names; a web base is ignored.
QString baseFolderFor(const QString& pageFile, const QString& baseHref)
{
    const QString pageFolder = folderOf(pageFile);
    const QString href = baseHref.trimmed();
    if (href.isEmpty())
        return pageFolder;
    // A scheme needs at least two characters, so a drive prefix such as "C:" is not taken for one
    // and is expanded as a file name.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch m = scheme.match(href);
    if (m.hasMatch() && m.captured(1).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return pageFolder;
    const QString expanded = presentation::expandFileName(href, pageFolder);
    // A trailing separator or an existing folder names the base folder itself; otherwise the base
    // names a file, and that file's folder is taken.
    if (href.endsWith(QLatin1Char('/')) || href.endsWith(QLatin1Char('\\')) || QFileInfo(expanded).isDir())
        return expanded;
    return folderOf(expanded);
}

bool isPicture(const QString& extension)
{
    // Callers pass the extension upper-cased with its dot, as these entries are written.
    static const QStringList pictures = {QStringLiteral(".BMP"), QStringLiteral(".GIF"),
                                         QStringLiteral(".JPG"), QStringLiteral(".JPEG"),
                                         QStringLiteral(".PNG")};
    return pictures.contains(extension);
}

bool isJpeg(const QString& extension)
{
    return extension == QLatin1String(".JPG") || extension == QLatin1String(".JPEG");
}

// JPEG goes through LoadPicture and raises its libjpeg error; other formats go through Qt's image
// reader, with one error text for any failure.
QImage readPicture(const QString& fileName)
{
    if (isJpeg(presentation::upperAscii(presentation::extensionOf(fileName))))
        return platform::LoadPicture(fileName);
    QImageReader reader(fileName);
    QImage image = reader.read();
    if (image.isNull())
        platform::raise(QStringLiteral("Cannot open file %1").arg(fileName));
    return image;
}

} // namespace

// The base folder starts at the current directory, so names expand against it until a page is
// loaded.
ThtmlLite::ThtmlLite(QWidget* parent) : QTextBrowser(parent), m_baseFolder(QDir::currentPath())
{
    // Links are handled in mouseReleaseEvent; Qt must neither follow them nor hand them to the
    // desktop.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFocusPolicy(Qt::StrongFocus);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);

    // The border is drawn by us, and only while the viewer has the focus; its room is
    // kept all the time so that gaining the focus does not lay the page out again.
    setFrameShape(QFrame::NoFrame);
    setViewportMargins(FocusBorder, FocusBorder, FocusBorder, FocusBorder);

    QPalette pal = palette();
    pal.setColor(QPalette::Base, DefBackground());
    pal.setColor(QPalette::Text, pal.color(QPalette::ButtonText));
    pal.setColor(QPalette::Link, QColor(0, 0, 255));
    pal.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
    setPalette(pal);

    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    document()->setDefaultStyleSheet(QStringLiteral("pre { font-family: \"Courier New\"; }"));

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setScrollBars(ssNone);
    // showDocument applies these margins again after each setHtml.
    applyPageDefaults();
}

// Only the vertical bar follows the style: ssVertical shows it as needed and any other value hides
// it, while the horizontal bar stays off.
void ThtmlLite::setScrollBars(TScrollStyle style)
{
    m_scrollBars = style;
    setVerticalScrollBarPolicy(style == ssVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QString ThtmlLite::HTMLExpandFilename(const QString& name) const
{
    return presentation::expandFileName(name, m_baseFolder);
}

void ThtmlLite::LoadFromFile(const QString& name)
{
    if (name.isEmpty())
        return;
    // Only the first "#" splits, so "a.htm#x#y" opens a.htm at anchor "x#y".
    const qsizetype hash = name.indexOf(QLatin1Char('#'));
    const QString filePart = hash < 0 ? name : name.left(hash);
    const QString anchor = hash < 0 ? QString() : name.mid(hash + 1);

    const QString resolved = platform::resolvePath(filePart);
    // A name such as "#top" has an empty file part and raises here with nothing after the colon.
    if (filePart.isEmpty() || !QFileInfo(resolved).isFile())
        platform::raise(QStringLiteral("Can't locate file: ") + filePart);
    const QString fullName = QDir::cleanPath(QFileInfo(resolved).absoluteFilePath());

    // The previous page's sounds are told to stop before the new file is opened, so a failing open
    // still leaves them stopped.
    soundRequest(QString(), 0, true);
    QFile file(fullName);
    if (!file.open(QIODevice::ReadOnly))
        platform::raise(QStringLiteral("Cannot open file %1").arg(fullName));
    const presentation::PageSource page = presentation::readPageSource(file.readAll());
    file.close();

    // The current file and base folder change only after the file was read, so a failed open keeps
    // the old ones.
    m_currentFile = fullName;
    m_baseFolder = baseFolderFor(fullName, page.baseHref);
    showDocument(page.html);
    for (const presentation::BackgroundSound& sound : page.sounds)
        soundRequest(sound.src, sound.loop, false);
    // An empty anchor scrolls to the top.
    goToAnchor(anchor);
}

void ThtmlLite::FollowLink(const QString& SRC)
{
    // A bare "#name" stays on the current page without touching the file system.
    if (SRC.startsWith(QLatin1Char('#'))) {
        goToAnchor(SRC.mid(1));
        return;
    }
    const qsizetype hash = SRC.indexOf(QLatin1Char('#'));
    const QString anchor = hash < 0 ? QString() : SRC.mid(hash + 1);
    const QString fileName = HTMLExpandFilename(hash < 0 ? SRC : SRC.left(hash));
    const QString extension = presentation::upperAscii(presentation::extensionOf(fileName));

    if (extension == QLatin1String(".HTM") || extension == QLatin1String(".HTML")) {
        // A link to the page already shown only scrolls, so its sounds are not requested again;
        // the names are compared as exact strings.
        if (!m_currentFile.isEmpty() && fileName == m_currentFile)
            goToAnchor(anchor);
        else
            LoadFromFile(anchor.isEmpty() ? fileName : fileName + QLatin1Char('#') + anchor);
    } else if (isPicture(extension)) {
        // A picture replaces the page; a link with any other extension does nothing.
        showPicture(fileName);
    }
}

void ThtmlLite::soundRequest(const QString& src, int loop, bool terminate)
{
    if (OnSoundRequest)
        OnSoundRequest(this, src, loop, terminate);
}

void ThtmlLite::showDocument(const QString& html)
{
    // loadResource rebuilds this cache of written image names for the new page.
    m_writtenNames.clear();
    setHtml(html);
    applyPageDefaults();
}

void ThtmlLite::showPicture(const QString& fileName)
{
    // Unlike LoadFromFile, this check does not resolve letter case, so the name must exist as
    // written.
    if (!QFileInfo(fileName).isFile())
        platform::raise(QStringLiteral("Can't locate file: ") + fileName);
    const QImage picture = readPicture(fileName);

    m_currentFile = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    m_baseFolder = folderOf(m_currentFile);
    showDocument(QString());
    // The picture goes in as a document resource under a fixed name, so loadResource, which reads
    // only files, is not asked for it.
    const QUrl name(QStringLiteral("quizzarium-picture:shown"));
    document()->addResource(QTextDocument::ImageResource, name, picture);
    QTextImageFormat format;
    format.setName(name.toString());
    QTextCursor(document()).insertImage(format);
    goToAnchor(QString());
}

void ThtmlLite::applyPageDefaults()
{
    // Root-frame margins in document units: 10 at the sides, 5 above and below.
    QTextFrameFormat format = document()->rootFrame()->frameFormat();
    format.setLeftMargin(10);
    format.setRightMargin(10);
    format.setTopMargin(5);
    format.setBottomMargin(5);
    document()->rootFrame()->setFrameFormat(format);
}

void ThtmlLite::goToAnchor(const QString& anchor)
{
    if (anchor.isEmpty()) {
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
        return;
    }
    scrollToAnchor(anchor);
}

bool ThtmlLite::event(QEvent* event)
{
    // The base class paints first; the frame is then drawn over the outer widget, in the margin
    // kept around the viewport.
    const bool result = QTextBrowser::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), FocusBorder));
        // Shrunk by one so a 1-pixel pen stays inside: on a 100×50 widget it runs from (0,0) to
        // (99,49).
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    return result;
}

void ThtmlLite::focusInEvent(QFocusEvent* event)
{
    QTextBrowser::focusInEvent(event);
    // A repaint draws or erases the frame; the margins stay, so the page is not laid out again.
    update();
}

void ThtmlLite::focusOutEvent(QFocusEvent* event)
{
    QTextBrowser::focusOutEvent(event);
    update();
}

void ThtmlLite::mouseReleaseEvent(QMouseEvent* event)
{
    // Looked at before Qt's own handling, which selects a clicked link's text.
    const bool dragged = textCursor().hasSelection();
    QTextBrowser::mouseReleaseEvent(event);
    // Only a plain left click follows a link; a release that ends a drag selection does not.
    if (event->button() != Qt::LeftButton || dragged)
        return;
    // The link as the page writes it, not the URL Qt would make of it.
    const QString SRC = anchorAt(event->position().toPoint());
    if (SRC.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    const auto action = [this, SRC] {
        bool Handled = false;
        // OnHotSpotClick may set Handled to keep FollowLink from running.
        if (OnHotSpotClick)
            OnHotSpotClick(this, SRC, Handled);
        if (!Handled)
            FollowLink(SRC);
    };
    // ActionRunner decides how the action's errors are reported; without it a QuizError only goes
    // to the warning log.
    if (ActionRunner) {
        ActionRunner(action);
        return;
    }
    try {
        action();
    } catch (const platform::QuizError& e) {
        qWarning("%s", e.what());
    }
}

// Maps a resource URL back to the name as the page wrote it in an image's source. On each miss it
// rescans every image fragment, and a URL still unknown, a style sheet's among them, falls back to
// its own text.
QString ThtmlLite::writtenName(const QUrl& url)
{
    if (!m_writtenNames.contains(url)) {
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.isImageFormat()) {
                    const QString name = format.toImageFormat().name();
                    m_writtenNames.insert(QUrl(name), name);
                }
            }
        }
    }
    return m_writtenNames.value(url, url.toString());
}

QVariant ThtmlLite::loadResource(int type, const QUrl& name)
{
    // Anything but an image or style sheet is refused with an empty value, as is any name with a
    // scheme other than file.
    if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource)
        return {};
    const QString written = writtenName(name);
    // No network: only names of the file system.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch m = scheme.match(written.trimmed());
    if (m.hasMatch() && m.captured(1).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return {};
    // Relative names expand against the base folder, which follows a file BASE of the page.
    const QString fileName = HTMLExpandFilename(written);
    if (!QFileInfo(fileName).isFile())
        return {};
    if (type == QTextDocument::StyleSheetResource) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // A style sheet is decoded as page text.
        return presentation::decodePage(file.readAll());
    }
    try {
        return readPicture(fileName);
    } catch (const platform::QuizError&) {
        // A page shows a picture it cannot read as nothing, like any browser.
        return {};
    }
}
