#pragma once

// Shared pieces of the benchmark programs: a main that runs the windows headless, a private
// working folder, builders of test files, pictures and pages, and the resident size.

#include "TestFiles.h"
#include "platform/Fonts.h"
#include "testfile/TestFile.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace bench {

// Runs before QApplication: headless windows, the media backend the program pins, and a
// runtime folder of our own so no running instance of the program is disturbed.
void prepareEnvironment();

// A fresh temporary folder made the current folder for the object's life.
class WorkingFolder
{
public:
    WorkingFolder();
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const;

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

using quizztest::Question;
using quizztest::recordBytes;

// Question i of a made-up test: Polish texts of varying length, as teachers write them.
Question sampleQuestion(int i);

// A test of n sample questions.
QByteArray testBytes(int n);

// A photograph-like picture (gradients, shapes and grain), so that it compresses and
// decodes as a real photograph does. Different seeds give different pictures.
QImage photograph(int width, int height, int seed);
QByteArray jpegBytes(const QImage& image, int quality = 85);

// A page of about `bytes` bytes in Windows-1250 with `links` links and `sounds`
// background sounds.
QByteArray presentationPage(qsizetype bytes, int links, int sounds);

// The process's resident size in kB, from /proc.
qint64 residentKb(int pid = 0);

} // namespace bench

// Google Benchmark's main with a QApplication around it.
#define QUIZZARIUM_BENCHMARK_MAIN()                                                                          \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        bench::prepareEnvironment();                                                                         \
        QApplication app(argc, argv);                                                                        \
        platform::installFontSubstitutes();                                                                  \
        ::benchmark::Initialize(&argc, argv);                                                                \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv))                                            \
            return 1;                                                                                        \
        ::benchmark::RunSpecifiedBenchmarks();                                                               \
        ::benchmark::Shutdown();                                                                             \
        return 0;                                                                                            \
    }
