// Arbitrary bytes as a test file: every record is walked the way the runner and the editor
// walk it, every field read, written back unchanged and read again, and the record written
// back in place. A file written back unchanged must hold the same test.

#include "FuzzSupport.h"

#include "platform/QuizError.h"
#include "testfile/TestFile.h"

#include <QFile>

#include <cstdint>

using fuzzsupport::check;

namespace {

const QString FileName = QStringLiteral("fuzz.TST");

void writeInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        fuzzsupport::fail("cannot write the input file");
}

// Reads every field, writes it back and reads it again; returns the record as it must be
// on disk afterwards (length bytes above a field's maximum come back as the maximum).
std::array<char, RecordSize> roundTrip(TQuestionRecord& record)
{
    std::array<char, RecordSize> expected = record.bytes;
    for (int f = 0; f < TQuestionRecord::FieldCount; ++f) {
        const auto field = static_cast<TQuestionRecord::Field>(f);
        const TQuestionRecord::Layout layout = TQuestionRecord::Layouts[f];
        const QString text = record.text(field);
        const int length = record.storedLength(field);
        check(length >= 0 && length <= layout.maxLength, "stored length within the field");
        check(text.size() == length, "one character per stored byte");

        record.setText(field, text);
        check(record.text(field) == text, "a field read and written back reads the same");
        expected[layout.offset] = static_cast<char>(length);
        check(record.bytes == expected, "writing a field back changes only its length byte");
    }
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::session();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::session();
    writeInput(data, size);

    TTestFile file;
    file.BindName(FileName);
    file.OpenExisting();
    QByteArray expected;
    std::int32_t index = 0;
    for (;; ++index) {
        file.GoToRecord(index);
        if (file.AtEnd())
            break;
        try {
            file.ReadRecord();
        } catch (const platform::QuizError& e) {
            // Only an incomplete last record may fail, and only as the end of the file.
            check(e.text() == QLatin1String("Read beyond end of file"), "a short read says so");
            check(qsizetype(index + 1) * RecordSize > qsizetype(size), "only the last record is short");
            break;
        }
        const std::array<char, RecordSize> written = roundTrip(file.RecordBuffer);
        file.GoToRecord(index);
        file.WriteRecord();
        check(file.position() == index + 1, "a write moves one record on");
        expected.append(written.data(), RecordSize);
    }
    check(qsizetype(index) == qsizetype(size) / RecordSize, "every whole record is read");
    file.CloseFile();

    // The whole records as written back, and the incomplete rest untouched.
    expected.append(reinterpret_cast<const char*>(data) + expected.size(), qsizetype(size) - expected.size());
    QFile reread(FileName);
    check(reread.open(QIODevice::ReadOnly), "the file is still there");
    check(reread.readAll() == expected, "the file holds the same test after writing it back");
    return 0;
}
