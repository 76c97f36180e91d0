#pragma once

// Reading a page file: its text in the right encoding, and the tags the text viewer does
// not act on by itself (BASE and BGSOUND), found by a real HTML tokenizer so that tags
// inside comments and scripts do not count.

#include <QByteArray>
#include <QList>
#include <QString>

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

PageSource readPageSource(const QByteArray& bytes);

} // namespace presentation
