/*
 * Reads and writes a test file as a run of fixed-size question records, each addressed by its
 * record position. TQuestionRecord stores each field as one length byte followed by at most
 * maxLength Windows-1250 bytes, at a fixed offset. TTestFile binds a name and opens it through
 * POSIX calls. ReadRecord and WriteRecord each advance m_position by one record, GoToRecord sets
 * it, and AtEnd compares it with the file size. While a ReadAhead object lives, reads come from a
 * block of up to 64 records and the size is taken once when the object is made; WriteRecord keeps
 * both of these current. Errors are raised as file error text, and closeQuietly drops the
 * descriptor without reporting anything.
 */
#include "testfile/TestFile.h"

#include "platform/Files.h"
#include "platform/QuizError.h"
#include "platform/Win1250.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The number a file operation reports on a file that is not open.
constexpr int FileNotOpen = 103;

// Most errors here are raised without the path, through the empty default.
[[noreturn]] void raiseErrno(int err, const QString& path = {})
{
    platform::raise(platform::fileErrorText(err, path));
}

} // namespace

QString TQuestionRecord::text(Field field) const
{
    return platform::fromWin1250(storedBytes(field));
}

QByteArrayView TQuestionRecord::storedBytes(Field field) const
{
    // Skips the field's length byte.
    return QByteArrayView(bytes.data() + Layouts[field].offset + 1, storedLength(field));
}

void TQuestionRecord::setText(Field field, QStringView text)
{
    const Layout layout = Layouts[field];
    // Cuts the text to maxLength characters before encoding; Windows-1250 uses one byte per
    // character, so the count fits the field. Old bytes past the new length stay in place, and
    // storedLength ignores them.
    const QByteArray encoded = platform::toWin1250(text.left(layout.maxLength));
    bytes[layout.offset] = static_cast<char>(encoded.size());
    std::copy(encoded.begin(), encoded.end(), bytes.begin() + layout.offset + 1);
}

int TQuestionRecord::storedLength(Field field) const
{
    const Layout layout = Layouts[field];
    // A length byte larger than the field allows is clamped; for example, 200 with a maxLength of
    // 150 reads as 150.
    return std::min<int>(static_cast<unsigned char>(bytes[layout.offset]), layout.maxLength);
}

TTestFile::~TTestFile()
{
    closeQuietly();
}

void TTestFile::BindName(const QString& fileName)
{
    // Rebinding closes any file that is open first.
    closeQuietly();
    m_name = fileName;
}

void TTestFile::OpenExisting(Access access)
{
    // No O_CREAT here, so a missing file raises.
    open(O_RDWR, access);
}

void TTestFile::CreateEmpty()
{
    // An existing file is emptied.
    open(O_RDWR | O_CREAT | O_TRUNC, Access::ReadWrite);
}

void TTestFile::open(int flags, Access access)
{
    closeQuietly();
    const QString path = platform::resolvePath(m_name);
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), flags | O_CLOEXEC, 0644);
    bool readOnly = false;
    // Falls back to read-only only with ReadWriteOrReadOnly, and only on permission or read-only
    // medium errors. m_readOnly then makes WriteRecord raise.
    if (fd < 0 && access == Access::ReadWriteOrReadOnly &&
        (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        readOnly = true;
    }
    if (fd < 0)
        raiseErrno(errno, path);
    struct stat info
    {
    };
    // A directory can be opened for reading, so it is rejected here with EISDIR. A failed fstat
    // lets the open stand.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        raiseErrno(EISDIR);
    }
    m_fd = fd;
    m_readOnly = readOnly;
    m_block.clear();
    // requireStillNamed compares against this absolute path.
    m_openedPath = QFileInfo(path).absoluteFilePath();
    m_position = 0;
}

void TTestFile::GoToRecord(std::int32_t record)
{
    requireOpen();
    // No range check here; AtEnd and ReadRecord judge the position.
    m_position = record;
}

bool TTestFile::AtEnd() const
{
    requireOpen();
    // While reading ahead, the size taken by ReadAhead, as grown by WriteRecord, stands in for an
    // fstat on every call.
    if (m_readingAhead)
        return m_position * RecordSize >= m_sizeAhead;
    struct stat info
    {
    };
    if (::fstat(m_fd, &info) != 0)
        raiseErrno(errno);
    // A trailing partial record does not count as the end. With 2.5 records' worth of bytes,
    // position 2 is not at end, and ReadRecord then raises.
    return m_position * RecordSize >= info.st_size;
}

void TTestFile::ReadRecord()
{
    requireOpen();
    // When the block cannot hold the record, the pread path below runs and reports the cause.
    if (m_readingAhead && readFromBlock()) {
        ++m_position;
        return;
    }
    std::size_t done = 0;
    const off_t offset = static_cast<off_t>(m_position) * RecordSize;
    while (done < RecordSize) {
        const ssize_t n = ::pread(m_fd, RecordBuffer.bytes.data() + done, RecordSize - done,
                                  offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            raiseErrno(errno);
        }
        // Zero bytes means the file ended before a whole record.
        if (n == 0)
            platform::raise(QStringLiteral("Read beyond end of file"));
        done += static_cast<std::size_t>(n);
    }
    ++m_position;
}

void TTestFile::WriteRecord()
{
    if (!isOpen() || m_readOnly)
        platform::raise(QStringLiteral("File access denied"));
    // Refuses to write when the open file has been deleted or replaced under its name.
    requireStillNamed();
    struct stat before
    {
    };
    if (::fstat(m_fd, &before) != 0)
        raiseErrno(errno);
    std::size_t done = 0;
    const off_t offset = static_cast<off_t>(m_position) * RecordSize;
    while (done < RecordSize) {
        const ssize_t n = ::pwrite(m_fd, RecordBuffer.bytes.data() + done, RecordSize - done,
                                   offset + static_cast<off_t>(done));
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        const int err = n < 0 ? errno : ENOSPC;
        // A record that could not be written whole must not stay behind as a partial last
        // record: the file would no longer be a whole number of records.
        if (before.st_size < offset + static_cast<off_t>(RecordSize)) {
            // Cuts only when this record reached past the old end. A record inside the old size is
            // not cut.
            const int cut = ::ftruncate(m_fd, before.st_size);
            Q_UNUSED(cut) // the write error is the one to report
        }
        raiseErrno(err);
    }
    if (m_readingAhead) {
        m_block.clear();
        // Clears the block so later reads cannot return stale bytes, and grows the size when the
        // record was appended.
        m_sizeAhead = std::max<std::int64_t>(m_sizeAhead, offset + RecordSize);
    }
    ++m_position;
}

// The record at the position, from the block read ahead or a new block read from there.
// False when the file does not hold it whole (or a read fails): the caller's own read then
// reports why.
bool TTestFile::readFromBlock()
{
    constexpr std::size_t BlockRecords = 64;
    const std::int64_t offset = m_position * RecordSize;
    const auto holds = [&] {
        return offset >= m_blockStart &&
               offset + RecordSize <= m_blockStart + static_cast<std::int64_t>(m_block.size());
    };
    if (!holds()) {
        // Reads up to 64 records from the current position; near the end of the file the block
        // comes out shorter.
        m_block.resize(BlockRecords * RecordSize);
        std::size_t done = 0;
        while (done < m_block.size()) {
            const ssize_t n = ::pread(m_fd, m_block.data() + done, m_block.size() - done,
                                      static_cast<off_t>(offset) + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            // A read error or the end of the file stops the loop, and the block keeps what was
            // read.
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        m_block.resize(done);
        m_blockStart = offset;
        // Fewer bytes than one whole record were read.
        if (!holds())
            return false;
    }
    const auto from = m_block.begin() + (offset - m_blockStart);
    std::copy(from, from + RecordSize, RecordBuffer.bytes.begin());
    return true;
}

TTestFile::ReadAhead::ReadAhead(TTestFile& file) : m_file(file)
{
    struct stat info
    {
    };
    // Without the size, nothing is read ahead: the file's own operations report the fault.
    if (!m_file.isOpen() || ::fstat(m_file.m_fd, &info) != 0)
        return;
    // The size is taken once here, so AtEnd does not need fstat while the object lives.
    m_file.m_sizeAhead = info.st_size;
    m_file.m_block.clear();
    m_file.m_readingAhead = true;
}

TTestFile::ReadAhead::~ReadAhead()
{
    m_file.m_readingAhead = false;
    // Swapping with an empty vector also frees the block's memory, which clear alone would keep.
    std::vector<char>().swap(m_file.m_block);
}

void TTestFile::CloseFile()
{
    requireOpen();
    const int fd = m_fd;
    // The descriptor is dropped before close, so a failed close still leaves the object closed and
    // never closes it twice.
    m_fd = -1;
    m_readOnly = false;
    if (::close(fd) != 0 && errno != EINTR)
        raiseErrno(errno);
}

void TTestFile::requireOpen() const
{
    if (!isOpen())
        platform::raise(QStringLiteral("I/O error %1").arg(FileNotOpen));
}

// Here another program can delete or replace a file while it is open. Writes would then go
// to a file that no name reaches any more: lost, yet reported as saved.
void TTestFile::requireStillNamed() const
{
    struct stat held
    {
    };
    struct stat named
    {
    };
    if (::fstat(m_fd, &held) != 0)
        raiseErrno(errno);
    const QByteArray native = QFile::encodeName(m_openedPath);
    // A link count of 0 means the file was deleted. A different device or inode under the name
    // means it was replaced.
    if (held.st_nlink == 0 || ::stat(native.constData(), &named) != 0 || named.st_dev != held.st_dev ||
        named.st_ino != held.st_ino)
        raiseErrno(ENOENT);
}

void TTestFile::closeQuietly()
{
    // Close errors are ignored, and with nothing open only the state is reset.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_readOnly = false;
}
