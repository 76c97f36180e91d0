/*
 * Tests the single-instance guard in multinst: how its socket name and folder are chosen, that the
 * first guard claims the name while later ones fail to claim and notify it, that a stale socket
 * file is taken over, that an unusable folder lets the program run unguarded, and that
 * bringToFront raises a minimised or covered window. Helpers leave a dead socket file and set an
 * environment variable for one test, restoring it afterwards.
 */
#include "testutils.h"

#include "app/multinst.h"

#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>

namespace {

// Leaves a socket file with nobody listening, as a killed instance does.
bool leaveDeadSocket(const QString& path)
{
    // Binding creates the socket file; closing without listening leaves the file with nothing to
    // connect to. Returns true only if both the bind succeeded and the file exists.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // qstrncpy cuts the path to fit sun_path and always ends it with a null byte.
    qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

// Sets or unsets a variable for its lifetime; a null value unsets it. The destructor restores the
// old value, or unsets it if it was not set before, which is why m_had is kept apart from m_old.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestMultinst : public QObject
{
    Q_OBJECT
private slots:
    void namesComeFromTheOneName()
    {
        QCOMPARE(multinst::baseName(true), QStringLiteral("E-ze-jdb-Qotjuj"));
        // The base name without the runtime folder carries the user id, so users who share the
        // temporary folder get different names.
        QCOMPARE(multinst::baseName(false), QStringLiteral("E-ze-jdb-Qotjuj-%1").arg(::getuid()));
    }

    void folderIsTheRuntimeFolderWhenUsable_data()
    {
        QTest::addColumn<QString>("runtime"); // "<temp>" stands for a real folder
        QTest::addColumn<bool>("used");
        QTest::newRow("a real folder") << "<temp>" << true;
        QTest::newRow("unset") << QString() << false;
        QTest::newRow("missing") << "/nonexistent/quizz-runtime" << false;
    }
    void folderIsTheRuntimeFolderWhenUsable()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, used);
        QTemporaryDir temp;
        // The "<temp>" row is replaced by a real, existing temporary folder.
        const QString value = runtime == QLatin1String("<temp>") ? temp.path() : runtime;
        EnvironmentVariable variable("XDG_RUNTIME_DIR",
                                     value.isNull() ? QByteArray() : QFile::encodeName(value));
        // The runtime folder is used only when set and existing; an unset or missing one falls
        // back to QDir::tempPath().
        QCOMPARE(multinst::defaultDirectory(), used ? value : QDir::tempPath());
        multinst::SingleInstanceGuard guard;
        // The default guard places its socket in that folder, under the base name that matches
        // whether the runtime folder was used.
        QCOMPARE(QFileInfo(guard.serverPath()).absolutePath(),
                 QFileInfo(multinst::defaultDirectory()).absoluteFilePath());
        QCOMPARE(QFileInfo(guard.serverPath()).completeBaseName(), multinst::baseName(used));
    }

    void laterStartsNotifyTheFirst()
    {
        QTemporaryDir dir;
        multinst::SingleInstanceGuard first(dir.path(), QStringLiteral("guard"));
        QVERIFY(first.claim());
        QSignalSpy notices(&first, &multinst::SingleInstanceGuard::noticeReceived);
        // Each later guard fails to claim and notifies the first; QTRY_COMPARE waits because
        // notices arrive through the event loop.
        for (int i = 0; i < 3; ++i) {
            multinst::SingleInstanceGuard later(dir.path(), QStringLiteral("guard"));
            QVERIFY(!later.claim());
            QVERIFY(later.notifyRunningInstance());
        }
        QTRY_COMPARE(notices.count(), 3);
    }

    void endedFirstLeavesTheNameFree()
    {
        QTemporaryDir dir;
        {
            multinst::SingleInstanceGuard first(dir.path(), QStringLiteral("guard"));
            QVERIFY(first.claim());
        }
        multinst::SingleInstanceGuard next(dir.path(), QStringLiteral("guard"));
        QVERIFY(next.claim());
    }

    void deadSocketIsTakenOver()
    {
        QTemporaryDir dir;
        multinst::SingleInstanceGuard first(dir.path(), QStringLiteral("guard"));
        // The dead socket file sits at the server path before the first claim, and the claim must
        // still succeed and then accept notices.
        QVERIFY(leaveDeadSocket(first.serverPath()));
        QVERIFY(first.claim());
        QSignalSpy notices(&first, &multinst::SingleInstanceGuard::noticeReceived);
        multinst::SingleInstanceGuard later(dir.path(), QStringLiteral("guard"));
        QVERIFY(!later.claim());
        QVERIFY(later.notifyRunningInstance());
        QVERIFY(notices.wait(5000));
    }

    void unusableFolderRunsUnguarded()
    {
        // With a missing folder the claim still reports success, so the program runs, but no
        // running instance can be notified.
        multinst::SingleInstanceGuard guard(QStringLiteral("/nonexistent/quizz"), QStringLiteral("guard"));
        QVERIFY(guard.claim());
        QVERIFY(!guard.notifyRunningInstance());
    }

    void noticeBringsMinimisedWindowToFront_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("minimised") << true;
        QTest::newRow("behind another window") << false;
    }
    void noticeBringsMinimisedWindowToFront()
    {
        QFETCH(bool, minimised);
        QWidget main;
        QWidget other;
        main.setGeometry(0, 0, 300, 200);
        other.setGeometry(0, 0, 300, 200);
        main.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        if (minimised) {
            main.showMinimized();
            QTRY_VERIFY(main.isMinimized());
        }
        // Whether minimised or only covered by another window, bringToFront must leave main
        // restored, visible and active.
        multinst::bringToFront(&main);
        QVERIFY(!main.isMinimized());
        QVERIFY(main.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &main);
    }
};

QUIZZARIUM_TEST_MAIN(TestMultinst)
#include "test_multinst.moc"
