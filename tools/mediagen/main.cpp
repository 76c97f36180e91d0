// Writes the sample sound, music and video of the working folder, or a small test picture:
//   quizzarium-mediagen FOLDER
//   quizzarium-mediagen --picture FILE.jpg
#include "MediaGen.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Returns an error text naming the file, or an empty string on success, as writeSamples does, so
// main handles both alike. QSaveFile writes a temporary file and commit() moves it into place, so
// a failed or short write leaves any earlier file at name as it was.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(name, file.errorString());
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before QGuiApplication is built, so the tool runs without a display unless the caller
    // chooses another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    QString error;
    if (arguments.size() == 2 && !arguments.at(1).startsWith(QLatin1Char('-'))) {
        error = mediagen::writeSamples(arguments.at(1));
    } else if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--picture")) {
        error = writeFile(arguments.at(2), mediagen::twoColourJpeg());
    } else {
        err << "usage: quizzarium-mediagen FOLDER\n"
               "       quizzarium-mediagen --picture FILE.jpg\n";
        return 2;
    }
    if (!error.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
