/*
 * Builds a printable HTML page of a test. Each question is shown with its picture, a media link
 * and four answers, and an answer key follows on its own printed page. Text from the test is
 * HTML-escaped, and file references are made relative to the page's folder. A missing picture or
 * media file is still referenced but adds a warning.
 */
#include "tst/TstHtml.h"

#include "platform/Files.h"
#include "tst/TstText.h"

#include <QFileInfo>
#include <QUrl>

namespace tst {

using namespace Qt::StringLiterals;

namespace {

// Each path segment is percent-encoded on its own and rejoined with '/', so "media/a b.jpg"
// becomes "media/a%20b.jpg", and a first segment "D:" becomes "D%3A".
QString relativeUrl(const QDir& pageFolder, const QString& path)
{
    const QString relative = pageFolder.relativeFilePath(QFileInfo(path).absoluteFilePath());
    QStringList segments;
    for (const QString& segment : relative.split(u'/'))
        segments.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    QString url = segments.join(u'/');
    if (segments.first().contains(u"%3A"_s))
        url.prepend(u"./"_s); // a colon in the first segment would read as a scheme
    return url;
}

} // namespace

QString testPage(const Test& test, const QDir& pageFolder, QList<Warning>& warnings)
{
    const QString title = htmlEscape(test.name);
    QString page = u"<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"_s
                   u"<title>Test: %1</title>\n"_s
                   u"<style>\n"_s
                   u"body { font-family: sans-serif; }\n"_s
                   u".pytanie { page-break-inside: avoid; margin-bottom: 1.5em; }\n"_s
                   u".klucz { page-break-before: always; }\n"_s
                   u"td { padding-right: 1.5em; }\n"_s
                   u"</style>\n</head>\n<body>\n<h1>Test: %1</h1>\n"_s
                   u"<p>Imię i nazwisko: ..............................................</p>\n"_s.arg(title);
    static const char16_t letters[] = u"ABCD";
    for (qsizetype i = 0; i < test.questions.size(); ++i) {
        const Question& q = test.questions[i];
        const int number = int(i) + 1;
        // The escaped question text goes in with the last arg call, so a "%1" inside it is not
        // replaced.
        page += u"<div class=\"pytanie\">\n<h2>Pytanie %1</h2>\n<p>%2</p>\n"_s.arg(number).arg(
            htmlEscape(q[TQuestionRecord::Question]));
        // A name shorter than MinFileNameLength counts as no file, so nothing is shown or checked
        // for it.
        if (q[TQuestionRecord::PictureFile].size() >= MinFileNameLength) {
            const QString path = mediaPath(test, q, TQuestionRecord::PictureFile);
            if (!platform::fileExists(path))
                warnings.append(
                    {number, u"%1 nie istnieje: %2"_s.arg(fieldLabel(TQuestionRecord::PictureFile), path)});
            page += u"<p><img src=\"%1\" alt=\"%2\"></p>\n"_s.arg(
                relativeUrl(pageFolder, path), htmlEscape(q[TQuestionRecord::PictureFile]));
        }
        if (q[TQuestionRecord::MediaFile].size() >= MinFileNameLength) {
            const QString path = mediaPath(test, q, TQuestionRecord::MediaFile);
            if (!platform::fileExists(path))
                warnings.append(
                    {number, u"%1 nie istnieje: %2"_s.arg(fieldLabel(TQuestionRecord::MediaFile), path)});
            page += u"<p>Dźwięk lub film: <a href=\"%1\">%2</a></p>\n"_s.arg(
                relativeUrl(pageFolder, path), htmlEscape(q[TQuestionRecord::MediaFile]));
        }
        page += u"<table>\n"_s;
        for (int a = 0; a < 4; ++a)
            page += u"<tr><td><b>%1.</b></td><td>%2</td></tr>\n"_s.arg(QChar(letters[a]))
                        .arg(htmlEscape(q.fields[TQuestionRecord::AnswerA + a]));
        page += u"</table>\n</div>\n"_s;
    }
    page += u"<div class=\"klucz\">\n<h2>Klucz odpowiedzi</h2>\n<table>\n"_s;
    for (qsizetype i = 0; i < test.questions.size(); ++i) {
        const Question& q = test.questions[i];
        const int correct = q.correctIndex();
        // The key shows "brak" for a question whose correct letter is not A to D.
        const QString answer = correct >= 0 ? QString(QChar(letters[correct])) : u"brak"_s;
        page += u"<tr><td>%1.</td><td><b>%2</b></td></tr>\n"_s.arg(i + 1).arg(answer);
    }
    page += u"</table>\n</div>\n</body>\n</html>\n"_s;
    return page;
}

} // namespace tst
