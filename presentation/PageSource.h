#pragma once

// Reading a page file: its text in the right encoding, and the tags the text viewer does
// not act on by itself (BASE and BGSOUND), found by a real HTML tokenizer so that tags
// inside comments and scripts do not count.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace presentation {

struct BackgroundSound
{
    QString src; // as written in the page
    int loop = 1;
    friend bool operator==(const BackgroundSound&, const BackgroundSound&) = default;
};

struct PageSource
{
    QString html;
    QString baseHref;              // the first BASE tag's HREF; empty without one
    QList<BackgroundSound> sounds; // BGSOUND tags with a SRC, in document order
};

// The charset a page declares in a META tag (charset or http-equiv Content-Type);
// empty when it declares none.
QString declaredCharset(const QByteArray& bytes);

// Decodes a page: by a byte order mark, else by its declared charset when that is known,
// else as UTF-8 when the bytes are valid UTF-8, else as Windows-1250.
QString decodePage(const QByteArray& bytes);

// A LOOP value: a number as it stands, "infinite" -1, anything else 1.
int loopValue(const QString& text);

// Elements nested deeper than this are not shown. The viewer takes time that grows with the
// square of a page's depth: a page nested 100000 deep would hold the program for minutes.
inline constexpr int MaxNesting = 2000;

// Where the elements of a page first nest deeper than maxDepth: the position of the "<" of
// the tag that goes too deep, or -1 when none does. Elements that take no end tag or whose
// end tag may be left out (P, LI, TD, ...) do not count, nor comments, scripts and styles.
qsizetype tooDeepAt(QStringView html, int maxDepth = MaxNesting);

// The page's text, cut where it nests too deep, and its BASE and BGSOUND tags up to there.
PageSource readPageSource(const QByteArray& bytes);

} // namespace presentation
