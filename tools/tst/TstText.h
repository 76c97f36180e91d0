#pragma once

#include <QString>
#include <QStringView>

namespace tst {

// Plain text as HTML. Blanks that a browser would fold (at either end, or a second one in a
// row) become non-breaking spaces and line breaks become <br>, so the text reads back as it
// was written.
QString htmlEscape(QStringView text);

// The text of an HTML fragment, tags dropped: whitespace folded as a browser folds it,
// block elements and <br> as line breaks, non-breaking spaces as blanks. Links and media
// pointing at embedded files (@@PLUGINFILE@@) are left out: the files travel on their own.
QString htmlToPlainText(const QString& html);

// One CSV field: quoted when it holds a comma, a quote or a line break (RFC 4180).
QString csvField(const QString& text);

// A file name of at most maxLength characters: the extension is kept and the base cut.
QString cutFileName(const QString& name, int maxLength);

} // namespace tst
