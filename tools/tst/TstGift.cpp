/*
 * Converts between test questions and GIFT text. Export writes each question that has a correct
 * letter as a four-answer multiple-choice question, with file names in comment lines. Import
 * splits the text into blocks separated by blank lines and reads those comment lines back. It
 * hides escaped characters behind private-use placeholders while it finds the title, braces and
 * answer markers. It accepts only multiple-choice questions with four answers and exactly one
 * fully correct one; other questions are counted as skipped, with a message naming the block's
 * first line.
 */
#include "tst/TstGift.h"

#include "tst/TstText.h"

#include <QRegularExpression>

namespace tst {

using namespace Qt::StringLiterals;

namespace {

// Comment keys that carry the fields Moodle has no place for.
const QString PictureKey = u"PictureFile:"_s;
const QString MediaKey = u"MediaFile:"_s;
const QString FolderKey = u"MediaFolder:"_s;

// Escaped characters stand in as private-use characters while the structure is parsed, so
// that a search for "{" or "~" never finds one that belongs to a text.
constexpr char16_t PlaceholderBase = 0xE000;
// A character's position here sets its placeholder: "\{" becomes U+E004, and "\n" becomes U+E007,
// which restoreEscapes turns back into a line break rather than the letter n.
const QString Escapable = u"\\:#={}~n"_s;

// A backslash before any other character, or at the very end, stays as it is.
QString protectEscapes(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const qsizetype index = Escapable.indexOf(text[i + 1]);
            if (index >= 0) {
                out += QChar(char16_t(PlaceholderBase + index));
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString restoreEscapes(QString text)
{
    for (qsizetype i = 0; i < Escapable.size(); ++i) {
        const QChar original = Escapable[i] == u'n' ? QChar(u'\n') : Escapable[i];
        text.replace(QChar(char16_t(PlaceholderBase + i)), original);
    }
    return text;
}

// Moodle, Plain and Markdown text is kept as written; finalText converts only Html, to plain text.
enum class Format { Moodle, Html, Plain, Markdown };

// A leading [format] marker, as Moodle reads it; the text without it.
Format takeFormat(QString& text, Format fallback)
{
    // Only a marker at the very start counts: "[html]<b>x</b>" yields Html and leaves "<b>x</b>",
    // while an unknown name such as "[b]" leaves the text untouched and returns fallback.
    if (!text.startsWith(u'['))
        return fallback;
    const qsizetype end = text.indexOf(u']');
    if (end < 0)
        return fallback;
    const QString name = text.mid(1, end - 1);
    Format format;
    if (name == u"html"_s)
        format = Format::Html;
    else if (name == u"plain"_s)
        format = Format::Plain;
    else if (name == u"markdown"_s)
        format = Format::Markdown;
    else if (name == u"moodle"_s)
        format = Format::Moodle;
    else
        return fallback;
    text.remove(0, end + 1);
    return format;
}

// Escapes are restored before the HTML conversion, so by then an escaped brace or colon is
// ordinary text.
QString finalText(const QString& protectedText, Format format)
{
    const QString text = restoreEscapes(protectedText).trimmed();
    return format == Format::Html ? htmlToPlainText(text) : text;
}

// firstLine is the 1-based number of the block's first non-blank line, used in skip messages.
struct Block
{
    int firstLine = 0;
    QStringList lines;
};

// Any line that is empty after trimming ends a block; a trailing carriage return is removed, so
// CRLF files split the same way.
QList<Block> splitBlocks(const QString& text)
{
    QList<Block> blocks;
    Block current;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty()) {
            if (!current.lines.isEmpty())
                blocks.append(std::exchange(current, {}));
            continue;
        }
        if (current.lines.isEmpty())
            current.firstLine = int(i) + 1;
        current.lines.append(line);
    }
    if (!current.lines.isEmpty())
        blocks.append(current);
    return blocks;
}

// Drops the key and one following space: "PictureFile: " gives an empty value and "PictureFile:
// a.jpg" gives "a.jpg".
QString commentValue(const QString& comment, const QString& key)
{
    QString value = comment.mid(key.size());
    if (value.startsWith(u' '))
        value.remove(0, 1);
    return value;
}

// Turns one block into at most one ImportedQuestion or one skip message. Comment lines are pulled
// out first, wherever they sit in the block. The rest is joined and its escapes are protected, and
// then title, braces, feedback and answers are cut with plain searches.
void readBlock(const Block& block, ImportResult& result)
{
    const QString origin = u"wiersz %1"_s.arg(block.firstLine);
    ImportedQuestion question;
    question.origin = origin;
    QStringList body;
    for (const QString& line : block.lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(u"//"_s)) {
            body.append(line);
            continue;
        }
        // Only the line's left end is trimmed: a name may end in a blank.
        QString content = line.mid(line.indexOf(u"//"_s) + 2);
        if (content.startsWith(u' '))
            content.remove(0, 1);
        // A key that is present, even with an empty value, is still stored; for the folder,
        // planImport then uses it instead of the --media-folder default.
        if (content.startsWith(PictureKey))
            question.picture = commentValue(content, PictureKey);
        else if (content.startsWith(MediaKey))
            question.media = commentValue(content, MediaKey);
        else if (content.startsWith(FolderKey))
            question.folder = commentValue(content, FolderKey);
    }
    QString text = protectEscapes(body.join(u'\n').trimmed());
    // Empty blocks and category lines are dropped without being counted as skipped.
    if (text.isEmpty() || text.startsWith(u"$CATEGORY:"_s))
        return;

    auto skip = [&](const QString& why) {
        result.messages.append(origin + u": "_s + why + u", pominięte"_s);
        ++result.skipped;
    };

    // A "::title::" prefix is removed; without a closing pair, only the opening "::" goes.
    if (text.startsWith(u"::"_s)) {
        const qsizetype end = text.indexOf(u"::"_s, 2);
        if (end >= 0)
            text = text.mid(end + 2).trimmed();
        else
            text.remove(0, 2);
    }
    // Uses the first '{' and the first '}'; escaped braces are placeholders by now and cannot
    // match.
    const qsizetype open = text.indexOf(u'{');
    const qsizetype close = text.indexOf(u'}');
    if (open < 0 && close < 0)
        return skip(u"opis bez odpowiedzi"_s);
    if (open < 0 || close < open)
        return skip(u"brak pary nawiasów { }"_s);

    QString answerText = text.mid(open + 1, close - open - 1).trimmed();
    // An answer block at the end leaves the text before it as the question. A block in the middle
    // becomes a blank, so "Paris is {...} of France" gives "Paris is _____ of France".
    QString questionText = text.endsWith(u'}') ? text.left(open) + text.mid(close + 1)
                                               : text.left(open) + u"_____"_s + text.mid(close + 1);
    // General feedback after the last "####" is discarded.
    const qsizetype generalFeedback = answerText.lastIndexOf(u"####"_s);
    if (generalFeedback >= 0)
        answerText = answerText.left(generalFeedback).trimmed();

    questionText = questionText.trimmed();
    // A format marker on the question becomes the default for its answers.
    const Format format = takeFormat(questionText, Format::Moodle);

    if (answerText.isEmpty())
        return skip(u"pytanie otwarte (esej)"_s);
    if (answerText.startsWith(u'#'))
        return skip(u"pytanie numeryczne"_s);
    // Without '~' there are no wrong choices, so the block is only classified to name the skipped
    // kind. Matching needs both '=' and "->". True/false is a single T, TRUE, F or FALSE before
    // any feedback. Anything else is short answer.
    if (!answerText.contains(u'~')) {
        if (answerText.contains(u'=') && answerText.contains(u"->"_s))
            return skip(u"pytanie z dopasowywaniem"_s);
        static const QStringList trueFalse{u"T"_s, u"TRUE"_s, u"F"_s, u"FALSE"_s};
        if (trueFalse.contains(answerText.section(u'#', 0, 0).trimmed()))
            return skip(u"pytanie prawda/fałsz"_s);
        return skip(u"pytanie z krótką odpowiedzią"_s);
    }

    // Every '=' gets a '~' in front so that both markers split. "=Paris ~Rome ~Oslo ~Bern" gives
    // "", "=Paris ", "Rome ", "Oslo ", "Bern"; the leading empty piece is then dropped, leaving
    // four answers.
    QStringList answers = answerText.replace(u'=', u"~="_s).split(u'~');
    if (!answers.isEmpty() && answers.first().trimmed().isEmpty())
        answers.removeFirst();
    if (answers.size() != 4)
        return skip(u"pytanie wielokrotnego wyboru z %1 odpowiedziami zamiast 4"_s.arg(answers.size()));

    // Matches weights such as "%100%", "%50%" or "%-25%".
    static const QRegularExpression weightPattern(u"^%(-?[0-9]+(?:\\.[0-9]*)?)%"_s);
    int correctCount = 0;
    bool partial = false;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        QString answer = answers[i].trimmed();
        double weight = 0;
        if (answer.startsWith(u'=')) {
            weight = 100;
            answer.remove(0, 1);
        } else if (const auto match = weightPattern.match(answer); match.hasMatch()) {
            weight = match.captured(1).toDouble();
            answer.remove(0, match.capturedLength());
        }
        // A weight of at least 100 counts as correct, a smaller positive one marks partial credit,
        // and zero or a negative weight is a wrong answer.
        if (weight >= 100) {
            ++correctCount;
            question.correct = int(i);
        } else if (weight > 0) {
            partial = true;
        }
        // Feedback after '#' is dropped; an answer may carry its own format marker, which defaults
        // to the question's.
        answer = answer.section(u'#', 0, 0).trimmed();
        const Format answerFormat = takeFormat(answer, format);
        question.answers[i] = finalText(answer, answerFormat);
    }
    // The test holds a single correct letter, so exactly one fully correct answer and no partial
    // credit are required.
    if (correctCount != 1 || partial)
        return skip(u"pytanie wielokrotnego wyboru bez dokładnie jednej poprawnej odpowiedzi"_s);
    question.text = finalText(questionText, format);
    result.questions.append(question);
}

} // namespace

// "a=b" becomes "a\=b" and a line break becomes a backslash followed by n; carriage returns are
// dropped.
QString giftEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'~' || c == u'=' || c == u'#' || c == u'{' || c == u'}' || c == u':')
            out += u'\\';
        if (c == u'\n')
            out += u"\\n"_s;
        else if (c != u'\r')
            out += c;
    }
    return out;
}

// Titles and warnings keep each question's number even when earlier questions are skipped. All
// three comment lines are written for every exported question, empty or not. The [plain] marker
// keeps the question text from being read as markup.
QString exportGift(const Test& test, QList<Warning>& warnings)
{
    QString out = u"// Test \"%1\": pytań: %2, wielokrotny wybór z jedną poprawną odpowiedzią.\n"_s
                  u"// Wiersze PictureFile, MediaFile i MediaFolder przenoszą nazwy plików testu.\n\n"_s.arg(
                      test.name, QString::number(test.questions.size()));
    static const char16_t letters[] = u"ABCD";
    for (qsizetype i = 0; i < test.questions.size(); ++i) {
        const Question& q = test.questions[i];
        const int number = int(i) + 1;
        const int correct = q.correctIndex();
        if (correct < 0) {
            warnings.append({number, u"bez poprawnej odpowiedzi A-D, pominięte"_s});
            continue;
        }
        out += u"// %1 %2\n"_s.arg(PictureKey, q[TQuestionRecord::PictureFile]);
        out += u"// %1 %2\n"_s.arg(MediaKey, q[TQuestionRecord::MediaFile]);
        out += u"// %1 %2\n"_s.arg(FolderKey, q[TQuestionRecord::MediaFolder]);
        out += u"::"_s + giftEscape(u"%1 %2"_s.arg(test.name, QString::number(number))) + u"::[plain]"_s +
               giftEscape(q[TQuestionRecord::Question]) + u"{\n"_s;
        for (int a = 0; a < 4; ++a) {
            const QString& answer = q.fields[TQuestionRecord::AnswerA + a];
            // Only warns; the empty answer is still written.
            if (answer.trimmed().isEmpty())
                warnings.append(
                    {number, u"odpowiedź %1 jest pusta: Moodle ją pominie"_s.arg(QChar(letters[a]))});
            // GIFT has no escape for a leading weight or format marker; a format marker of its own
            // in front keeps such an answer's text as it is.
            const bool lookalike = answer.startsWith(u'%') || answer.startsWith(u'[');
            out += (a == correct ? u"\t="_s : u"\t~"_s) + (lookalike ? u"[plain]"_s : QString()) +
                   giftEscape(answer) + u'\n';
        }
        out += u"}\n\n"_s;
    }
    return out;
}

ImportResult importGift(const QString& text)
{
    ImportResult result;
    for (const Block& block : splitBlocks(text))
        readBlock(block, result);
    return result;
}

} // namespace tst
