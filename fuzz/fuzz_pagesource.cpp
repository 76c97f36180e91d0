// Arbitrary bytes as a presentation page: its encoding found, its text decoded and cut where
// it nests too deep, and its BASE and BGSOUND tags found by the HTML tokenizer.

#include "FuzzSupport.h"

#include "presentation/PageSource.h"

#include <cstdint>

using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::session();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const presentation::PageSource page = presentation::readPageSource(bytes);
    const QString decoded = presentation::decodePage(bytes);
    check(decoded.startsWith(page.html), "the page text is its decoded bytes, or their start");
    check(presentation::tooDeepAt(page.html) < 0, "the page text is cut where it nests too deep");
    check(page.html.size() == decoded.size() || decoded[page.html.size()] == u'<', "cut at a tag");

    // With a small limit the cut is met often: cutting there leaves nothing too deep.
    const qsizetype cut = presentation::tooDeepAt(decoded, 4);
    check(cut < 0 || (cut < decoded.size() && decoded[cut] == u'<'), "a cut is at a tag");
    if (cut >= 0)
        check(presentation::tooDeepAt(QStringView(decoded).left(cut), 4) < 0,
              "nothing too deep before the cut");
    for (const presentation::BackgroundSound& sound : page.sounds)
        check(!sound.src.isNull(), "a background sound has a source");
    presentation::loopValue(QString::fromLatin1(bytes.left(64)));
    return 0;
}
