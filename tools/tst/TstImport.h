#pragma once

#include "tst/TstTest.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tst {

// A multiple-choice question read from another format, its texts not yet cut to the fields.
struct ImportedQuestion
{
    QString origin; // where it stood in the source, for messages
    QString text;
    std::array<QString, 4> answers;
    int correct = 0; // 0..3
    // Picture and media: a name only (the file stays where it is), or a name with the
    // file's bytes carried in the source.
    QString picture;
    QString media;
    std::optional<QByteArray> pictureData;
    std::optional<QByteArray> mediaData;
    std::optional<QString> folder; // when the source names the media folder itself
};

struct ImportResult
{
    QList<ImportedQuestion> questions;
    QStringList messages; // skipped questions and other notes, one line each
    int skipped = 0;
};

struct PlannedFile
{
    QString path;
    QByteArray data;
};

// The records of an import and the carried files still to be written.
struct ImportPlan
{
    QList<Question> questions;
    QList<PlannedFile> files;
    QStringList messages;
};

// Cuts the texts to the fields with a message for each cut, and gives carried files names of
// at most 20 characters inside mediaFolder (below targetFolder, where the test goes) that
// neither clash with each other nor replace a different file already there.
ImportPlan planImport(const ImportResult& imported, const QString& mediaFolder, const QDir& targetFolder);

// Writes the carried files and then the test. On failure removes what it wrote and raises
// platform::QuizError; the test file appears only whole.
void writeImport(const ImportPlan& plan, const QString& testPath);

} // namespace tst
