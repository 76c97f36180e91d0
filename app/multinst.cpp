/*
 * Keeps a single running instance for each user, using a lock file and a local socket named alike
 * in the runtime directory, or in the temp directory when that is unusable. claim takes the lock
 * without waiting and, on success, listens on the socket. A later start that is refused calls
 * notifyRunningInstance, which connects and disconnects at once; each such connection makes the
 * first instance emit noticeReceived, and bringToFront then raises the given window.
 */
#include "app/multinst.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>
#include <QWidget>

#include <unistd.h>

namespace multinst {

namespace {

// A later start may come while the first is between taking the lock and listening.
constexpr int NoticeDeadlineMs = 1000;
// Pause between connection attempts while the deadline lasts.
constexpr int NoticeRetryMs = 20;

// An empty path, a non-directory or a directory that cannot be written to is rejected.
bool usableRuntimeDirectory(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

} // namespace

QString defaultDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return usableRuntimeDirectory(runtime) ? runtime : QDir::tempPath();
}

// Each run of characters other than ASCII letters and digits becomes one dash, and trailing dashes
// are dropped, so "Quiz Zarium!" gives "Quiz-Zarium". Outside the runtime directory, the user id
// is appended so that different users' names in the temp directory differ.
QString baseName(bool inRuntimeDirectory)
{
    static const QRegularExpression unfit(QStringLiteral("[^A-Za-z0-9]+"));
    QString name = QString::fromLatin1(SingleInstanceName).replace(unfit, QStringLiteral("-"));
    while (name.endsWith(QLatin1Char('-')))
        name.chop(1);
    if (!inRuntimeDirectory)
        name += QStringLiteral("-%1").arg(::getuid());
    return name;
}

// The user-id suffix is added exactly when the directory falls back to the temp directory.
SingleInstanceGuard::SingleInstanceGuard(QObject* parent)
    : SingleInstanceGuard(defaultDirectory(),
                          baseName(usableRuntimeDirectory(qEnvironmentVariable("XDG_RUNTIME_DIR"))), parent)
{}

SingleInstanceGuard::SingleInstanceGuard(const QString& directory, const QString& name, QObject* parent)
    : QObject(parent), m_directory(directory), m_name(name)
{}

SingleInstanceGuard::~SingleInstanceGuard() = default;

QString SingleInstanceGuard::lockFilePath() const
{
    return QDir(m_directory).filePath(m_name + QStringLiteral(".lock"));
}

QString SingleInstanceGuard::serverPath() const
{
    return QDir(m_directory).filePath(m_name + QStringLiteral(".socket"));
}

// tryLock(0) does not wait. On success, the lock lives in m_lock for the guard's lifetime, and so
// does the instance's claim.
bool SingleInstanceGuard::claim()
{
    auto lock = std::make_unique<QLockFile>(lockFilePath());
    // Only a dead owner makes a lock stale, never its age: a long run keeps its lock.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        acceptNotices();
        return true;
    }
    // Anything but a lock held by a live instance leaves this start unguarded, not refused.
    return lock->error() != QLockFile::LockFailedError;
}

void SingleInstanceGuard::acceptNotices()
{
    // Holding the lock makes any socket of that name a leftover of a killed instance.
    QLocalServer::removeServer(serverPath());
    m_server = new QLocalServer(this);
    // Only the same user can connect to the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // If listening fails, the instance still runs, but no notices reach it.
    if (!m_server->listen(serverPath())) {
        delete m_server;
        m_server = nullptr;
        return;
    }
    // A notice carries no data: each connection counts as one notice and is closed at once.
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
            emit noticeReceived();
        }
    });
}

bool SingleInstanceGuard::notifyRunningInstance() const
{
    const QDeadlineTimer deadline(NoticeDeadlineMs);
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(serverPath());
        // The wait is at least 1 ms, so the last attempt still gets a short, bounded wait when the
        // deadline is almost used up.
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.disconnectFromServer();
            return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(NoticeRetryMs);
    }
}

void bringToFront(QWidget* mainWindow)
{
    // A null window is ignored.
    if (!mainWindow)
        return;
    // Only the minimized flag is cleared, so other state flags such as maximized are kept.
    if (mainWindow->isMinimized())
        mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
    mainWindow->show();
    mainWindow->raise();
    mainWindow->activateWindow();
}

} // namespace multinst
