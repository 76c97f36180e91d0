/*
 * Turns one UTF-8 test source of "key: value" lines into question records, refusing anything the
 * stored test could not hold exactly. Parser walks the lines in order: a "pytanie" line closes the
 * pending question and opens a new one, other keys fill the pending record, and a "folder" line
 * sets the folder carried into later questions. finishQuestion checks and appends the pending
 * record, on each new question and once after the last line. Every check ends in fail, which
 * throws SourceError with the file name and line.
 */
#include "SampleSource.h"

#include "platform/Win1250.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace samplegen {

namespace {

using Field = TQuestionRecord::Field;

struct Key
{
    const char* name;
    Field field;
};

// "folder" is not here: it holds for the following questions as well, as the editor keeps
// the folder field when the author moves on to a new question.
constexpr std::array<Key, 8> QuestionKeys{{
    {"pytanie", Field::Question},
    {"A", Field::AnswerA},
    {"B", Field::AnswerB},
    {"C", Field::AnswerC},
    {"D", Field::AnswerD},
    {"poprawna", Field::CorrectAnswer},
    {"obraz", Field::PictureFile},
    {"media", Field::MediaFile},
}};

constexpr std::array<Field, 6> RequiredFields{Field::Question, Field::AnswerA, Field::AnswerB,
                                              Field::AnswerC,  Field::AnswerD, Field::CorrectAnswer};

// Only fields outside QuestionKeys fall through to "folder", the name used in messages about the
// media folder.
const char* keyName(Field field)
{
    for (const Key& key : QuestionKeys)
        if (key.field == field)
            return key.name;
    return "folder";
}

class Parser
{
public:
    explicit Parser(QString sourceName) : m_sourceName(std::move(sourceName)) {}

    SampleTest parse(const QByteArray& utf8)
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(utf8);
        if (decoder.hasError())
            fail(0, QStringLiteral("is not valid UTF-8"));
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);

        // Splitting on line feeds and trimming also strips the carriage return of Windows line
        // ends; line numbers count from 1.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            parseLine(i + 1, lines[i].trimmed());
        finishQuestion();

        if (m_test.records.isEmpty())
            fail(0, QStringLiteral("holds no questions"));
        // completeBaseName drops only the last extension: "geo.txt" gives "geo", "a.b.txt" gives
        // "a.b".
        m_test.name = QFileInfo(m_sourceName).completeBaseName();
        return m_test;
    }

private:
    struct Pending
    {
        int line = 0;
        TQuestionRecord record;
        // One flag per field, indexed by the field's value, to catch a repeated key here and a
        // missing one in finishQuestion.
        std::array<bool, TQuestionRecord::FieldCount> seen{};
    };

    [[noreturn]] void fail(int line, const QString& what) const
    {
        const QString where = line > 0 ? QStringLiteral("%1:%2: ").arg(m_sourceName).arg(line)
                                       : QStringLiteral("%1: ").arg(m_sourceName);
        throw SourceError((where + what).toStdString());
    }

    void parseLine(int line, const QString& text)
    {
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            return;
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        // Refuses both a line with no colon (-1) and one starting with a colon (0, an empty key).
        // Only the first colon splits, so a value may hold more colons.
        if (colon <= 0)
            fail(line, QStringLiteral("expected \"key: value\""));
        const QString key = text.left(colon).trimmed();
        const QString value = text.mid(colon + 1).trimmed();

        if (key == QLatin1String("folder")) {
            // An empty folder is accepted; it clears the folder, and finishQuestion then refuses
            // any later question that names a file.
            checkStorable(line, Field::MediaFolder, value);
            m_folder = value;
            // A folder line inside a question also changes that question, not only the later ones.
            if (m_pending)
                m_pending->record.setText(Field::MediaFolder, m_folder);
            return;
        }

        const auto found = std::find_if(QuestionKeys.begin(), QuestionKeys.end(),
                                        [&](const Key& k) { return key == QLatin1String(k.name); });
        if (found == QuestionKeys.end())
            fail(line, QStringLiteral("unknown key \"%1\"").arg(key));

        if (found->field == Field::Question) {
            finishQuestion();
            m_pending.emplace();
            m_pending->line = line;
            m_pending->record.setText(Field::MediaFolder, m_folder);
        } else if (!m_pending) {
            fail(line, QStringLiteral("\"%1\" comes before the first \"pytanie\"").arg(key));
        }

        const int index = found->field;
        if (m_pending->seen[index])
            fail(line, QStringLiteral("\"%1\" given twice in one question").arg(key));
        m_pending->seen[index] = true;
        checkValue(line, found->field, value);
        m_pending->record.setText(found->field, value);
    }

    void checkValue(int line, Field field, const QString& value) const
    {
        checkStorable(line, field, value);
        if (field == Field::CorrectAnswer) {
            static const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                             QStringLiteral("D")};
            // Only capital A to D pass; "a" is refused.
            if (!letters.contains(value))
                fail(line,
                     QStringLiteral("the correct answer must be one of A, B, C, D, not \"%1\"").arg(value));
        } else if (field == Field::PictureFile || field == Field::MediaFile) {
            // The program takes a name of fewer than two characters for "none".
            if (value.size() < 2)
                fail(line, QStringLiteral("a file name needs at least two characters"));
        } else if (value.isEmpty()) {
            fail(line, QStringLiteral("\"%1\" is empty").arg(QLatin1String(keyName(field))));
        }
    }

    void checkStorable(int line, Field field, const QString& value) const
    {
        const int maximum = TQuestionRecord::Layouts[field].maxLength;
        if (value.size() > maximum)
            fail(line, QStringLiteral("\"%1\" has %2 characters, the field holds %3")
                           .arg(QLatin1String(keyName(field)))
                           .arg(value.size())
                           .arg(maximum));
        // A round trip through Windows-1250 that changes the text shows a character the code page
        // lacks, a Cyrillic letter for instance.
        if (platform::fromWin1250(platform::toWin1250(value)) != value)
            fail(line, QStringLiteral("\"%1\" holds a character that Windows-1250 cannot store")
                           .arg(QLatin1String(keyName(field))));
    }

    void finishQuestion()
    {
        if (!m_pending)
            return;
        for (Field field : RequiredFields)
            if (!m_pending->seen[field])
                fail(m_pending->line,
                     QStringLiteral("question lacks \"%1\"").arg(QLatin1String(keyName(field))));
        // A question naming a picture or media file is refused when the folder in force as it ends
        // is empty.
        const bool needsFolder = m_pending->seen[Field::PictureFile] || m_pending->seen[Field::MediaFile];
        // With no folder the program looks in the file system's root.
        if (needsFolder && m_folder.isEmpty())
            fail(m_pending->line, QStringLiteral("question names a picture or media file but no folder"));
        m_test.records.append(m_pending->record);
        m_pending.reset();
    }

    QString m_sourceName;
    QString m_folder;
    std::optional<Pending> m_pending;
    SampleTest m_test;
};

} // namespace

SampleTest parseSampleSource(const QString& sourceName, const QByteArray& utf8)
{
    // A new Parser per call, so no folder or pending question carries over from one source to the
    // next.
    return Parser(sourceName).parse(utf8);
}

} // namespace samplegen
