// Arbitrary link texts through the presentation's link handler: the choice between the
// shell and the local-file branch, the split into file and parameters, the expansion of
// the file name and the extension table, on the real main window with recording doubles
// of the services. Also the background-sound handler and the name helpers on their own.

#include "FuzzSupport.h"
#include "fakes/FakeServices.h"

#include "app/Unit1.h"
#include "platform/QuizError.h"
#include "presentation/HtmlLite.h"
#include "presentation/LinkNames.h"

#include <cstdint>
#include <memory>

using fuzzsupport::check;

namespace {

struct Window
{
    quizztest::FakeServices fakes;
    std::unique_ptr<TForm1> form;
};

// Like the session, kept to the end of the process.
Window& window()
{
    static Window* const instance = [] {
        fuzzsupport::session();
        auto* w = new Window;
        w->form = std::make_unique<TForm1>(w->fakes.services());
        return w;
    }();
    return *instance;
}

void checkNameHelpers(const QString& text)
{
    const QString upper = presentation::upperAscii(text);
    check(upper.size() == text.size(), "upper-casing keeps the length");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool ascii = c >= u'a' && c <= u'z';
        check(upper[i].unicode() == (ascii ? c - 32 : c), "only a to z change");
    }

    const QString extension = presentation::extensionOf(text);
    check(extension.isEmpty() || (extension.startsWith(QLatin1Char('.')) && text.endsWith(extension)),
          "an extension is a dotted end of the name");
    check(!extension.contains(QLatin1Char('/')) && !extension.mid(1).contains(QLatin1Char(':')),
          "an extension holds no separator");

    const QString decoded = presentation::decodePercentEscapes(text);
    check(decoded.size() <= text.size(), "decoding escapes never makes a name longer");
    if (!text.contains(QLatin1Char('%')))
        check(decoded == text, "a name without escapes stays as it is");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    window();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Window& w = window();
    const QString SRC = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkNameHelpers(SRC);

    const QString expanded = w.form->HTML->HTMLExpandFilename(SRC);
    check(expanded.isEmpty() || expanded.startsWith(QLatin1Char('/')), "an expanded name is absolute");

    w.fakes.sound.played.clear();
    w.fakes.programs.started.clear();
    w.fakes.shell.opened.clear();
    w.fakes.media.calls.clear();
    w.fakes.media.setFileName(QString());
    w.fakes.media.calls.clear();

    bool Handled = true;
    try {
        w.form->HTMLHotSpotClick(SRC, Handled);
    } catch (const platform::QuizError&) {
        // Only opening a MID or AVI may fail, and only after the link was taken.
        check(Handled && w.fakes.media.calls.size() == 3, "only a media open fails");
    }
    const qsizetype actions = w.fakes.sound.played.size() + w.fakes.programs.started.size() +
                              w.fakes.shell.opened.size() + (w.fakes.media.calls.isEmpty() ? 0 : 1);
    check(actions <= 1, "one link, at most one action");
    if (!w.fakes.shell.opened.isEmpty())
        check(w.fakes.shell.opened.first() == SRC, "the shell gets the link unchanged");
    for (const auto& [program, parameters] : w.fakes.programs.started) {
        check(program.size() + 1 + parameters.size() <= 255, "a command line fits 255 characters");
        check(presentation::upperAscii(presentation::extensionOf(program)) == QLatin1String(".EXE"),
              "only programs are started");
    }
    for (const QString& sound : w.fakes.sound.played)
        check(sound.size() <= 255, "a file name fits 255 characters");
    // Starting a program is refused for a too long command line, but the link is still
    // taken; every other action is taken exactly when the link is marked handled.
    if (actions == 1)
        check(Handled, "an action marks the link handled");

    // Background sounds drop every error themselves.
    w.form->HTMLSoundRequest(SRC, 1, false);
    w.form->HTMLSoundRequest(QString(), 0, true);
    return 0;
}
