#pragma once

// Shared pieces of the test executables: a main that runs headless, a private working
// folder per test, and small file systems of our own for read-only and full-disk cases.

#include "platform/Fonts.h"
#include "platform/QuizError.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quizztest {

// Runs f and returns the text of the error it raised, or "" when it raised none.
inline QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::QuizError& e) {
        return e.text();
    }
    return {};
}

// Runs before QApplication, while the process has one thread.
inline void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info
    {
    };
    if (runtime.isEmpty() || ::stat(runtime.constData(), &info) != 0 || info.st_uid != ::geteuid()) {
        char pattern[] = "/tmp/quizz-runtime-XXXXXX";
        if (const char* dir = ::mkdtemp(pattern)) {
            ::chmod(dir, 0700);
            qputenv("XDG_RUNTIME_DIR", dir);
        }
    }
    // As root, a mount namespace of our own lets tests mount small read-only or full
    // file systems: root is not refused by permission bits.
    if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0)
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
}

inline QString sourceDir()
{
    return qEnvironmentVariable("QUIZZARIUM_SOURCE_DIR", QStringLiteral(QUIZZARIUM_SOURCE_DIR_DEFAULT));
}

// Makes a folder the current one for the object's life.
class CurrentFolder
{
public:
    explicit CurrentFolder(const QString& path) : m_previous(QDir::currentPath()) { QDir::setCurrent(path); }
    ~CurrentFolder() { QDir::setCurrent(m_previous); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString m_previous;
};

// A fresh temporary folder made the current folder for the object's life.
class WorkingFolder
{
public:
    WorkingFolder() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray read(const QString& name) const
    {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

// Fills the file system of the current folder to the last byte.
inline void fillDisk()
{
    const int fd = ::open("filler", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    while (::write(fd, "f", 1) > 0) {
    }
    ::close(fd);
}

// A small file system of its own in a temporary folder: it can be made read-only, and its
// size limit makes a full disk. As root this is a tmpfs; otherwise permission bits stand in
// for read-only and there is no size limit (fullDiskSupported() says so).
class ScratchMount
{
public:
    explicit ScratchMount(qint64 sizeBytes = 4 << 20)
    {
        m_path = m_dir.path() + QStringLiteral("/mnt");
        QDir().mkpath(m_path);
        if (::geteuid() == 0) {
            const QByteArray options = "size=" + QByteArray::number(sizeBytes);
            m_mounted = ::mount("quizztest", QFile::encodeName(m_path).constData(), "tmpfs", 0,
                                options.constData()) == 0;
        }
    }
    ~ScratchMount()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    const QString& path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + QLatin1Char('/') + name; }
    bool fullDiskSupported() const { return m_mounted; }
    bool usable() const { return m_mounted || ::geteuid() != 0; }

    void setReadOnly(bool readOnly)
    {
        const QByteArray path = QFile::encodeName(m_path);
        if (m_mounted) {
            const unsigned long flags = MS_REMOUNT | (readOnly ? static_cast<unsigned long>(MS_RDONLY) : 0UL);
            QVERIFY(::mount("quizztest", path.constData(), "tmpfs", flags, nullptr) == 0);
            return;
        }
        const QDir dir(m_path);
        for (const QString& name : dir.entryList(QDir::Files))
            QFile::setPermissions(dir.filePath(name),
                                  readOnly ? QFile::ReadOwner : (QFile::ReadOwner | QFile::WriteOwner));
        QFile::setPermissions(m_path, readOnly ? (QFile::ReadOwner | QFile::ExeOwner)
                                               : (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_mounted = false;
};

} // namespace quizztest

#define QUIZZARIUM_TEST_MAIN(TestObject)                                                                     \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        quizztest::prepareEnvironment();                                                                     \
        QApplication app(argc, argv);                                                                        \
        platform::installFontSubstitutes();                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
