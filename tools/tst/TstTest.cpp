/*
 * Reads test files record by record into Question texts, checks them for what the runner would
 * stumble on, finds their pictures and media, and encodes questions back into records. readTest
 * collects reading problems in Test::readWarnings, keyed by 1-based record number. checkTest
 * merges those with its own checks of each question, so the warnings come out in question order,
 * and those numbered past the last question come at the end. encodeRecords builds every record
 * from scratch with setText.
 */
#include "tst/TstTest.h"

#include "platform/Files.h"
#include "platform/QuizError.h"

#include <QDir>
#include <QFileInfo>

namespace tst {

using namespace Qt::StringLiterals;

int Question::correctIndex() const
{
    static const QStringList letters{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    // Only an exact match counts, so "a" or "A " gives -1.
    return int(letters.indexOf(fields[TQuestionRecord::CorrectAnswer]));
}

QString fieldLabel(Field field)
{
    switch (field) {
    case TQuestionRecord::Question:
        return u"tekst pytania"_s;
    case TQuestionRecord::AnswerA:
        return u"odpowiedź A"_s;
    case TQuestionRecord::AnswerB:
        return u"odpowiedź B"_s;
    case TQuestionRecord::AnswerC:
        return u"odpowiedź C"_s;
    case TQuestionRecord::AnswerD:
        return u"odpowiedź D"_s;
    case TQuestionRecord::PictureFile:
        return u"plik obrazu"_s;
    case TQuestionRecord::MediaFile:
        return u"plik dźwięku lub filmu"_s;
    case TQuestionRecord::MediaFolder:
        return u"folder"_s;
    case TQuestionRecord::CorrectAnswer:
        return u"poprawna odpowiedź"_s;
    }
    // A value outside the switch gets an empty label.
    return {};
}

Test readTest(const QString& path)
{
    Test test;
    test.path = path;
    test.name = QFileInfo(path).completeBaseName();

    TTestFile file;
    file.BindName(path);
    // Reading only: a test on a read-only medium can still be shown and exported.
    file.OpenExisting(TTestFile::Access::ReadWriteOrReadOnly);
    // The size of the file that resolvePath finds, used to spot an incomplete last record.
    const qint64 size = QFileInfo(platform::resolvePath(path)).size();
    for (std::int32_t index = 0;; ++index) {
        file.GoToRecord(index);
        if (file.AtEnd())
            break;
        // For example, in a file two and a half records long, the remainder at index 2 is half a
        // record. A warning for record 3 is added and reading stops with two questions.
        if (size - qint64(index) * RecordSize < RecordSize) {
            test.readWarnings.append(
                {index + 1, u"niepełny ostatni rekord (%1 z %2 bajtów): przy nim test zgłosi "_s
                            u"\"Read beyond end of file\""_s.arg(size - qint64(index) * RecordSize)
                                .arg(RecordSize)});
            break;
        }
        file.ReadRecord();
        const TQuestionRecord& record = file.RecordBuffer;
        Question question;
        for (int f = 0; f < TQuestionRecord::FieldCount; ++f) {
            const auto field = Field(f);
            const auto layout = TQuestionRecord::Layouts[f];
            // The first byte at the field's offset is its length. A larger value than the layout
            // allows gives a warning, but record.text still supplies the field's text.
            const int lengthByte = static_cast<unsigned char>(record.bytes[layout.offset]);
            if (lengthByte > layout.maxLength)
                test.readWarnings.append({index + 1, u"%1: bajt długości %2 większy niż %3, "_s
                                                     u"czytane jest %3 znaków"_s.arg(fieldLabel(field))
                                                         .arg(lengthByte)
                                                         .arg(layout.maxLength)});
            question[field] = record.text(field);
        }
        test.questions.append(question);
    }
    file.CloseFile();
    return test;
}

QString mediaPath(const Test& test, const Question& question, Field nameField)
{
    // For example, test "C:/t/geo.tst" with folder "media" and name "x.bmp" gives
    // "C:/t/media/x.bmp", after backslashes have become slashes. A test path with no folder gives
    // "." and gets no prefix.
    QString path = question[TQuestionRecord::MediaFolder] + u'/' + question[nameField];
    path.replace(u'\\', u'/');
    if (!path.startsWith(u'/')) {
        const QString folder = QFileInfo(test.path).path();
        if (folder != u"."_s)
            path = folder + u'/' + path;
    }
    return platform::resolvePath(path);
}

QList<Warning> checkTest(const Test& test)
{
    QList<Warning> warnings;
    for (qsizetype i = 0; i < test.questions.size(); ++i) {
        const int number = int(i) + 1;
        // This question's reading warnings come before the checks of its texts.
        for (const Warning& w : test.readWarnings) {
            if (w.question == number)
                warnings.append(w);
        }
        const Question& q = test.questions[i];
        const QString& letter = q[TQuestionRecord::CorrectAnswer];
        // An empty letter and an invalid letter get separate messages; in both cases no choice
        // scores.
        if (letter.isEmpty())
            warnings.append({number, u"brak poprawnej odpowiedzi: żaden wybór nie zdobędzie punktu"_s});
        else if (q.correctIndex() < 0)
            warnings.append({number, u"nieprawidłowa poprawna odpowiedź \"%1\" (dozwolone A, B, C, D): "_s
                                     u"żaden wybór nie zdobędzie punktu"_s.arg(letter)});
        if (q[TQuestionRecord::Question].trimmed().isEmpty())
            warnings.append({number, u"puste pytanie"_s});
        const QString& picture = q[TQuestionRecord::PictureFile];
        // Picture names shorter than MinFileNameLength mean no picture, so they are not checked
        // for type.
        if (picture.size() >= MinFileNameLength && !isPictureTypeShown(picture))
            warnings.append({number, u"plik obrazu %1: test pokazuje tylko obrazy BMP i JPEG i zgłosi "
                                     u"\"Unknown picture file extension (.%2)\""_s.arg(
                                         picture, QFileInfo(picture).suffix())});
        for (const Field field : {TQuestionRecord::PictureFile, TQuestionRecord::MediaFile}) {
            if (q[field].size() < MinFileNameLength)
                continue;
            const QString path = mediaPath(test, q, field);
            if (!platform::fileExists(path))
                warnings.append({number, u"%1 nie istnieje: %2"_s.arg(fieldLabel(field), path)});
        }
    }
    // Warnings numbered past the last question, such as the one for an incomplete record, are
    // added last.
    for (const Warning& w : test.readWarnings) {
        if (w.question > test.questions.size())
            warnings.append(w);
    }
    return warnings;
}

bool isPictureTypeShown(const QString& fileName)
{
    static const QStringList shown{u"bmp"_s, u"jpg"_s, u"jpeg"_s};
    return shown.contains(QFileInfo(fileName).suffix().toLower());
}

QByteArray encodeRecords(const QList<Question>& questions)
{
    QByteArray bytes;
    bytes.reserve(questions.size() * RecordSize);
    for (const Question& question : questions) {
        // A fresh record for each question, so no bytes of the previous question carry over into
        // unused space.
        TQuestionRecord record;
        for (int f = 0; f < TQuestionRecord::FieldCount; ++f)
            record.setText(Field(f), question.fields[f]);
        bytes.append(record.bytes.data(), RecordSize);
    }
    return bytes;
}

} // namespace tst
