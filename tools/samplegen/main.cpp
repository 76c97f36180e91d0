// Makes the sample working folder: every source "<name>.txt" of the source folder becomes
// the test "<name>.TST" in the output folder, and the question pictures are drawn into
// its "media" folder.
//
//     samplegen SOURCE_FOLDER OUTPUT_FOLDER

#include "Drawings.h"
#include "SampleSource.h"

#include "platform/QuizError.h"
#include "testfile/TestFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

void report(const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}

QList<samplegen::SampleTest> readSources(const QDir& sourceFolder)
{
    QList<samplegen::SampleTest> tests;
    const QStringList names = sourceFolder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(sourceFolder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw samplegen::SourceError(
                QStringLiteral("%1: %2").arg(name, file.errorString()).toStdString());
        tests.append(samplegen::parseSampleSource(name, file.readAll()));
    }
    if (tests.isEmpty())
        throw samplegen::SourceError(
            QStringLiteral("no *.txt sources in %1").arg(sourceFolder.path()).toStdString());
    return tests;
}

// Written through the program's own test file, as the editor would write it.
void writeTest(const QDir& outputFolder, const samplegen::SampleTest& test)
{
    TTestFile file;
    file.BindName(outputFolder.filePath(test.name + QStringLiteral(".TST")));
    file.CreateEmpty();
    for (int i = 0; i < test.records.size(); ++i) {
        file.RecordBuffer = test.records[i];
        file.GoToRecord(i);
        file.WriteRecord();
    }
    file.CloseFile();
}

bool writePictures(const QDir& mediaFolder)
{
    for (const samplegen::Drawing& drawing : samplegen::sampleDrawings()) {
        const QString path = mediaFolder.filePath(drawing.fileName);
        const bool jpeg = drawing.fileName.endsWith(QLatin1String(".jpg"));
        if (!drawing.draw().save(path, jpeg ? "JPG" : "BMP", jpeg ? 90 : -1)) {
            report(QStringLiteral("cannot write ") + path);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing text needs a GUI application, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 3) {
        report(QStringLiteral("usage: samplegen SOURCE_FOLDER OUTPUT_FOLDER"));
        return 2;
    }
    const QDir sourceFolder(args[1]);
    const QDir outputFolder(args[2]);

    QList<samplegen::SampleTest> tests;
    try {
        // Every source is read before anything is written: a mistake leaves the folder as it was.
        tests = readSources(sourceFolder);
    } catch (const samplegen::SourceError& e) {
        report(QString::fromStdString(e.what()));
        return 1;
    }

    if (!QDir().mkpath(outputFolder.filePath(QStringLiteral("media")))) {
        report(QStringLiteral("cannot make ") + outputFolder.filePath(QStringLiteral("media")));
        return 1;
    }
    try {
        for (const samplegen::SampleTest& test : tests)
            writeTest(outputFolder, test);
    } catch (const platform::QuizError& e) {
        report(QStringLiteral("cannot write the tests: ") + e.text());
        return 1;
    }
    return writePictures(QDir(outputFolder.filePath(QStringLiteral("media")))) ? 0 : 1;
}
