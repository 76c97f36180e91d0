// Loading a 1 MB presentation page with 100 links and 10 background sounds in the
// program's viewer, against QTextBrowser::setHtml of the same text.

#include "BenchSupport.h"
#include "fakes/FakeServices.h"

#include "app/Application.h"
#include "app/Unit1.h"
#include "presentation/HtmlLite.h"
#include "presentation/PageSource.h"

#include <QStackedWidget>
#include <QTextBrowser>

namespace {

constexpr qsizetype PageBytes = 1 << 20;
constexpr int Links = 100;
constexpr int Sounds = 10;
const QString PageName = QStringLiteral("lekcja.htm");

void PageLoad(benchmark::State& state)
{
    bench::WorkingFolder folder;
    folder.write(PageName, bench::presentationPage(PageBytes, Links, Sounds));
    for (int i = 0; i < Sounds; ++i)
        folder.write(QStringLiteral("media/tlo%1.wav").arg(i), QByteArray("RIFF"));
    quizztest::FakeServices fake;
    TApplication app(fake.services());
    TForm1& f = app.form1();
    f.show();
    f.Notebook1->setCurrentIndex(TForm1::PagePresentation);
    QApplication::processEvents();

    for (auto _ : state) {
        fake.media.calls.clear();
        f.HTML->LoadFromFile(PageName);
        // Laid out and drawn, as the user sees it.
        QApplication::processEvents();
    }
    // One stop request and ten plays: a close, then per sound its name, open and play.
    if (!fake.boxes.errors.isEmpty() || fake.media.calls.count(QStringLiteral("play")) != Sounds)
        state.SkipWithError("the page's background sounds were not all requested");
    state.SetBytesProcessed(state.iterations() * PageBytes);
}

void SetHtml(benchmark::State& state)
{
    const QString html = presentation::decodePage(bench::presentationPage(PageBytes, Links, Sounds));
    QTextBrowser browser;
    browser.resize(654, 426);
    browser.show();
    QApplication::processEvents();

    for (auto _ : state) {
        browser.setHtml(html);
        QApplication::processEvents();
    }
    state.SetBytesProcessed(state.iterations() * PageBytes);
}

// The part of a load that is the program's own: the file read, decoded and searched for
// its background sounds.
void PageSource(benchmark::State& state)
{
    bench::WorkingFolder folder;
    folder.write(PageName, bench::presentationPage(PageBytes, Links, Sounds));
    for (auto _ : state) {
        QFile file(folder.filePath(PageName));
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the page");
            break;
        }
        const presentation::PageSource page = presentation::readPageSource(file.readAll());
        if (page.sounds.size() != Sounds)
            state.SkipWithError("wrong number of background sounds");
    }
    state.SetBytesProcessed(state.iterations() * PageBytes);
}

} // namespace

BENCHMARK(PageLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(SetHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(PageSource)->Unit(benchmark::kMillisecond);

QUIZZARIUM_BENCHMARK_MAIN();
