/*
 * Checks two real platform services: the long time format given for a locale, and starting a
 * program by name with a parameter string. The program test writes a shell script that records the
 * arguments it receives and starts it through RealServices. It then polls for up to twenty seconds
 * for the script's output file and compares that file, line by line, with the expected arguments.
 */
#include "testutils.h"

#include "platform/RealServices.h"

#include <QFile>
#include <QLocale>

namespace {

// A shell script that writes its arguments, one a line, into "started" beside itself.
void writeRecorder(const quizztest::WorkingFolder& folder, const QString& name)
{
    // printf repeats '%s\n' once for each argument, so each argument lands on its own line; with
    // no arguments it still prints one empty line, hence the "\n" expected for the system-command
    // row. The script writes started.tmp and then renames it, so the polling test never reads a
    // half-written "started".
    folder.write(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/started.tmp\"\n"
                       "mv \"$(dirname \"$0\")/started.tmp\" \"$(dirname \"$0\")/started\"\n");
    QFile::setPermissions(folder.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestRealServices : public QObject
{
    Q_OBJECT
private slots:
    void longTimeFormatHasNoTimeZone_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::newRow("pl_PL") << "pl_PL"
                               << "HH:mm:ss";
        QTest::newRow("en_US") << "en_US"
                               << "h:mm:ss AP";
        QTest::newRow("C") << "C"
                           << "HH:mm:ss";
    }
    void longTimeFormatHasNoTimeZone()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QCOMPARE(platform::longTimeFormat(QLocale(locale)), format);
    }

    void startsTheProgramNamedWithItsParameters_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("arguments");

        QTest::newRow("quoted parameters") << "prog"
                                           << "prog"
                                           << R"(-a "dwa slowa" c)"
                                           << "-a\ndwa slowa\nc\n";
        // A bare name that is also a system command: the file named runs, not the command.
        QTest::newRow("name of a system command") << "ls"
                                                  << "ls"
                                                  << ""
                                                  << "\n";
        QTest::newRow("Windows-style name, other case") << "bin/prog"
                                                        << "BIN\\Prog"
                                                        << "x"
                                                        << "x\n";
    }
    void startsTheProgramNamedWithItsParameters()
    {
        QFETCH(QString, file);
        QFETCH(QString, program);
        QFETCH(QString, parameters);
        QFETCH(QString, arguments);
        quizztest::WorkingFolder folder;
        writeRecorder(folder, file);

        platform::RealServices services;
        services.services().programs.start(program, parameters);
        // The script writes beside itself, so for "bin/prog" the file looked for is bin/started,
        // not a file at the top of the folder.
        const QString started = QFileInfo(folder.filePath(file)).absolutePath() + QStringLiteral("/started");
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(started); }, 20000));
        QFile result(started);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(result.readAll()), arguments);
    }
};

QUIZZARIUM_TEST_MAIN(TestRealServices)
#include "test_realservices.moc"
