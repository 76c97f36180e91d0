#include "presentation/PageSource.h"

#include "platform/Win1250.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <functional>
#include <initializer_list>
#include <limits>

using namespace Qt::StringLiterals;

namespace presentation {

namespace {

// The start tags of a page in document order, as libxml2's recovering HTML parser sees
// them (implied ones included, none inside comments or scripts), given as the tag's name and
// its attribute list. The parser builds no tree: a page is read for a few tags only. It never
// touches the network and ignores what the page says about its own encoding: the caller has
// already chosen one. visit returns false to stop.
using TagVisitor = std::function<bool(const xmlChar* name, const xmlChar** attributes)>;

void forEachStartTag(const QByteArray& bytes, const char* encoding, const TagVisitor& visit)
{
    xmlInitParser();
    const int size = static_cast<int>(std::min<qsizetype>(bytes.size(), std::numeric_limits<int>::max()));
    htmlParserCtxtPtr ctxt = htmlCreateMemoryParserCtxt(bytes.constData(), size);
    if (!ctxt)
        return;
    struct Walk
    {
        htmlParserCtxtPtr ctxt;
        const TagVisitor& visit;
    } walk{ctxt, visit};
    *ctxt->sax = htmlSAXHandler{};
    ctxt->sax->startElement = [](void* data, const xmlChar* name, const xmlChar** attributes) {
        auto* w = static_cast<Walk*>(data);
        if (!w->visit(name, attributes))
            xmlStopParser(w->ctxt);
    };
    ctxt->userData = &walk;
    if (xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(encoding)) {
        xmlSwitchToEncoding(ctxt, handler);
        // Marks the encoding as settled, as htmlReadMemory does.
        xmlFree(const_cast<xmlChar*>(ctxt->input->encoding));
        ctxt->input->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>(encoding));
    }
    htmlCtxtUseOptions(ctxt, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                 HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC);
    htmlParseDocument(ctxt);
    if (ctxt->myDoc)
        xmlFreeDoc(ctxt->myDoc);
    htmlFreeParserCtxt(ctxt);
}

bool isElement(const xmlChar* name, const char* wanted)
{
    return xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>(wanted)) == 0;
}

// The value of an attribute, or a null string when the tag has none.
QString attribute(const xmlChar** attributes, const char* name)
{
    for (const xmlChar** a = attributes; a && a[0]; a += 2) {
        if (xmlStrcasecmp(a[0], reinterpret_cast<const xmlChar*>(name)) == 0)
            return a[1] ? QString::fromUtf8(reinterpret_cast<const char*>(a[1])) : QStringLiteral("");
    }
    return {};
}

QString charsetOfContentType(const QString& contentType)
{
    static const QRegularExpression re(QStringLiteral(R"(charset\s*=\s*["']?\s*([^\s"';]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(contentType);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool isWin1250(const QString& charset)
{
    static const QStringList names = {QStringLiteral("windows-1250"), QStringLiteral("cp1250"),
                                      QStringLiteral("x-cp1250"), QStringLiteral("win-1250")};
    return names.contains(charset.trimmed(), Qt::CaseInsensitive);
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

bool isOneOf(QStringView name, std::initializer_list<QLatin1StringView> names)
{
    for (QLatin1StringView candidate : names) {
        if (name.compare(candidate, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Elements that never nest: no end tag, or one that the viewer supplies by itself.
bool nestsNothing(QStringView name)
{
    return isOneOf(name, {"area"_L1,  "base"_L1,   "basefont"_L1, "bgsound"_L1, "br"_L1,    "col"_L1,
                          "embed"_L1, "frame"_L1,  "hr"_L1,       "img"_L1,     "input"_L1, "isindex"_L1,
                          "link"_L1,  "meta"_L1,   "param"_L1,    "source"_L1,  "track"_L1, "wbr"_L1,
                          "p"_L1,     "li"_L1,     "dt"_L1,       "dd"_L1,      "tr"_L1,    "td"_L1,
                          "th"_L1,    "option"_L1, "thead"_L1,    "tbody"_L1,   "tfoot"_L1, "colgroup"_L1});
}

// Elements whose content is text, not tags.
bool holdsRawText(QStringView name)
{
    return isOneOf(name, {"script"_L1, "style"_L1, "textarea"_L1, "title"_L1, "xmp"_L1});
}

// The ">" that ends a tag, looking from "from" and past quoted attribute values; -1 when the
// text ends first.
qsizetype tagEndAt(QStringView html, qsizetype from)
{
    QChar quote;
    for (qsizetype i = from; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i;
        }
    }
    return -1;
}

// How far the tag scan must read to see every BGSOUND and BASE tag: past the last text that
// could start one ("<bgsound" or "<base" in any letter case, also inside comments and
// scripts) and on to the first ">" outside quotes after it. 0 when there is no such text.
// Most pages have neither, or have them in the head, so most of a page need not be scanned.
qsizetype scanLengthForSoundsAndBase(QStringView html)
{
    qsizetype last = -1;
    for (qsizetype i = html.indexOf(u'<'); i >= 0; i = html.indexOf(u'<', i + 1)) {
        const QStringView rest = html.sliced(i + 1);
        if (rest.startsWith(u"bgsound", Qt::CaseInsensitive) || rest.startsWith(u"base", Qt::CaseInsensitive))
            last = i;
    }
    if (last < 0)
        return 0;
    const qsizetype close = tagEndAt(html, last);
    return close < 0 ? html.size() : close + 1;
}

} // namespace

qsizetype tooDeepAt(QStringView html, int maxDepth)
{
    const qsizetype size = html.size();
    int depth = 0;
    qsizetype i = 0;
    while ((i = html.indexOf(u'<', i)) >= 0) {
        if (html.mid(i, 4) == u"<!--") {
            const qsizetype end = html.indexOf(u"-->", i + 4);
            if (end < 0)
                break;
            i = end + 3;
            continue;
        }
        const bool endTag = i + 1 < size && html[i + 1] == u'/';
        const qsizetype nameStart = i + 1 + (endTag ? 1 : 0);
        if (nameStart >= size || !isAsciiLetter(html[nameStart])) {
            // "<!DOCTYPE", "<?xml" or a plain "<" in the text.
            ++i;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < size && isAsciiLetterOrDigit(html[nameEnd]))
            ++nameEnd;
        const QStringView name = html.mid(nameStart, nameEnd - nameStart);

        const qsizetype close = tagEndAt(html, nameEnd);
        if (close < 0)
            break;

        if (endTag) {
            if (depth > 0 && !nestsNothing(name))
                --depth;
        } else if (!nestsNothing(name) && html[close - 1] != u'/') {
            if (++depth > maxDepth)
                return i;
        }
        i = close + 1;
        if (!endTag && holdsRawText(name)) {
            const qsizetype end =
                html.indexOf(QStringLiteral("</") + name.toString(), i, Qt::CaseInsensitive);
            if (end < 0)
                break;
            i = end;
        }
    }
    return -1;
}

QString declaredCharset(const QByteArray& bytes)
{
    // Every byte is a valid Latin-1 character, so the tags are found whatever the page's
    // real encoding; a charset name is plain ASCII. The first declaration counts, so the
    // page is read only as far as that.
    QString charset;
    forEachStartTag(bytes, "ISO-8859-1", [&](const xmlChar* name, const xmlChar** attributes) {
        if (!isElement(name, "meta"))
            return true;
        const QString direct = attribute(attributes, "charset");
        if (!direct.trimmed().isEmpty())
            charset = direct.trimmed();
        else if (attribute(attributes, "http-equiv")
                     .trimmed()
                     .compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0)
            charset = charsetOfContentType(attribute(attributes, "content"));
        return charset.isEmpty();
    });
    return charset;
}

QString decodePage(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes);

    const QString charset = declaredCharset(bytes);
    if (isWin1250(charset))
        return platform::fromWin1250(bytes);
    if (!charset.isEmpty()) {
        QStringDecoder declared(charset.toLatin1().constData());
        if (declared.isValid())
            return declared.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? platform::fromWin1250(bytes) : text;
}

int loopValue(const QString& text)
{
    const QString value = text.trimmed();
    if (value.compare(QLatin1String("infinite"), Qt::CaseInsensitive) == 0)
        return -1;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 1;
}

PageSource readPageSource(const QByteArray& bytes)
{
    PageSource page;
    page.html = decodePage(bytes);
    if (const qsizetype cut = tooDeepAt(page.html); cut >= 0)
        page.html.truncate(cut);
    const qsizetype scanLength = scanLengthForSoundsAndBase(page.html);
    if (scanLength == 0)
        return page;
    bool baseSeen = false;
    const QByteArray scanned = QStringView(page.html).first(scanLength).toUtf8();
    forEachStartTag(scanned, "UTF-8", [&](const xmlChar* name, const xmlChar** attributes) {
        if (isElement(name, "bgsound")) {
            const QString src = attribute(attributes, "src");
            if (src.isNull())
                return true;
            const QString loop = attribute(attributes, "loop");
            page.sounds.append({src, loop.isNull() ? 1 : loopValue(loop)});
        } else if (!baseSeen && isElement(name, "base")) {
            const QString href = attribute(attributes, "href");
            if (!href.isNull()) {
                page.baseHref = href;
                baseSeen = true;
            }
        }
        return true;
    });
    return page;
}

} // namespace presentation
