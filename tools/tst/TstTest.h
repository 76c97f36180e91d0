#pragma once

#include "testfile/TestFile.h"

#include <QList>
#include <QString>

#include <array>

namespace tst {

using Field = TQuestionRecord::Field;

// One question as the texts of its record's fields.
struct Question
{
    std::array<QString, TQuestionRecord::FieldCount> fields;

    QString& operator[](Field field) { return fields[field]; }
    const QString& operator[](Field field) const { return fields[field]; }
    bool operator==(const Question&) const = default;

    // 0..3 for "A".."D"; -1 when CorrectAnswer is anything else, as the runner then marks
    // no answer and scores no choice.
    int correctIndex() const;
};

// Something the runner would stumble on. question counts from 1; 0 is the file as a whole.
struct Warning
{
    int question = 0;
    QString text;
};

struct Test
{
    QString path;
    QString name; // the test's name: the file name without folder and extension
    QList<Question> questions;
    QList<Warning> readWarnings; // found while reading: length bytes, an incomplete record
};

inline constexpr int MinFileNameLength = 2; // shorter picture or media names mean none

// Reads every whole record through TTestFile. Fails with the file error text.
Test readTest(const QString& path);

// What the runner would stumble on, question by question: the warnings found while reading
// and those of the texts (correct letter, empty question, picture or media not found).
QList<Warning> checkTest(const Test& test);

// Where the runner finds a question's picture or media: MediaFolder + "/" + name, taken from
// the folder that holds the test (the runner's working folder). Resolved without regard to
// letter case where the name does not exist exactly.
QString mediaPath(const Test& test, const Question& question, Field nameField);

// The runner loads BMP and JPEG pictures only; anything else stops it with
// "Unknown picture file extension".
bool isPictureTypeShown(const QString& fileName);

// The records of a test file, one fresh record per question.
QByteArray encodeRecords(const QList<Question>& questions);

// How a field is named in messages.
QString fieldLabel(Field field);

} // namespace tst
