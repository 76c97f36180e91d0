/*
 * Turns imported questions into test records and writes them. planImport builds an ImportPlan
 * holding the fields, the correct letter, file names placed by a FilePlanner in the media folder,
 * and a message for each change made on the way. writeImport then saves the planned media files
 * and, last, the test file. If a save or folder creation fails, it removes the files and folders
 * it made.
 */
#include "tst/TstImport.h"

#include "platform/Files.h"
#include "platform/QuizError.h"
#include "platform/Win1250.h"
#include "tst/TstText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace tst {

using namespace Qt::StringLiterals;

namespace {

// True when a round trip through Windows-1250 gives back the same text, so that no character would
// be replaced.
bool fitsWin1250(const QString& text)
{
    return platform::fromWin1250(platform::toWin1250(text)) == text;
}

// A carried file's name as the test can hold it: no folders, only Windows-1250 characters
// that Windows also allows in names, at most the field's length, at least two characters.
QString safeFileName(QString name, int maxLength)
{
    // "C:\pics\a?.jpg" keeps only "a?.jpg" and becomes "a_.jpg"; underscores pad a name that is
    // too short.
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1);
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || QStringView(u"<>:\"|?*").contains(c) || !fitsWin1250(QString(c)))
            c = u'_';
    }
    name = cutFileName(name, maxLength);
    while (name.size() < MinFileNameLength)
        name += u'_';
    return name;
}

// The same name with a number worked in before the extension, still within maxLength.
QString numberedName(const QString& name, int n, int maxLength)
{
    // A dot at position 0 is not taken as an extension. With maxLength 8, "photograph.jpg" and n =
    // 2 give "ph_2.jpg".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString suffix = u"_%1"_s.arg(n);
    return base.left(maxLength - extension.size() - suffix.size()) + suffix + extension;
}

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    // An unreadable file gives empty contents, which compare equal only to empty data.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Chooses media file names for one import. m_planned maps lower-case names to data across all
// calls, so a picture used by several questions is planned once. Two different files whose names
// differ only in case get separate names.
class FilePlanner
{
public:
    FilePlanner(const QDir& targetFolder, const QString& mediaFolder)
        : m_folderPath(platform::resolvePath(targetFolder.filePath(mediaFolder)))
    {}

    // The name under which data will be found in the media folder.
    QString place(const QString& wanted, const QByteArray& data, ImportPlan& plan, const QString& origin)
    {
        const int maxLength = TQuestionRecord::Layouts[TQuestionRecord::PictureFile].maxLength;
        const QString first = safeFileName(wanted, maxLength);
        if (first != wanted)
            plan.messages.append(origin + u": plik \"%1\" zapisany jako \"%2\""_s.arg(wanted, first));
        // Tries the name, then _2, _3 and so on. A name already planned, or present on disk with
        // the same bytes, is reused without a new file; one holding other bytes is passed over.
        for (int n = 1;; ++n) {
            const QString name = n == 1 ? first : numberedName(first, n, maxLength);
            const QString key = name.toLower(); // the runner finds names without regard to case
            if (const auto planned = m_planned.constFind(key); planned != m_planned.cend()) {
                if (planned.value() == data)
                    return name;
                continue;
            }
            const QString path = platform::resolvePath(m_folderPath + u'/' + name);
            if (QFileInfo::exists(path)) {
                if (QFileInfo(path).isFile() && fileContents(path) == data) {
                    m_planned.insert(key, data);
                    return name;
                }
                continue; // never replace a different file that is already there
            }
            m_planned.insert(key, data);
            plan.files.append({m_folderPath + u'/' + name, data});
            if (n > 1)
                plan.messages.append(origin +
                                     u": inny plik \"%1\" już jest, zapisany jako \"%2\""_s.arg(first, name));
            return name;
        }
    }

private:
    QString m_folderPath;
    QHash<QString, QByteArray> m_planned;
};

} // namespace

ImportPlan planImport(const ImportResult& imported, const QString& mediaFolder, const QDir& targetFolder)
{
    ImportPlan plan;
    FilePlanner files(targetFolder, mediaFolder);
    for (const ImportedQuestion& source : imported.questions) {
        Question q;
        q[TQuestionRecord::Question] = source.text;
        for (int a = 0; a < 4; ++a)
            q.fields[TQuestionRecord::AnswerA + a] = source.answers[a];
        // Index 0 to 3 becomes the letter "A" to "D".
        q[TQuestionRecord::CorrectAnswer] = QString(QChar(u'A' + source.correct));
        // A folder read from the source, even an empty one, takes precedence over the
        // --media-folder value.
        q[TQuestionRecord::MediaFolder] = source.folder.value_or(mediaFolder);
        q[TQuestionRecord::PictureFile] =
            source.pictureData ? files.place(source.picture, *source.pictureData, plan, source.origin)
                               : source.picture;
        q[TQuestionRecord::MediaFile] =
            source.mediaData ? files.place(source.media, *source.mediaData, plan, source.origin)
                             : source.media;

        const QString& picture = q[TQuestionRecord::PictureFile];
        if (picture.size() >= MinFileNameLength && !isPictureTypeShown(picture))
            plan.messages.append(source.origin +
                                 u": obraz %1: test pokazuje tylko obrazy BMP i JPEG"_s.arg(picture));
        // A field longer than its layout allows is cut, with a message; text outside Windows-1250
        // is only reported here.
        for (int f = 0; f < TQuestionRecord::FieldCount; ++f) {
            const auto field = Field(f);
            const int maxLength = TQuestionRecord::Layouts[f].maxLength;
            if (q[field].size() > maxLength) {
                plan.messages.append(source.origin +
                                     u": %1 skrócony z %2 do %3 znaków"_s.arg(fieldLabel(field))
                                         .arg(q[field].size())
                                         .arg(maxLength));
                q[field] = q[field].left(maxLength);
            }
            if (!fitsWin1250(q[field]))
                plan.messages.append(
                    source.origin +
                    u": %1: znaki spoza Windows-1250 zapisane jako \"?\""_s.arg(fieldLabel(field)));
        }
        plan.questions.append(q);
    }
    return plan;
}

void writeImport(const ImportPlan& plan, const QString& testPath)
{
    QStringList written;
    QStringList createdFolders;
    // Removes the written files, then the created folders deepest first, so each rmdir finds an
    // empty folder; folders that existed before are never in the list.
    auto undo = [&] {
        for (const QString& path : written)
            QFile::remove(path);
        for (auto it = createdFolders.crbegin(); it != createdFolders.crend(); ++it)
            QDir().rmdir(*it);
    };
    auto save = [&](const QString& path, const QByteArray& data) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
            const QString why = file.errorString();
            undo();
            platform::raise(u"nie można zapisać %1: %2"_s.arg(path, why));
        }
    };

    for (const PlannedFile& file : plan.files) {
        const QString folder = QFileInfo(file.path).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            QStringList missing;
            // Before mkpath runs, collects the folder and each missing parent up to the first
            // existing one, outermost first.
            for (QString f = folder; !QFileInfo::exists(f); f = QFileInfo(f).absolutePath())
                missing.prepend(f);
            if (!QDir().mkpath(folder)) {
                undo();
                platform::raise(u"nie można utworzyć folderu %1"_s.arg(folder));
            }
            createdFolders.append(missing);
        }
        save(file.path, file.data);
        written.append(file.path);
    }
    // The test is written only after all its media files are written; if it fails, undo removes
    // those media files too.
    save(testPath, encodeRecords(plan.questions));
}

} // namespace tst
