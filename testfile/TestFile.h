#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

// Size of one question on disk; a test file is a plain sequence of these.
inline constexpr int RecordSize = 670;

// One question as stored: nine counted text fields one after another. A counted field of
// maximum m is one length byte and room for m Windows-1250 characters; bytes behind the
// text are not part of the value and are left as the buffer held them.
class TQuestionRecord
{
public:
    enum Field {
        Question,
        AnswerA,
        AnswerB,
        AnswerC,
        AnswerD,
        PictureFile,
        MediaFile,
        MediaFolder,
        CorrectAnswer
    };
    static constexpr int FieldCount = 9;

    struct Layout
    {
        int offset;
        int maxLength;
    };
    static constexpr std::array<Layout, FieldCount> Layouts{{
        {0, 200},   // Question
        {201, 100}, // AnswerA
        {302, 100}, // AnswerB
        {403, 100}, // AnswerC
        {504, 100}, // AnswerD
        {605, 20},  // PictureFile
        {626, 20},  // MediaFile
        {647, 20},  // MediaFolder
        {668, 1},   // CorrectAnswer
    }};

    // The field's text. A length byte above the field's maximum (never written by this
    // program) reads as the maximum, so a read never leaves the field.
    QString text(Field field) const;
    // Cuts the text to the field's maximum and sets the length byte; the rest of the
    // field keeps its bytes.
    void setText(Field field, QStringView text);

    int storedLength(Field field) const;
    // The field's text as stored, in Windows-1250.
    QByteArrayView storedBytes(Field field) const;

    std::array<char, RecordSize> bytes{};
};

// The one current test file of the program, shared by the runner and the editor.
// Every failing operation raises a platform::QuizError with the file error text.
class TTestFile
{
public:
    enum class Access {
        ReadWrite,
        // Falls back to reading only when writing is denied; for the runner, which never
        // writes, so a test on a read-only medium can still be taken.
        ReadWriteOrReadOnly,
    };

    TTestFile() = default;
    TTestFile(const TTestFile&) = delete;
    TTestFile& operator=(const TTestFile&) = delete;
    ~TTestFile();

    void BindName(const QString& fileName);
    void OpenExisting(Access access = Access::ReadWrite);
    void CreateEmpty();
    void GoToRecord(std::int32_t record);
    bool AtEnd() const;
    void ReadRecord();
    void WriteRecord();
    void CloseFile();

    // While one lives, the file is read ahead in blocks and AtEnd takes the file's size as it
    // was when reading ahead began: for a step that walks the whole file in one go, one
    // system call per block instead of two per record. Steps that read one record see the
    // file as it stands.
    class ReadAhead
    {
    public:
        explicit ReadAhead(TTestFile& file);
        ~ReadAhead();
        ReadAhead(const ReadAhead&) = delete;
        ReadAhead& operator=(const ReadAhead&) = delete;

    private:
        TTestFile& m_file;
    };

    bool isOpen() const { return m_fd >= 0; }
    bool isReadOnly() const { return m_readOnly; }
    const QString& boundName() const { return m_name; }
    std::int64_t position() const { return m_position; }

    TQuestionRecord RecordBuffer;
    std::int32_t RecordIndex = 0;

private:
    void open(int flags, Access access);
    void requireOpen() const;
    void requireStillNamed() const;
    void closeQuietly();

    int m_fd = -1;
    bool m_readOnly = false;
    QString m_name;
    QString m_openedPath;        // absolute, as found when opened
    std::int64_t m_position = 0; // in records

    bool readFromBlock();
    bool m_readingAhead = false;
    std::int64_t m_sizeAhead = 0; // bytes, when reading ahead began
    std::vector<char> m_block;
    std::int64_t m_blockStart = 0; // bytes
};
