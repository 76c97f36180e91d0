/*
 * Text helpers shared by import and export: HTML to plain text through libxml2, plain text to
 * HTML, CSV field quoting and shortening of file names. htmlEscape and htmlToPlainText are made to
 * round-trip: newlines become <br> and come back, and runs of spaces are kept as &nbsp;, which the
 * plain-text side turns back into spaces. PlainTextWriter walks the parsed tree once, folding
 * whitespace into single spaces and turning block elements and <br> into line breaks.
 */
#include "tst/TstText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <QStringList>

#include <memory>

namespace tst {

using namespace Qt::StringLiterals;

namespace {

bool isHtmlSpace(QChar c)
{
    // A no-break space is not counted here, so it survives folding until result() turns it into a
    // space.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isBlock(const QString& name)
{
    static const QStringList blocks{u"p"_s,       u"div"_s,        u"li"_s,    u"ul"_s, u"ol"_s, u"h1"_s,
                                    u"h2"_s,      u"h3"_s,         u"h4"_s,    u"h5"_s, u"h6"_s, u"tr"_s,
                                    u"table"_s,   u"blockquote"_s, u"pre"_s,   u"dt"_s, u"dd"_s, u"hr"_s,
                                    u"section"_s, u"article"_s,    u"figure"_s};
    return blocks.contains(name);
}

QString attribute(xmlNode* node, const char* name)
{
    // xmlGetProp returns an allocated copy or null; the unique_ptr frees it with xmlFree.
    std::unique_ptr<xmlChar, decltype(xmlFree)> value(xmlGetProp(node, BAD_CAST name), xmlFree);
    return value ? QString::fromUtf8(reinterpret_cast<const char*>(value.get())) : QString();
}

bool pointsAtEmbeddedFile(xmlNode* node)
{
    // Links to files embedded in the same question.
    for (const char* name : {"href", "src", "data"}) {
        if (attribute(node, name).startsWith(u"@@PLUGINFILE@@"_s))
            return true;
    }
    return false;
}

class PlainTextWriter
{
public:
    void walk(xmlNode* node)
    {
        for (; node; node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                addText(QString::fromUtf8(reinterpret_cast<const char*>(node->content)));
                continue;
            }
            if (node->type != XML_ELEMENT_NODE)
                continue;
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(node->name)).toLower();
            // Elements without readable text are skipped together with all their children.
            if (name == u"script"_s || name == u"style"_s || name == u"head"_s || name == u"audio"_s ||
                name == u"video"_s || name == u"object"_s || name == u"embed"_s)
                continue;
            // The link to the media file that export adds is skipped, so it does not come back as
            // text on import.
            if (name == u"a"_s && pointsAtEmbeddedFile(node))
                continue;
            if (name == u"br"_s) {
                dropTrailingBlank();
                m_text += u'\n';
                continue;
            }
            // Block elements get a line break before and after. <img> has no children and is not a
            // block, so it adds nothing.
            const bool block = isBlock(name);
            if (block)
                softBreak();
            walk(node->children);
            if (block)
                softBreak();
        }
    }

    QString result() const
    {
        qsizetype begin = 0;
        qsizetype end = m_text.size();
        while (begin < end && isHtmlSpace(m_text[begin]))
            ++begin;
        while (end > begin && isHtmlSpace(m_text[end - 1]))
            --end;
        QString text = m_text.mid(begin, end - begin);
        // This happens after trimming, so "a &nbsp;b" becomes "a  b" with both spaces.
        text.replace(QChar(0xA0), u' ');
        return text;
    }

private:
    void addText(const QString& text)
    {
        for (const QChar c : text) {
            if (isHtmlSpace(c)) {
                // A run of whitespace becomes one space, with none at the start and none after a
                // line break.
                if (!m_text.isEmpty() && !m_text.endsWith(u' ') && !m_text.endsWith(u'\n'))
                    m_text += u' ';
            } else {
                m_text += c;
            }
        }
    }
    void dropTrailingBlank()
    {
        if (m_text.endsWith(u' '))
            m_text.chop(1);
    }
    void softBreak()
    {
        dropTrailingBlank();
        // No line break is written at the start or twice in a row, so empty paragraphs add no
        // blank lines.
        if (!m_text.isEmpty() && !m_text.endsWith(u'\n'))
            m_text += u'\n';
    }

    QString m_text;
};

} // namespace

QString htmlEscape(QStringView text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u' ') {
            // A space is written as &nbsp; at either end, after another space, or next to a
            // newline, places where HTML would drop it. For example, "a  b" becomes "a &nbsp;b".
            const bool folded = i == 0 || i == text.size() - 1 || text[i - 1] == u' ' ||
                                text[i - 1] == u'\n' || text[i + 1] == u'\n';
            out += folded ? u"&nbsp;"_s : u" "_s;
        } else if (c == u'\n') {
            out += u"<br>"_s;
        } else if (c == u'&') {
            out += u"&amp;"_s;
        } else if (c == u'<') {
            out += u"&lt;"_s;
        } else if (c == u'>') {
            out += u"&gt;"_s;
        } else if (c == u'"') {
            out += u"&quot;"_s;
        } else {
            out += c;
        }
    }
    return out;
}

QString htmlToPlainText(const QString& html)
{
    // Whitespace-only HTML gives an empty string without parsing.
    if (html.trimmed().isEmpty())
        return {};
    const QByteArray utf8 = html.toUtf8();
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        xmlFreeDoc);
    // If libxml2 cannot build a document, the raw text is returned, trimmed.
    if (!doc)
        return html.trimmed();
    PlainTextWriter writer;
    writer.walk(xmlDocGetRootElement(doc.get()));
    return writer.result();
}

QString csvField(const QString& text)
{
    // For example, He said "hi" becomes "He said ""hi""" in quotes, while a field without commas,
    // quotes or line ends is left bare.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString cutFileName(const QString& name, int maxLength)
{
    if (name.size() <= maxLength)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype extensionLength = dot > 0 ? name.size() - dot : 0;
    // The extension is kept only when it is at most half the limit. For example,
    // "verylongpicturename.jpeg" with a limit of 20 becomes "verylongpicture.jpeg", while a name
    // with no dot, or one that starts with its only dot, is simply cut.
    if (extensionLength == 0 || extensionLength > maxLength / 2)
        return name.left(maxLength);
    return name.left(maxLength - extensionLength) + name.mid(dot);
}

} // namespace tst
