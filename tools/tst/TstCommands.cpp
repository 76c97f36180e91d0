/*
 * Runs one command line of the test tool. parseOptions turns the arguments into Options or throws
 * UsageError, which run turns into exit code 2. Otherwise runCommand dispatches show, export,
 * html, report or import through a Session. The Session owns the output side: messages and
 * warnings go to the error device, and each result goes through deliver, either to the output
 * device or whole into a file via QSaveFile. A platform::QuizError raised while reading,
 * converting or writing ends in run with exit code 1, and the result file is then left as it was.
 */
#include "tst/TstCommands.h"

#include "platform/Files.h"
#include "platform/QuizError.h"
#include "platform/Win1250.h"
#include "tst/TstGift.h"
#include "tst/TstHtml.h"
#include "tst/TstImport.h"
#include "tst/TstMoodleXml.h"
#include "tst/TstReport.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace tst {

using namespace Qt::StringLiterals;

namespace {

const QString ProgramName = u"quizzarium-tst"_s;

// Thrown only by parseOptions for a bad command line; run prints its text with a help hint and
// returns UsageFailure.
struct UsageError
{
    QString text;
};

struct Options
{
    QString command;
    QString input;
    QString output; // empty: standard output
    QString format; // export: "gift" or "moodle-xml"
    QString mediaFolder = u"media"_s;
    bool mediaFolderGiven = false;
};

// The first argument is the command and each later one is an option or an input. An option meant
// for another command, such as --gift with show, starts with '-' and so falls through to the
// unknown-option error. Exactly one input is required, so "export --gift a.tst b.tst" fails.
Options parseOptions(const QStringList& arguments)
{
    Options options;
    options.command = arguments.value(0);
    static const QStringList commands{u"show"_s, u"export"_s, u"import"_s, u"html"_s, u"report"_s};
    if (!commands.contains(options.command))
        throw UsageError{u"nieznane polecenie \"%1\""_s.arg(options.command)};

    // Consumes the next argument as the value of a separate option such as "-o out.txt". It
    // advances the caller's index so that the value is not read again as an input; an option at
    // the end with no value is a usage error.
    auto valueOf = [&](qsizetype& i, const QString& option) {
        if (i + 1 >= arguments.size())
            throw UsageError{u"po %1 brakuje wartości"_s.arg(option)};
        return arguments[++i];
    };
    QStringList inputs;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == u"-o"_s || a == u"--output"_s) {
            options.output = valueOf(i, a);
        } else if (a.startsWith(u"--output="_s)) {
            // "--output=" has 9 characters, so "--output=wynik.txt" yields "wynik.txt".
            options.output = a.mid(9);
        } else if ((a == u"--gift"_s || a == u"--moodle-xml"_s) && options.command == u"export"_s) {
            if (!options.format.isEmpty())
                throw UsageError{u"podaj tylko jeden format: --gift albo --moodle-xml"_s};
            // Stores "gift" or "moodle-xml" by dropping the two leading dashes; runCommand
            // compares against exactly these values.
            options.format = a.mid(2);
        } else if (a == u"--media-folder"_s && options.command == u"import"_s) {
            options.mediaFolder = valueOf(i, a);
            options.mediaFolderGiven = true;
        } else if (a.startsWith(u"--media-folder="_s) && options.command == u"import"_s) {
            // "--media-folder=" has 15 characters, so "--media-folder=img" yields "img".
            options.mediaFolder = a.mid(15);
            options.mediaFolderGiven = true;
        } else if (a.startsWith(u'-') && a != u"-"_s) {
            throw UsageError{u"nieznana opcja \"%1\" polecenia %2"_s.arg(a, options.command)};
        } else {
            inputs.append(a);
        }
    }
    if (inputs.size() != 1)
        throw UsageError{
            u"polecenie %1 potrzebuje dokładnie jednego pliku wejściowego"_s.arg(options.command)};
    options.input = inputs.first();
    // "-o -" means the output device, the same as giving no -o.
    if (options.output == u"-"_s)
        options.output.clear();
    if (options.command == u"export"_s && options.format.isEmpty())
        throw UsageError{u"export potrzebuje --gift albo --moodle-xml"_s};
    // Import always needs a file, because runCommand places media relative to the output's folder.
    // The media folder name must fit the record field and be relative, so "/media" or "\media" is
    // refused.
    if (options.command == u"import"_s) {
        if (options.output.isEmpty())
            throw UsageError{u"import potrzebuje -o PLIK.TST"_s};
        const int maxFolder = TQuestionRecord::Layouts[TQuestionRecord::MediaFolder].maxLength;
        if (options.mediaFolder.isEmpty() || options.mediaFolder.size() > maxFolder ||
            options.mediaFolder.startsWith(u'/') || options.mediaFolder.startsWith(u'\\'))
            throw UsageError{u"--media-folder: folder względny, od 1 do %1 znaków"_s.arg(maxFolder)};
    }
    // Refuses to write the result over the input. Canonical paths see through relative paths and
    // links. The check applies only when both files already exist, because canonicalFilePath is
    // empty for a missing file.
    if (!options.output.isEmpty() && QFileInfo::exists(options.output) && QFileInfo::exists(options.input) &&
        QFileInfo(options.output).canonicalFilePath() == QFileInfo(options.input).canonicalFilePath())
        throw UsageError{u"plik wynikowy nie może być plikiem wejściowym"_s};
    return options;
}

// Carries one command's options and devices so that the command code need not know where text ends
// up. It holds references, so the options and both devices must outlive the session, as they do in
// run.
class Session
{
public:
    Session(const Options& options, QIODevice& out, QIODevice& err)
        : m_options(options), m_out(out), m_err(err)
    {}

    // Every message becomes one UTF-8 line on the error device.
    void message(const QString& text)
    {
        const QByteArray line = (text + u'\n').toUtf8();
        m_err.write(line);
    }
    // A warning with a positive question number is printed with the input path and that number; a
    // number of 0 or below marks a warning about the file as a whole.
    void warnings(const QList<Warning>& list)
    {
        for (const Warning& w : list)
            message(w.question > 0
                        ? u"%1: pytanie %2: %3"_s.arg(m_options.input, QString::number(w.question), w.text)
                        : m_options.input + u": "_s + w.text);
    }
    // Each note gets only the input path in front.
    void notes(const QStringList& list)
    {
        for (const QString& note : list)
            message(m_options.input + u": "_s + note);
    }

    // The result, whole or not at all: to a file through a temporary one renamed at the
    // end, or to the output device.
    void deliver(const QByteArray& data)
    {
        if (m_options.output.isEmpty()) {
            // A short write to the output device counts as failure, because a partial result would
            // break the whole-or-nothing rule.
            if (m_out.write(data) != data.size())
                platform::raise(u"nie można pisać na standardowe wyjście"_s);
            return;
        }
        // QSaveFile writes to a temporary file and commit renames it into place; if open, write or
        // commit fails, the target keeps its old contents.
        QSaveFile file(m_options.output);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
            platform::raise(u"nie można zapisać %1: %2"_s.arg(m_options.output, file.errorString()));
    }

    // Raw bytes of the input, for the commands that parse them themselves (report and import). A
    // missing path and a non-file path get separate messages before any open is tried.
    QByteArray readInput() const
    {
        const QString path = platform::resolvePath(m_options.input);
        const QFileInfo info(path);
        if (!info.exists())
            platform::raise(u"%1: plik nie istnieje"_s.arg(m_options.input));
        if (!info.isFile())
            platform::raise(u"%1: to nie jest plik"_s.arg(m_options.input));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            platform::raise(u"%1: nie można otworzyć: %2"_s.arg(m_options.input, file.errorString()));
        return file.readAll();
    }

    // Any QuizError from readTest is raised again with the input path in front, so the user sees
    // which file failed.
    Test readTestInput() const
    {
        try {
            return readTest(m_options.input);
        } catch (const platform::QuizError& e) {
            platform::raise(m_options.input + u": "_s + e.text());
        }
    }

    // The folder against which the html page makes its relative links: the output file's folder,
    // or the current folder when the page goes to the output device.
    QDir outputFolder() const
    {
        return m_options.output.isEmpty() ? QDir::current() : QFileInfo(m_options.output).absoluteDir();
    }

private:
    const Options& m_options;
    QIODevice& m_out;
    QIODevice& m_err;
};

// GIFT files are UTF-8 as Moodle writes them; one saved by an older Windows editor is read as
// Windows-1250, the encoding of this program's own texts.
QString decodeGift(const QByteArray& bytes)
{
    // Stateless decoding of the whole buffer sets hasError on any invalid UTF-8 sequence, such as
    // a lone continuation byte. The whole input is then decoded again as Windows-1250, so the two
    // encodings are never mixed.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = platform::fromWin1250(bytes);
    // A byte order mark survives decoding as U+FEFF; it is removed so that the first block does
    // not start with it.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The extension decides first: .xml is XML, while .gift and .txt are GIFT. Any other file is
// sniffed from its first 256 bytes, trimmed, accepting an XML declaration, one after a UTF-8 byte
// order mark, or a bare quiz element, so "q.dat" starting with "<quiz" is read as XML.
bool looksLikeXml(const QString& path, const QByteArray& bytes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xml"_s)
        return true;
    if (suffix == u"gift"_s || suffix == u"txt"_s)
        return false;
    const QByteArray start = bytes.left(256).trimmed();
    return start.startsWith("<?xml") || start.startsWith("\xEF\xBB\xBF<?xml") || start.startsWith("<quiz");
}

// Dispatches on a command that parseOptions has already checked, so the final branch is import by
// elimination. Each branch reports warnings or notes before delivering, so they reach the error
// device even when writing the result fails.
int runCommand(const Options& options, Session& session)
{
    const QString& command = options.command;
    if (command == u"show"_s) {
        const Test test = session.readTestInput();
        // show lists checkTest's findings under the questions they concern.
        session.deliver(showText(test, checkTest(test)).toUtf8());
        return Success;
    }
    if (command == u"export"_s) {
        const Test test = session.readTestInput();
        // Export and html start from the warnings found while reading the test and let the
        // converter append its own.
        QList<Warning> warnings = test.readWarnings;
        const QByteArray data = options.format == u"gift"_s ? exportGift(test, warnings).toUtf8()
                                                            : exportMoodleXml(test, warnings);
        session.warnings(warnings);
        session.deliver(data);
        return Success;
    }
    if (command == u"html"_s) {
        const Test test = session.readTestInput();
        QList<Warning> warnings = test.readWarnings;
        const QString page = testPage(test, session.outputFolder(), warnings);
        session.warnings(warnings);
        session.deliver(page.toUtf8());
        return Success;
    }
    if (command == u"report"_s) {
        // The report log is parsed from raw bytes; its messages are notes about the input, not
        // warnings tied to questions.
        const ReportResult report = parseReport(session.readInput());
        session.notes(report.messages);
        session.deliver(reportCsv(report.entries));
        return Success;
    }
    // import
    const QByteArray bytes = session.readInput();
    ImportResult imported;
    try {
        // Parse errors from either importer are raised again with the input path in front.
        imported =
            looksLikeXml(options.input, bytes) ? importMoodleXml(bytes) : importGift(decodeGift(bytes));
    } catch (const platform::QuizError& e) {
        platform::raise(options.input + u": "_s + e.text());
    }
    session.notes(imported.messages);
    // Nothing is planned or written when no question passes the filter, so importing only essays
    // or true/false questions leaves no empty test behind.
    if (imported.questions.isEmpty())
        platform::raise(options.input + u": brak pytań wielokrotnego wyboru z czterema odpowiedziami i "_s
                                        u"jedną poprawną; nic nie zapisano"_s);
    // Media files go to the media folder next to the output test, so names are placed from the
    // output's folder and not from the current one.
    const ImportPlan plan =
        planImport(imported, options.mediaFolder, QFileInfo(options.output).absoluteDir());
    session.notes(plan.messages);
    // writeImport saves the media files before the test and removes what it wrote if any save
    // fails.
    writeImport(plan, options.output);
    // Blocks dropped without a message, such as GIFT category lines, are in neither count.
    session.message(u"%1: zaimportowano pytań: %2, pominięto: %3"_s.arg(
        options.input, QString::number(plan.questions.size()), QString::number(imported.skipped)));
    return Success;
}

} // namespace

// Printed on the output device for -h, --help or help, and on the error device when no arguments
// are given.
QString usageText()
{
    return u"Użycie: quizzarium-tst POLECENIE [OPCJE] PLIK\n"_s
           u"\n"_s
           u"Polecenia:\n"_s
           u"  show PLIK.TST [-o WYNIK]\n"_s
           u"      pytania testu jako tekst, z ostrzeżeniami o tym, na czym test się potknie\n"_s
           u"  export --gift PLIK.TST [-o WYNIK.gift]\n"_s
           u"      test w formacie GIFT dla Moodle\n"_s
           u"  export --moodle-xml PLIK.TST [-o WYNIK.xml]\n"_s
           u"      test w formacie Moodle XML, z obrazami i dźwiękami w środku\n"_s
           u"  import PLIK.gift|PLIK.xml -o WYNIK.TST [--media-folder FOLDER]\n"_s
           u"      pytania z GIFT lub Moodle XML jako test; osadzone pliki trafiają do\n"_s
           u"      FOLDERU obok testu (domyślnie \"media\")\n"_s
           u"  html PLIK.TST [-o WYNIK.htm]\n"_s
           u"      strona testu do wydruku, z kluczem odpowiedzi\n"_s
           u"  report raport.txt [-o WYNIK.csv]\n"_s
           u"      dziennik wyników jako CSV: date,time,name,test,correct,questions\n"_s
           u"\n"_s
           u"Bez -o wynik idzie na standardowe wyjście (import zawsze potrzebuje -o).\n"_s
           u"Plik wynikowy powstaje w całości albo wcale.\n"_s
           u"Kody wyjścia: 0 powodzenie, 1 złe dane wejściowe lub błąd zapisu, 2 złe wywołanie.\n"_s;
}

// Questions are numbered from 1, which matches Warning::question. Each question's warnings appear
// right under it through warningsOf; warnings numbered 0 or beyond the last question are listed at
// the end as record notes.
QString showText(const Test& test, const QList<Warning>& warnings)
{
    auto warningsOf = [&](int number) {
        QString text;
        for (const Warning& w : warnings) {
            if (w.question == number)
                text += u"   UWAGA: "_s + w.text + u'\n';
        }
        return text;
    };
    // Indexes 0 to 3 map to A to D; the terminating zero is never read, because a stays below 4.
    static const char16_t letters[] = u"ABCD";
    QString text =
        u"Test: %1 (%2), pytań: %3\n"_s.arg(test.name, test.path, QString::number(test.questions.size()));
    for (qsizetype i = 0; i < test.questions.size(); ++i) {
        const Question& q = test.questions[i];
        const int number = int(i) + 1;
        text += u"\n%1. %2\n"_s.arg(QString::number(number), q[TQuestionRecord::Question]);
        for (int a = 0; a < 4; ++a) {
            // The correct answer is marked with an asterisk; when correctIndex is negative, no
            // line is marked.
            const QString mark = a == q.correctIndex() ? u" * "_s : u"   "_s;
            text += mark + QChar(letters[a]) + u". "_s + q.fields[TQuestionRecord::AnswerA + a] + u'\n';
        }
        const struct
        {
            Field field;
            QString label;
        } files[] = {{TQuestionRecord::PictureFile, u"Obraz"_s},
                     {TQuestionRecord::MediaFile, u"Dźwięk lub film"_s},
                     {TQuestionRecord::MediaFolder, u"Folder"_s}};
        // Only the file fields that have a value are listed.
        for (const auto& [field, label] : files) {
            if (!q[field].isEmpty())
                text += u"   "_s + label + u": "_s + q[field] + u'\n';
        }
        text += warningsOf(number);
    }
    for (const Warning& w : warnings) {
        if (w.question > test.questions.size() || w.question == 0)
            text += u"\nUWAGA (rekord %1): %2\n"_s.arg(QString::number(w.question), w.text);
    }
    // The total counts every warning passed in, including those listed at the end.
    if (!warnings.isEmpty())
        text += u"\nOstrzeżeń: %1\n"_s.arg(warnings.size());
    return text;
}

// Help is recognised only as the first argument, so "show --help" is an unknown-option error. Exit
// codes are 2 for no arguments or a usage error, 0 for help or success, and 1 for a QuizError from
// the command.
int run(const QStringList& arguments, QIODevice& out, QIODevice& err)
{
    // Messages from run itself start with the program name, unlike Session messages, which start
    // with the input path.
    const auto say = [&](const QString& text) { err.write((ProgramName + u": "_s + text + u'\n').toUtf8()); };
    if (arguments.isEmpty()) {
        err.write(usageText().toUtf8());
        return UsageFailure;
    }
    if (arguments.first() == u"--help"_s || arguments.first() == u"-h"_s || arguments.first() == u"help"_s) {
        out.write(usageText().toUtf8());
        return Success;
    }
    Options options;
    try {
        options = parseOptions(arguments);
    } catch (const UsageError& e) {
        say(e.text);
        say(u"pomoc: quizzarium-tst --help"_s);
        return UsageFailure;
    }
    Session session(options, out, err);
    try {
        return runCommand(options, session);
    } catch (const platform::QuizError& e) {
        say(e.text());
        return Failure;
    }
}

} // namespace tst
