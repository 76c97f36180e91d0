/*
 * Converts between Windows-1250 bytes and Unicode through one table, built on first use from Qt's
 * decoder. Each byte is decoded alone. A byte that does not decode to exactly one valid character
 * maps to the code point of its own value, and when the codec is unavailable every byte does. The
 * reverse hash then takes each table character back to its byte.
 */
#include "platform/Win1250.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace platform {

namespace {

struct Table
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    Table()
    {
        QStringDecoder decoder("windows-1250");
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            QString decoded = decoder.isValid() ? decoder.decode(QByteArrayView(&c, 1)) : QString();
            // Reset between bytes, so no decoder state carries from one single-byte decode into
            // the next.
            decoder.resetState();
            char16_t unicode = static_cast<char16_t>(byte);
            if (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter)
                unicode = decoded.at(0).unicode();
            toUnicode[byte] = unicode;
            fromUnicode.insert(unicode, c);
        }
    }
};

const Table& table()
{
    // A function-local static, built once on the first call, with its initialisation thread-safe
    // by the language.
    static const Table instance;
    return instance;
}

} // namespace

QString fromWin1250(QByteArrayView bytes)
{
    const auto& map = table().toUnicode;
    QString text(bytes.size(), Qt::Uninitialized);
    // Through the raw buffer: indexing the string checks for sharing at every character.
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(map[static_cast<unsigned char>(byte)]);
    return text;
}

QByteArray toWin1250(QStringView text)
{
    const auto& map = table().fromUnicode;
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = map.value(text[i].unicode(), '?');
    return bytes;
}

} // namespace platform
