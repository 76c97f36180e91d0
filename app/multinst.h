#pragma once

// One running instance per user session. The first start holds a lock file and listens on a
// local socket, both named from SingleInstanceName in the user's runtime folder; a later start
// finds the lock taken, connects to the socket with an empty notice and ends.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QWidget;

namespace multinst {

inline constexpr char SingleInstanceName[] = "E ze jdb Qotjuj!";

// The folder that holds the lock and the socket: $XDG_RUNTIME_DIR when it is usable, else the
// temporary folder.
QString defaultDirectory();

// The name both files share: SingleInstanceName made fit for a file name. Outside the runtime
// folder the user id goes into it, so users of one machine do not meet.
QString baseName(bool inRuntimeDirectory);

class SingleInstanceGuard : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstanceGuard(QObject* parent = nullptr);
    // For tests: the lock and the socket in another folder.
    SingleInstanceGuard(const QString& directory, const QString& name, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // Tests for a running instance and marks this one as running, in one step. True for the
    // first instance, which from now on receives the notices of later starts. When the guard
    // cannot be set up at all, the program runs unguarded as a first instance.
    bool claim();
    // A later start: hands the running instance an empty notice. False when none took it.
    bool notifyRunningInstance() const;

    QString lockFilePath() const;
    QString serverPath() const;

signals:
    // A later start has asked this instance to come forward.
    void noticeReceived();

private:
    void acceptNotices();

    QString m_directory;
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

// What the first instance does on a notice: restores its main window when it is minimised,
// and brings it to the front.
void bringToFront(QWidget* mainWindow);

} // namespace multinst
