#include "tst/TstMoodleXml.h"

#include "platform/Files.h"
#include "platform/QuizError.h"
#include "tst/TstText.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace tst {

using namespace Qt::StringLiterals;

namespace {

// The prefix Moodle puts in HTML for files embedded in the same question; export builds every src
// and href from it.
const QString PluginFile = u"@@PLUGINFILE@@/"_s;

bool isPicture(const QString& name)
{
    static const QStringList extensions{u"jpg"_s,  u"jpeg"_s, u"bmp"_s,  u"png"_s, u"gif"_s,
                                        u"webp"_s, u"tif"_s,  u"tiff"_s, u"svg"_s};
    // The suffix is compared in lower case, so "Cat.JPG" counts as a picture; a name without a dot
    // has an empty suffix and matches neither list.
    return extensions.contains(QFileInfo(name).suffix().toLower());
}

bool isMedia(const QString& name)
{
    static const QStringList extensions{u"wav"_s,  u"mid"_s, u"midi"_s, u"rmi"_s, u"avi"_s,
                                        u"mp3"_s,  u"ogg"_s, u"oga"_s,  u"ogv"_s, u"opus"_s,
                                        u"flac"_s, u"m4a"_s, u"mp4"_s,  u"mpg"_s, u"mpeg"_s,
                                        u"webm"_s, u"mov"_s, u"wmv"_s,  u"wma"_s};
    return extensions.contains(QFileInfo(name).suffix().toLower());
}

// Writes an element that holds only a format attribute and a <text> child; export uses it for the
// empty feedback elements.
void writeText(QXmlStreamWriter& xml, const QString& element, const QString& format, const QString& html)
{
    xml.writeStartElement(element);
    xml.writeAttribute(u"format"_s, format);
    xml.writeTextElement(u"text"_s, html);
    xml.writeEndElement();
}

// A file to embed: the bare name written into the XML, and its bytes.
struct Embedded
{
    QString name;
    QByteArray data;
};

// The file a picture or media field names, read for embedding; nullopt with a warning when
// it cannot be.
std::optional<Embedded> readAttachment(const Test& test, const Question& q, Field field, int number,
                                       QList<Warning>& warnings)
{
    // A name shorter than MinFileNameLength means the question has no such file, so nothing is
    // embedded and no warning is given.
    if (q[field].size() < MinFileNameLength)
        return std::nullopt;
    const QString path = mediaPath(test, q, field);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        warnings.append({number, u"%1 nie istnieje, nie osadzony: %2"_s.arg(fieldLabel(field), path)});
        return std::nullopt;
    }
    // Only the part after the last slash or backslash is kept as the embedded name, since the file
    // is stored at path "/" in the question; for example "pics\cat.bmp" becomes "cat.bmp".
    QString name = q[field];
    name.replace(u'\\', u'/');
    return Embedded{name.section(u'/', -1), file.readAll()};
}

struct XmlAnswer
{
    double fraction = 0;
    QString format;
    QString text;
};

struct XmlFile
{
    QString name;
    QString encoding;
    QString content;
};

struct XmlQuestion
{
    QString type;
    // The line of the <question> start tag, quoted in messages.
    qint64 line = 0;
    QString name;
    QString textFormat;
    QString text;
    QList<XmlFile> files;
    QList<XmlAnswer> answers;
    // The number of files attached to answers; they are only reported, never converted.
    int filesElsewhere = 0;
};

// The text of the current element's <text> child; its <file> children go to files.
QString readTextElement(QXmlStreamReader& xml, QList<XmlFile>& files)
{
    QString text;
    // Must be called with the reader on the parent element's start tag. The loop consumes the
    // children and stops at the parent's end tag, so the caller's own loop carries on with the
    // next sibling. If there are several <text> children, the last one wins.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"text"_s) {
            text = xml.readElementText();
        } else if (xml.name() == u"file"_s) {
            XmlFile file{xml.attributes().value(u"name"_s).toString(),
                         xml.attributes().value(u"encoding"_s).toString(),
                         {}};
            file.content = xml.readElementText();
            files.append(file);
        } else {
            xml.skipCurrentElement(); // feedback and the like are not carried
        }
    }
    return text;
}

XmlQuestion readQuestion(QXmlStreamReader& xml)
{
    XmlQuestion q;
    q.type = xml.attributes().value(u"type"_s).toString();
    q.line = xml.lineNumber();
    QList<XmlFile> ignored;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == u"name"_s) {
            q.name = readTextElement(xml, ignored).trimmed();
        } else if (name == u"questiontext"_s) {
            // The format attribute is read before readTextElement moves the reader past the start
            // tag.
            q.textFormat = xml.attributes().value(u"format"_s).toString();
            q.text = readTextElement(xml, q.files);
        } else if (name == u"answer"_s) {
            XmlAnswer answer;
            answer.fraction = xml.attributes().value(u"fraction"_s).toDouble();
            answer.format = xml.attributes().value(u"format"_s).toString();
            QList<XmlFile> answerFiles;
            answer.text = readTextElement(xml, answerFiles);
            q.filesElsewhere += int(answerFiles.size());
            q.answers.append(answer);
        } else {
            xml.skipCurrentElement();
        }
    }
    return q;
}

QString plainText(const QString& format, const QString& text)
{
    // Plain and markdown texts are taken as they stand, only trimmed. Any other format, including
    // html or no format at all, is parsed as HTML.
    if (format == u"plain_text"_s || format == u"markdown"_s)
        return text.trimmed();
    return htmlToPlainText(text);
}

QString typeLabel(const QString& type)
{
    static const QHash<QString, QString> labels{{u"truefalse"_s, u"prawda/fałsz"_s},
                                                {u"shortanswer"_s, u"krótka odpowiedź"_s},
                                                {u"essay"_s, u"esej"_s},
                                                {u"numerical"_s, u"numeryczne"_s},
                                                {u"matching"_s, u"dopasowywanie"_s},
                                                {u"description"_s, u"opis"_s},
                                                {u"cloze"_s, u"osadzone odpowiedzi"_s},
                                                {u"calculated"_s, u"obliczeniowe"_s},
                                                {u"ddwtos"_s, u"przeciąganie do tekstu"_s},
                                                {u"gapselect"_s, u"wybór brakujących słów"_s}};
    // A type not in the table is shown under its own name.
    return labels.value(type, type);
}

void convertQuestion(const XmlQuestion& q, int number, ImportResult& result)
{
    QString origin = u"pytanie %1 (wiersz %2"_s.arg(number).arg(q.line);
    if (!q.name.isEmpty())
        origin += u", \""_s + q.name + u'"';
    origin += u')';
    // Appends one message with the origin and the reason, and counts the question in skipped. It
    // is used as "return skip(...)", so a skipped question is never appended.
    auto skip = [&](const QString& why) {
        result.messages.append(origin + u": "_s + why + u", pominięte"_s);
        ++result.skipped;
    };

    // Only a multichoice question with exactly four answers maps onto A-D.
    if (q.type != u"multichoice"_s)
        return skip(u"typ \"%1\""_s.arg(typeLabel(q.type)));
    if (q.answers.size() != 4)
        return skip(u"wielokrotny wybór z %1 odpowiedziami zamiast 4"_s.arg(q.answers.size()));
    ImportedQuestion imported;
    imported.origin = origin;
    int correctCount = 0;
    bool partial = false;
    for (int i = 0; i < 4; ++i) {
        const XmlAnswer& answer = q.answers[i];
        // A fraction of 100 marks the correct answer, with a threshold that also accepts values
        // such as 99.99999. Any other positive fraction is partial credit, which the test cannot
        // hold, and negative penalties count as wrong. For example, 100,0,0,-25 keeps A as
        // correct, while 100,50,0,0 or 100,100,0,0 skips the question.
        if (answer.fraction >= 99.9999) {
            ++correctCount;
            imported.correct = i;
        } else if (answer.fraction > 0) {
            partial = true;
        }
        imported.answers[i] = plainText(answer.format, answer.text);
    }
    if (correctCount != 1 || partial)
        return skip(u"wielokrotny wybór bez dokładnie jednej poprawnej odpowiedzi"_s);
    imported.text = plainText(q.textFormat, q.text);

    for (const XmlFile& file : q.files) {
        const QString fileOrigin = origin + u": plik \""_s + file.name + u'"';
        // With AbortOnBase64DecodingErrors, any invalid character makes the result false instead
        // of being passed over. A file with a different encoding attribute is rejected in the same
        // branch.
        auto bytes =
            QByteArray::fromBase64Encoding(file.content.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (file.encoding != u"base64"_s || !bytes) {
            result.messages.append(fileOrigin + u" nie jest poprawnym base64, pominięty"_s);
            continue;
        }
        // The first picture takes the picture slot and the first media file takes the media slot.
        // A later file of either kind, or one with an unknown suffix, gets a message instead.
        if (isPicture(file.name) && !imported.pictureData) {
            imported.picture = file.name;
            imported.pictureData = *bytes;
        } else if (isMedia(file.name) && !imported.mediaData) {
            imported.media = file.name;
            imported.mediaData = *bytes;
        } else {
            result.messages.append(fileOrigin + u": test ma miejsce na jeden obraz i jeden plik dźwięku "_s
                                                u"lub filmu, pominięty"_s);
        }
    }
    if (q.filesElsewhere > 0)
        result.messages.append(origin + u": %1 plików w odpowiedziach, pominięte"_s.arg(q.filesElsewhere));
    result.questions.append(imported);
}

} // namespace

QByteArray exportMoodleXml(const Test& test, QList<Warning>& warnings)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(u"quiz"_s);
    for (qsizetype i = 0; i < test.questions.size(); ++i) {
        const Question& q = test.questions[i];
        const int number = int(i) + 1;
        const int correct = q.correctIndex();
        // When the correct letter is not A-D, no answer could get fraction 100, so the whole
        // question is left out.
        if (correct < 0) {
            warnings.append({number, u"bez poprawnej odpowiedzi A-D, pominięte"_s});
            continue;
        }
        QList<Embedded> files;
        // htmlEscape turns newlines into <br> and keeps runs of spaces, so the text looks the same
        // in Moodle.
        QString html = u"<p>"_s + htmlEscape(q[TQuestionRecord::Question]) + u"</p>"_s;
        if (auto picture = readAttachment(test, q, TQuestionRecord::PictureFile, number, warnings)) {
            const QString src = PluginFile + QString::fromLatin1(QUrl::toPercentEncoding(picture->name));
            html += u"<p><img src=\"%1\" alt=\"%2\"></p>"_s.arg(src, htmlEscape(picture->name));
            files.append(*picture);
        }
        if (auto media = readAttachment(test, q, TQuestionRecord::MediaFile, number, warnings)) {
            const QString src = PluginFile + QString::fromLatin1(QUrl::toPercentEncoding(media->name));
            html += u"<p><a href=\"%1\">%2</a></p>"_s.arg(src, htmlEscape(media->name));
            // When the media file has the same bare name as the picture, its bytes are embedded
            // once and both references point at that one file.
            if (files.isEmpty() || files.first().name != media->name)
                files.append(*media);
        }

        xml.writeComment(u" pytanie %1 "_s.arg(number));
        xml.writeStartElement(u"question"_s);
        xml.writeAttribute(u"type"_s, u"multichoice"_s);
        xml.writeStartElement(u"name"_s);
        // Each question is named after the test and its number, for example "Geo 3".
        xml.writeTextElement(u"text"_s, u"%1 %2"_s.arg(test.name, QString::number(number)));
        xml.writeEndElement();
        xml.writeStartElement(u"questiontext"_s);
        xml.writeAttribute(u"format"_s, u"html"_s);
        xml.writeStartElement(u"text"_s);
        // CDATA keeps the generated markup as written instead of escaping it a second time.
        xml.writeCDATA(html);
        xml.writeEndElement();
        for (const Embedded& file : files) {
            xml.writeStartElement(u"file"_s);
            xml.writeAttribute(u"name"_s, file.name);
            xml.writeAttribute(u"path"_s, u"/"_s);
            xml.writeAttribute(u"encoding"_s, u"base64"_s);
            xml.writeCharacters(QString::fromLatin1(file.data.toBase64()));
            xml.writeEndElement();
        }
        xml.writeEndElement(); // questiontext
        writeText(xml, u"generalfeedback"_s, u"html"_s, {});
        xml.writeTextElement(u"defaultgrade"_s, u"1"_s);
        xml.writeTextElement(u"penalty"_s, u"0"_s);
        xml.writeTextElement(u"hidden"_s, u"0"_s);
        xml.writeTextElement(u"single"_s, u"true"_s);
        // With shuffling off and ABCD numbering, the answers stay in the test's order, so the
        // correct letter keeps its meaning.
        xml.writeTextElement(u"shuffleanswers"_s, u"0"_s);
        xml.writeTextElement(u"answernumbering"_s, u"ABCD"_s);
        for (int a = 0; a < 4; ++a) {
            xml.writeStartElement(u"answer"_s);
            // A fraction of 100 for the correct answer and 0 for the others, which is the exact
            // shape convertQuestion accepts on import.
            xml.writeAttribute(u"fraction"_s, a == correct ? u"100"_s : u"0"_s);
            xml.writeAttribute(u"format"_s, u"html"_s);
            xml.writeTextElement(u"text"_s, htmlEscape(q.fields[TQuestionRecord::AnswerA + a]));
            writeText(xml, u"feedback"_s, u"html"_s, {});
            xml.writeEndElement();
        }
        xml.writeEndElement(); // question
    }
    xml.writeEndElement(); // quiz
    xml.writeEndDocument();
    return out;
}

ImportResult importMoodleXml(const QByteArray& data)
{
    ImportResult result;
    QXmlStreamReader xml(data);
    // The first element must be <quiz>. An empty or malformed document raises the XML error with
    // its line, and well-formed XML with another root raises the not-Moodle message.
    if (!xml.readNextStartElement() || xml.name() != u"quiz"_s) {
        if (xml.hasError())
            platform::raise(u"wiersz %1: błąd XML: %2"_s.arg(xml.lineNumber()).arg(xml.errorString()));
        platform::raise(u"to nie jest plik Moodle XML (brak elementu <quiz>)"_s);
    }
    QList<XmlQuestion> questions;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"question"_s)
            questions.append(readQuestion(xml));
        else
            xml.skipCurrentElement();
    }
    // Any XML error, even one after many good questions, aborts the whole import, so no partial
    // result is returned.
    if (xml.hasError())
        platform::raise(u"wiersz %1: błąd XML: %2"_s.arg(xml.lineNumber()).arg(xml.errorString()));

    int number = 0;
    for (const XmlQuestion& q : questions) {
        // Category entries are not questions; they are skipped without a message and take no
        // number, so the numbers in messages count real questions only.
        if (q.type == u"category"_s)
            continue;
        convertQuestion(q, ++number, result);
    }
    return result;
}

} // namespace tst
