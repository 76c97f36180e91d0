// Opening a test in the editor against the floor: reading the same file from start to end
// and decoding its question texts.

#include "BenchSupport.h"
#include "fakes/FakeServices.h"

#include "app/Application.h"
#include "app/Unit1.h"
#include "editor/ListBox.h"
#include "platform/Win1250.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <memory>

namespace {

// The test files, made once per size and kept for the whole run.
class Tests
{
public:
    QString nameFor(int n)
    {
        auto found = m_names.find(n);
        if (found != m_names.end())
            return found->second;
        const QString name = QStringLiteral("test%1").arg(n);
        m_folder.write(name + QStringLiteral(".TST"), bench::testBytes(n));
        return m_names.emplace(n, name).first->second;
    }
    QString pathOf(const QString& name) const { return m_folder.filePath(name + QStringLiteral(".TST")); }

private:
    bench::WorkingFolder m_folder;
    std::map<int, QString> m_names;
};

Tests& tests()
{
    static Tests instance;
    return instance;
}

// Accepting a name: the file opened, its first question shown and the list filled.
void EditorOpen(benchmark::State& state)
{
    const int n = int(state.range(0));
    const bool drawn = state.range(1) != 0;
    const QString name = tests().nameFor(n);
    quizztest::FakeServices fake;
    TApplication app(fake.services());
    TForm1& f = app.form1();
    f.show();
    QApplication::processEvents();

    for (auto _ : state) {
        state.PauseTiming();
        f.nowy1->trigger(); // "napisz nowy test": name entry, an empty list
        f.nazwaplikuEdit->setText(name);
        QApplication::processEvents();
        state.ResumeTiming();

        f.AkceptujeNazweButon->click();
        // Drawn, the page as a whole is on the screen: a cost of its own, the same for any
        // number of questions.
        if (drawn) {
            QApplication::processEvents();
        } else {
            state.PauseTiming();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
    if (f.ListBoxZapis->count() != n || !fake.boxes.errors.isEmpty())
        state.SkipWithError("the list does not hold every question");
    state.counters["questions"] = n;
}

void EditorFloor(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString path = tests().pathOf(tests().nameFor(n));
    const auto question = TQuestionRecord::Layouts[TQuestionRecord::Question];
    constexpr qsizetype chunk = qsizetype(RecordSize) * 256;
    QByteArray buffer(chunk, Qt::Uninitialized);
    QStringList questions;

    for (auto _ : state) {
        questions.clear();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the test");
            break;
        }
        qint64 got;
        while ((got = file.read(buffer.data(), chunk)) > 0) {
            for (qint64 at = 0; at + RecordSize <= got; at += RecordSize) {
                const char* field = buffer.constData() + at + question.offset;
                const int length = std::min<int>(static_cast<unsigned char>(field[0]), question.maxLength);
                questions.append(platform::fromWin1250(QByteArrayView(field + 1, length)));
            }
        }
        benchmark::DoNotOptimize(questions.data());
    }
    if (questions.size() != n)
        state.SkipWithError("wrong number of questions");
    state.counters["questions"] = n;
}

} // namespace

BENCHMARK(EditorOpen)
    ->ArgNames({"questions", "drawn"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EditorFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

QUIZZARIUM_BENCHMARK_MAIN();
