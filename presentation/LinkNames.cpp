#include "presentation/LinkNames.h"

#include "platform/Files.h"
#include "platform/Win1250.h"

#include <QDir>
#include <QStringDecoder>

namespace presentation {

namespace {

// Returns -1 for anything but a hexadecimal digit, so a caller can check both digits before using
// either; 'B' gives 11.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString decodeBytes(const QByteArray& bytes)
{
    // Stateless makes hasError speak for this run alone; any invalid byte sends the whole run to
    // Windows-1250.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? platform::fromWin1250(bytes) : text;
}

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

QString upperAscii(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return text;
}

QString extensionOf(const QString& fileName)
{
    // Either search gives -1 when its character is absent. "a.b/c" gives dot 1, separator 3, so no
    // extension; "C:x.htm" gives ".htm".
    const qsizetype separator =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char(':')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > separator ? fileName.mid(dot) : QString();
}

QString decodePercentEscapes(const QString& text)
{
    QString result;
    result.reserve(text.size());
    QByteArray run;
    // Escaped bytes are collected rather than decoded one by one, so a character spread over
    // several escapes decodes whole.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "i + 2 < size" requires both digits to exist; a "%" in the last two places stays
        // literal.
        if (text[i] == QLatin1Char('%') && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            run.append(char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
            continue;
        }
        if (!run.isEmpty()) {
            result += decodeBytes(run);
            run.clear();
        }
        result += text[i];
    }
    if (!run.isEmpty())
        result += decodeBytes(run);
    return result;
}

QString expandFileName(const QString& name, const QString& baseFolder)
{
    qsizetype first = 0;
    qsizetype last = name.size();
    // Trimming runs before decoding, so an escaped blank such as a trailing "%20" is kept.
    while (first < last && isBlankOrControl(name[first]))
        ++first;
    while (last > first && isBlankOrControl(name[last - 1]))
        --last;
    QString result = decodePercentEscapes(name.mid(first, last - first));
    if (result.isEmpty())
        return result;

    if (result.contains(QLatin1Char('/'))) {
        // The third slash of "file:///home/..." is the root of the file system here.
        qsizetype scheme = result.indexOf(QLatin1String("file:///"), 0, Qt::CaseInsensitive);
        if (scheme < 0)
            scheme = result.indexOf(QLatin1String("file://"), 0, Qt::CaseInsensitive);
        if (scheme >= 0)
            result.remove(scheme, 7);
        // This runs before "\" becomes "/", so "C|\dir" keeps its "|".
        result.replace(QLatin1Char('|'), QLatin1Char(':'));
    }
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));

    if (!result.startsWith(QLatin1Char('/')))
        result = baseFolder + QLatin1Char('/') + result;
    return platform::resolvePath(QDir::cleanPath(result));
}

} // namespace presentation
