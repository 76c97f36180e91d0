#pragma once

#include "testfile/TestFile.h"

#include <QList>
#include <QString>

#include <stdexcept>

namespace samplegen {

// A mistake in a source file, with the file name and line number in its text.
class SourceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct SampleTest
{
    QString name; // the test's base name: the source file's name without ".txt"
    QList<TQuestionRecord> records;
};

// Reads one test source (UTF-8 text, format in docs/SAMPLES.md). Every record starts from
// zero bytes, so the same source always gives the same bytes on disk. Raises SourceError
// for anything the program could not store as written: an unknown key, a missing or
// repeated field, a text longer than its field, a character outside Windows-1250, a
// correct letter other than A to D.
SampleTest parseSampleSource(const QString& sourceName, const QByteArray& utf8);

} // namespace samplegen
