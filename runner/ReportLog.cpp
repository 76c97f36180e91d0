/*
 * Builds and appends entries of the report log. dateLine formats the clock's current date and
 * time. appendEntry encodes the date line and the result line as Windows-1250 text with CR LF ends
 * and writes the whole entry through one loop of writes. A new file gets the header line first,
 * while an existing one gets an empty line before the entry. When a write fails, the function
 * removes the file it created itself, or cuts an existing file back to its earlier length, and
 * then raises the file error text.
 */
#include "runner/ReportLog.h"

#include "platform/Files.h"
#include "platform/QuizError.h"
#include "platform/Win1250.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ReportLog {

namespace {

// Every line ends in CR LF, on any platform.
const QByteArray LineEnd("\r\n");

QByteArray line(const QString& text)
{
    return platform::toWin1250(text) + LineEnd;
}

[[noreturn]] void raiseErrno(int err, const QString& path)
{
    platform::raise(platform::fileErrorText(err, path));
}

} // namespace

// Uses the system locale with the clock's own short date and long time formats, and puts "20" in
// front without looking at the date.
QString dateLine(const platform::IClock& clock)
{
    const QDateTime now = clock.now();
    const QLocale locale = QLocale::system();
    return QStringLiteral("20") + locale.toString(now.date(), clock.shortDateFormat()) +
           QStringLiteral("  godzina  ") + locale.toString(now.time(), clock.longTimeFormat());
}

void appendEntry(const QString& dateLine, const QString& resultLine)
{
    // The name is resolved through platform::resolvePath, then encoded in the file system's
    // encoding for the POSIX calls.
    const QString path = platform::resolvePath(QString::fromLatin1(FileName));
    const QByteArray native = QFile::encodeName(path);
    const QByteArray body = line(dateLine) + line(resultLine);

    // created decides two things: whether the header goes out, and whether a failure deletes the
    // file or truncates it.
    bool created = false;
    int fd = -1;
    if (!platform::fileExists(path)) {
        // Exclusive, so that what a failure removes again is only ever our own new file.
        fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = fd >= 0;
        // EEXIST means another process made the file between the check and the open, so the append
        // open below takes over.
        if (fd < 0 && errno != EEXIST)
            raiseErrno(errno, path);
    }
    if (fd < 0) {
        fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0)
            raiseErrno(errno, path);
    }

    // A new file receives header CRLF, date CRLF, result CRLF. An existing file receives CRLF,
    // date CRLF, result CRLF, so the leading empty line separates this entry from the one before.
    const QByteArray entry =
        created ? line(QStringLiteral("                   WYNIKI TESTÓW")) + body : LineEnd + body;
    struct stat info
    {
    };
    // Stays -1 when the size cannot be read, and then a failed append is not truncated.
    const off_t lengthBefore = ::fstat(fd, &info) == 0 ? info.st_size : -1;

    qsizetype done = 0;
    int error = 0;
    while (done < entry.size()) {
        const ssize_t n = ::write(fd, entry.constData() + done, static_cast<size_t>(entry.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 bytes is reported as ENOSPC, a full disk.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    if (error != 0) {
        // A short write (a full disk) leaves part of the entry behind; take it out again.
        if (created) {
            ::close(fd);
            ::unlink(native.constData());
        } else {
            // Should that fail too, the write's error is still the one to report.
            if (lengthBefore >= 0 && done > 0) {
                [[maybe_unused]] const int ignored = ::ftruncate(fd, lengthBefore);
            }
            ::close(fd);
        }
        raiseErrno(error, path);
    }
    // An EINTR from close is not reported as an error.
    if (::close(fd) != 0 && errno != EINTR)
        raiseErrno(errno, path);
}

} // namespace ReportLog
