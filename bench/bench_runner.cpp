// "Następne pytanie" on a question with a 1024×768 JPEG picture, against decoding that
// picture alone with libjpeg; and the resident size while a test with a picture on every
// question is taken.

#include "BenchSupport.h"
#include "fakes/FakeServices.h"

#include "app/Application.h"
#include "app/Unit1.h"
#include "runner/Unit2.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <vector>

#include <jpeglib.h>

namespace {

const QString PictureFolder = QStringLiteral("obrazy");
const QString PictureName = QStringLiteral("foto.jpg");

// The program's windows on recording services, with a working folder holding one picture
// and a test of two questions that both show it.
struct Runner
{
    bench::WorkingFolder folder;
    quizztest::FakeServices fake;
    TApplication app{fake.services()};
    TForm1& f = app.form1();

    Runner()
    {
        folder.write(PictureFolder + QLatin1Char('/') + PictureName,
                     bench::jpegBytes(bench::photograph(1024, 768, 1)));
        QByteArray test;
        for (int i = 0; i < 2; ++i) {
            bench::Question q = bench::sampleQuestion(i);
            q.picture = PictureName;
            q.folder = PictureFolder;
            test += bench::recordBytes(q);
        }
        folder.write(QStringLiteral("obraz.TST"), test);
        f.show();
        QApplication::processEvents();
    }

    // Chooses a test from the list as the learner does, and closes the name prompt.
    void chooseTest(const QString& fileName)
    {
        f.Label3->clicked();
        const auto items = f.FileListBox1->findItems(fileName, Qt::MatchExactly);
        if (items.isEmpty())
            qFatal("no test %s in the list", qPrintable(fileName));
        f.FileListBox1->setCurrentItem(items.first());
        emit f.FileListBox1->Click();
        app.raport().imieEdit->setText(QStringLiteral("Jan"));
        app.raport().Zamknij->click();
        QApplication::processEvents();
    }
};

void NextQuestion(benchmark::State& state)
{
    Runner runner;
    TForm1& f = runner.f;
    runner.chooseTest(QStringLiteral("obraz.TST"));
    const bool paint = state.range(0) != 0;

    for (auto _ : state) {
        // Always from question 1 to question 2: the test never ends.
        f.TestFile.RecordIndex = 0;
        f.nastepne->click();
        // The question is on the screen when the window has been drawn again.
        if (paint)
            QApplication::processEvents();
    }
    if (!runner.fake.boxes.errors.isEmpty() || f.foto->picture().size() != QSize(1024, 768))
        state.SkipWithError(qPrintable(runner.fake.boxes.errors.value(0, QStringLiteral("no picture"))));
}

struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// The floor: the file read and decoded by libjpeg into one buffer of RGB rows, nothing else.
bool decodeJpeg(const QByteArray& data, std::vector<unsigned char>& pixels)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<ErrorManager*>(c->err)->jump, 1);
    };
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t(cinfo.output_width) * 3;
    pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

void JpegDecode(benchmark::State& state)
{
    bench::WorkingFolder folder;
    folder.write(PictureName, bench::jpegBytes(bench::photograph(1024, 768, 1)));
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        QFile file(folder.filePath(PictureName));
        if (!file.open(QIODevice::ReadOnly) || !decodeJpeg(file.readAll(), pixels)) {
            state.SkipWithError("cannot decode the picture");
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}

// Takes a test of 100 questions, each with a picture of its own, and reports the resident
// size after question 20 and after the result: the run must not keep what it has shown.
void TestMemory(benchmark::State& state)
{
    constexpr int Questions = 100;
    constexpr int Pictures = 10; // distinct pictures, each under ten names
    Runner runner;
    TForm1& f = runner.f;
    QList<QByteArray> pictures;
    for (int i = 0; i < Pictures; ++i)
        pictures.append(bench::jpegBytes(bench::photograph(1024, 768, 100 + i)));
    QByteArray test;
    for (int i = 0; i < Questions; ++i) {
        bench::Question q = bench::sampleQuestion(i);
        q.picture = QStringLiteral("p%1.jpg").arg(i);
        q.folder = PictureFolder;
        runner.folder.write(PictureFolder + QLatin1Char('/') + q.picture, pictures[i % Pictures]);
        test += bench::recordBytes(q);
    }
    runner.folder.write(QStringLiteral("pamiec.TST"), test);

    qint64 after20 = 0;
    qint64 atEnd = 0;
    for (auto _ : state) {
        runner.chooseTest(QStringLiteral("pamiec.TST"));
        for (int question = 1; question <= Questions; ++question) {
            f.B->click();
            f.nastepne->click();
            QApplication::processEvents();
            if (question == 20)
                after20 = bench::residentKb();
        }
        runner.app.raport().Zapisz->click();
        QApplication::processEvents();
        atEnd = bench::residentKb();
    }
    if (!runner.fake.boxes.errors.isEmpty())
        state.SkipWithError(qPrintable(runner.fake.boxes.errors.first()));
    state.counters["rss_after_20_kb"] = double(after20);
    state.counters["rss_after_100_kb"] = double(atEnd);
}

} // namespace

BENCHMARK(NextQuestion)->ArgName("paint")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(TestMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

QUIZZARIUM_BENCHMARK_MAIN();
