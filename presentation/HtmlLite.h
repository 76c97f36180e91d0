#pragma once

#include <QColor>
#include <QHash>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

// The HTML viewer of page "prezentacja". It loads page files itself, resolves their names
// the way pages written on Windows expect, and follows its links itself: Qt's own link
// following is off. A click on a link first goes to OnHotSpotClick; when that leaves the
// link unhandled, the viewer follows pages, anchors and pictures. Page loads raise
// OnSoundRequest: a stop request, then one play request per BGSOUND tag.
class ThtmlLite : public QTextBrowser
{
    Q_OBJECT
public:
    enum TScrollStyle { ssNone, ssVertical };

    using THotSpotClickEvent = std::function<void(ThtmlLite* Sender, const QString& SRC, bool& Handled)>;
    using TSoundRequestEvent =
        std::function<void(ThtmlLite* Sender, const QString& SRC, int Loop, bool Terminate)>;
    // Runs the work of a click (the event and the viewer's own following). A click comes
    // from Qt's event loop, which no error may reach: the window routes it through its
    // handler guard. Unset, errors are only logged.
    using TActionRunner = std::function<void(const std::function<void()>& action)>;

    explicit ThtmlLite(QWidget* parent = nullptr);

    THotSpotClickEvent OnHotSpotClick;
    TSoundRequestEvent OnSoundRequest;
    TActionRunner ActionRunner;

    static QColor DefBackground() { return QColor(226, 225, 194); }

    // Loads a page file, optionally with "#" and an anchor. An empty name does nothing.
    // Raises "Can't locate file: " with the name before "#" when there is no such file and
    // "Cannot open file %s" when it cannot be read.
    void LoadFromFile(const QString& name);

    // The full file name of a name from a page, against the folder of the page shown (or
    // the folder its BASE tag names); the working folder while no page is shown.
    QString HTMLExpandFilename(const QString& name) const;

    // What the viewer does with a link that OnHotSpotClick left unhandled.
    void FollowLink(const QString& SRC);

    // The full name of the page shown; empty while the viewer is empty.
    const QString& CurrentFile() const { return m_currentFile; }

    void setScrollBars(TScrollStyle style);
    TScrollStyle ScrollBars() const { return m_scrollBars; }

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void soundRequest(const QString& src, int loop, bool terminate);
    void showDocument(const QString& html);
    void showPicture(const QString& fileName);
    void applyPageDefaults();
    void goToAnchor(const QString& anchor);
    QString writtenName(const QUrl& url);

    QString m_currentFile;
    QString m_baseFolder;
    TScrollStyle m_scrollBars = ssNone;
    QHash<QUrl, QString> m_writtenNames; // picture names of the page shown, as written
};
