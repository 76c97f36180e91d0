/*
 * Helpers for file names that may use backslashes and the wrong letter case. fileErrorText turns
 * an errno value into the error text shown to the user. resolvePath turns backslashes into slashes
 * and finds each missing path component by a case-insensitive folder scan. fileExists tests the
 * resolved name, and matchesMask tests a name against a wildcard mask.
 */
#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace platform {

namespace {

bool parentFolderMissing(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return !QFileInfo(info.absolutePath()).isDir();
}

} // namespace

QString fileErrorText(int errorNumber, const QString& path)
{
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
        // A missing parent folder makes ENOENT read as a bad name: "/no/such/a.txt" with no "/no"
        // gives "Invalid filename", while a missing "a.txt" in an existing folder gives "File not
        // found".
        return parentFolderMissing(path) || errorNumber == ENOTDIR ? QStringLiteral("Invalid filename")
                                                                   : QStringLiteral("File not found");
    case EACCES:
    case EROFS:
    case EPERM:
    case EISDIR:
        return QStringLiteral("File access denied");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Too many open files");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Disk full");
    case ENAMETOOLONG:
        return QStringLiteral("Invalid filename");
    default:
        return QStringLiteral("I/O error %1").arg(errorNumber);
    }
}

QString resolvePath(const QString& path)
{
    QString unixPath = path;
    unixPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A path that already exists is returned with no folder scan.
    if (unixPath.isEmpty() || QFileInfo::exists(unixPath))
        return unixPath;

    const bool absolute = unixPath.startsWith(QLatin1Char('/'));
    const QStringList parts = unixPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        const QString base = current.isEmpty() ? QStringLiteral(".") : current;
        QString candidate = current + part;
        // An exact-case component is kept; the folder is scanned only when it is missing.
        if (!QFileInfo::exists(candidate)) {
            const QStringList entries =
                QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            QString match;
            int matches = 0;
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    match = entry;
                    ++matches;
                }
            }
            // No match or several, such as "Foo" and "FOO" for "foo", leave the whole path
            // unresolved, returned with slashes only.
            if (matches != 1)
                return unixPath;
            candidate = current + match;
        }
        current = candidate + QLatin1Char('/');
    }
    // Each step appended a slash; dropping the last gives "A/b.txt" for "a\B.TXT".
    current.chop(1);
    return current;
}

bool fileExists(const QString& path)
{
    return QFileInfo(resolvePath(path)).isFile();
}

bool matchesMask(const QString& fileName, const QString& mask)
{
    // The wildcard pattern is anchored to the whole name, so "*.tst" matches "A.TST" but not
    // "a.tst.bak".
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(mask),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(fileName).hasMatch();
}

} // namespace platform
