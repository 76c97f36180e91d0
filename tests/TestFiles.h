/*
 * Builds the bytes of a test file from plain questions. Each question becomes one record through
 * the same setText calls the program uses, and the records are joined end to end with nothing
 * between them, so n questions give n times RecordSize bytes.
 */
#pragma once

// Test files made from plain questions, for the tests and the benchmarks alike.

#include "testfile/TestFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quizztest {

struct Question
{
    QString question;
    QString answers[4];
    QString correct;
    QString picture;
    QString media;
    QString folder;
};

inline QByteArray recordBytes(const Question& q)
{
    // The record starts all zero, so any byte behind a field's text stays zero.
    TQuestionRecord record;
    record.setText(TQuestionRecord::Question, q.question);
    record.setText(TQuestionRecord::AnswerA, q.answers[0]);
    record.setText(TQuestionRecord::AnswerB, q.answers[1]);
    record.setText(TQuestionRecord::AnswerC, q.answers[2]);
    record.setText(TQuestionRecord::AnswerD, q.answers[3]);
    record.setText(TQuestionRecord::PictureFile, q.picture);
    record.setText(TQuestionRecord::MediaFile, q.media);
    record.setText(TQuestionRecord::MediaFolder, q.folder);
    // CorrectAnswer has a maximum of 1, so setText keeps only the first character of a longer
    // correct.
    record.setText(TQuestionRecord::CorrectAnswer, q.correct);
    return QByteArray(record.bytes.data(), RecordSize);
}

inline QByteArray testBytes(const QList<Question>& questions)
{
    QByteArray bytes;
    for (const Question& q : questions)
        bytes += recordBytes(q);
    return bytes;
}

} // namespace quizztest
