#include "presentation/PageSource.h"

#include "platform/Win1250.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <libxml/HTMLparser.h>

#include <functional>
#include <limits>
#include <memory>

namespace presentation {

namespace {

struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

// Recovering parse that never touches the network and ignores what the page says about
// its own encoding: the caller has already chosen one.
DocPtr parseHtml(const QByteArray& bytes, const char* encoding)
{
    xmlInitParser();
    constexpr int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                            HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC;
    const int size = static_cast<int>(std::min<qsizetype>(bytes.size(), std::numeric_limits<int>::max()));
    return DocPtr(htmlReadMemory(bytes.constData(), size, nullptr, encoding, options));
}

void forEachElement(xmlNode* node, const std::function<void(xmlNode*)>& visit)
{
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE)
            visit(node);
        forEachElement(node->children, visit);
    }
}

bool isElement(const xmlNode* node, const char* name)
{
    return xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The value of an attribute, or a null string when the element has none.
QString attribute(xmlNode* node, const char* name)
{
    for (xmlAttr* attr = node->properties; attr; attr = attr->next) {
        if (xmlStrcasecmp(attr->name, reinterpret_cast<const xmlChar*>(name)) != 0)
            continue;
        xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
        QString text = value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QStringLiteral("");
        xmlFree(value);
        return text;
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

} // namespace

QString declaredCharset(const QByteArray& bytes)
{
    // Every byte is a valid Latin-1 character, so the tags are found whatever the page's
    // real encoding; a charset name is plain ASCII.
    const DocPtr doc = parseHtml(bytes, "ISO-8859-1");
    if (!doc)
        return {};
    QString charset;
    forEachElement(xmlDocGetRootElement(doc.get()), [&](xmlNode* node) {
        if (!charset.isEmpty() || !isElement(node, "meta"))
            return;
        const QString direct = attribute(node, "charset");
        if (!direct.trimmed().isEmpty()) {
            charset = direct.trimmed();
            return;
        }
        if (attribute(node, "http-equiv")
                .trimmed()
                .compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0)
            charset = charsetOfContentType(attribute(node, "content"));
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
    const DocPtr doc = parseHtml(page.html.toUtf8(), "UTF-8");
    if (!doc)
        return page;
    bool baseSeen = false;
    forEachElement(xmlDocGetRootElement(doc.get()), [&](xmlNode* node) {
        if (isElement(node, "bgsound")) {
            const QString src = attribute(node, "src");
            if (src.isNull())
                return;
            const QString loop = attribute(node, "loop");
            page.sounds.append({src, loop.isNull() ? 1 : loopValue(loop)});
        } else if (!baseSeen && isElement(node, "base")) {
            const QString href = attribute(node, "href");
            if (!href.isNull()) {
                page.baseHref = href;
                baseSeen = true;
            }
        }
    });
    return page;
}

} // namespace presentation
