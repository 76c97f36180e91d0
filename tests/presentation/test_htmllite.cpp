// The presentation viewer on its own: names from pages, page loads with their sound
// requests and charsets, the viewer's own link following, and its settings.

#include "testutils.h"

#include "platform/QuizError.h"
#include "presentation/HtmlLite.h"
#include "presentation/LinkNames.h"
#include "presentation/PageSource.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QWheelEvent>

#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using quizztest::errorOf;

// A viewer whose sound requests are written down as "stop" or "play SRC LOOP", with the
// name the request expands to at the moment it is raised.
struct RecordingViewer
{
    ThtmlLite viewer;
    QStringList requests;
    QStringList expanded;

    RecordingViewer()
    {
        // The fixed size gives tests that show this viewer a 300-pixel-high viewport, which
        // longPage overflows.
        viewer.resize(400, 300);
        viewer.OnSoundRequest = [this](ThtmlLite* sender, const QString& src, int loop, bool terminate) {
            if (terminate) {
                requests << QStringLiteral("stop");
                return;
            }
            requests << QStringLiteral("play %1 %2").arg(src).arg(loop);
            // Expanded inside the handler, so the name is resolved against the page being read at
            // that moment, not against whichever page is shown later.
            expanded << sender->HTMLExpandFilename(src);
        };
    }
};

QByteArray page(const QByteArray& head, const QByteArray& body)
{
    return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}

QByteArray longPage()
{
    // Anchor "gora" at the top and "dol" after 200 paragraphs give the scrolling tests two
    // far-apart targets.
    QByteArray body = "<a name=\"gora\">Początek</a>";
    for (int i = 0; i < 200; ++i)
        body += "<p>Akapit " + QByteArray::number(i) + "</p>";
    body += "<p><a name=\"dol\">Koniec</a></p>";
    return page("<meta charset=\"utf-8\">", body);
}

// Where a link's text sits in the viewport, so that a real click can hit it.
QPoint linkPosition(ThtmlLite& viewer, const QString& href)
{
    // Walks each fragment of each block and stops at the first whose anchor target equals href
    // exactly, as written in the page.
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() == href) {
                QTextCursor cursor(viewer.document());
                // The middle of the fragment, rather than its start, keeps the click off the
                // link's edge; cursorRect gives viewport coordinates, which is where the tests
                // send mouse events.
                cursor.setPosition(fragment.position() + fragment.length() / 2);
                return viewer.cursorRect(cursor).center();
            }
        }
    }
    // When no link has that target, this returns a point outside the viewport, so a click there
    // hits no link.
    return {-1, -1};
}

QString withFolder(QString text, const QString& folder)
{
    return text.replace(QLatin1String("<dir>"), folder);
}

// Makes a solid red picture of the given size, encoded in format into memory, so it can be written
// out as a file the viewer must decode.
QByteArray pictureBytes(int width, int height, const char* format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class TestHtmlLite : public QObject
{
    Q_OBJECT
private slots:
    void expandsNamesFromPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // <dir>: the folder of the page

        QTest::newRow("relative") << "x.wav"
                                  << "<dir>/x.wav";
        // Blanks and control characters at both ends are trimmed before anything else.
        QTest::newRow("blanks and controls trimmed") << " \t x.wav \r\n"
                                                     << "<dir>/x.wav";
        QTest::newRow("escaped blank") << "moj%20plik.wav"
                                       << "<dir>/moj plik.wav";
        // Neither "%zz" nor the "%4" cut short by the dot is an escape, so both stay as written.
        QTest::newRow("not an escape") << "100%zz%4.wav"
                                       << "<dir>/100%zz%4.wav";
        QTest::newRow("escaped UTF-8") << "%C5%BCaba.wav"
                                       << "<dir>/żaba.wav";
        // A lone %BF is not UTF-8, and the row expects the same "żaba" as the UTF-8 pair above, as
        // if read in Windows-1250.
        QTest::newRow("escaped Windows-1250") << "%BFaba.wav"
                                              << "<dir>/żaba.wav";
        QTest::newRow("file URL of an absolute path") << "file://<dir>/x.wav"
                                                      << "<dir>/x.wav";
        QTest::newRow("file URL in capitals") << "FILE://<dir>/x.wav"
                                              << "<dir>/x.wav";
        // A file URL whose path is relative is still resolved against the page's folder.
        QTest::newRow("file URL of a relative path") << "file://sub/x.wav"
                                                     << "<dir>/sub/x.wav";
        QTest::newRow("backslashes") << "sub\\x.wav"
                                     << "<dir>/sub/x.wav";
        // A bar becomes a colon only when a slash follows it, as the next row shows; the result
        // stays relative and gets the folder in front.
        QTest::newRow("bar as colon") << "c|/x.wav"
                                      << "<dir>/c:/x.wav";
        QTest::newRow("bar kept without slash") << "a|b.wav"
                                                << "<dir>/a|b.wav";
        // An absolute name gets no folder in front.
        QTest::newRow("root of the file system") << "/etc/hosts"
                                                 << "/etc/hosts";
        QTest::newRow("parent folder") << "../x.wav"
                                       << "<dir>/../x.wav";
        // An existing file is found whatever the letter case and returned with the case it has on
        // disk, here the "Sub/Dzwiek.wav" written below.
        QTest::newRow("letter case of an existing file") << "SUB\\DZWIEK.WAV"
                                                         << "<dir>/Sub/Dzwiek.wav";
        // An empty or all-blank name expands to empty, not to the folder itself.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only blanks") << "   "
                                     << "";
    }
    void expandsNamesFromPages()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("Sub/Dzwiek.wav"), "RIFF");
        const QString base = folder.path();
        // Only the expected side goes through cleanPath, so expandFileName must itself resolve
        // "..", as in the parent-folder row, and leave no doubled separators.
        QCOMPARE(presentation::expandFileName(withFolder(name, base), base),
                 QDir::cleanPath(withFolder(expected, base)));
    }

    void extensionsAndLetterCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("plain") << "/a/b.Wav"
                               << ".WAV";
        QTest::newRow("last dot") << "/a/b.tar.gz"
                                  << ".GZ";
        // Only a dot in the last path segment starts an extension.
        QTest::newRow("dot in a folder only") << "/a.d/b"
                                              << "";
        // A colon after the dot means there is no extension at all.
        QTest::newRow("dot before a colon") << "/a/b.wav:x"
                                            << "";
        // upperAscii raises only a to z, leaving the Polish letters as they are.
        QTest::newRow("only a-z upper-cased") << "/a/b.żąw"
                                              << ".żąW";
    }
    void extensionsAndLetterCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QCOMPARE(presentation::upperAscii(presentation::extensionOf(name)), extension);
    }

    void loadRaisesStopThenOnePlayRequestPerTag_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("requests");

        QTest::newRow("no background sound") << page("", "<p>tekst</p>") << QStringList{"stop"};
        QTest::newRow("no LOOP plays once")
            << page("<bgsound src=\"a.wav\">", "") << QStringList{"stop", "play a.wav 1"};
        // A missing or unreadable LOOP gives 1 and "infinite" gives -1; numbers keep their value
        // once their blanks are trimmed, 0 and -1 included.
        QTest::newRow("LOOP values as written")
            << page("",
                    "<bgsound src=a.mid loop=0><bgsound src=b.mid loop=-1><bgsound src=c.mid loop=\" 5 \">"
                    "<bgsound src=d.mid loop=infinite><bgsound src=e.mid loop=abc>")
            << QStringList{"stop",         "play a.mid 0",  "play b.mid -1",
                           "play c.mid 5", "play d.mid -1", "play e.mid 1"};
        QTest::newRow("head and body in document order")
            << page("<BGSOUND SRC='Pierwszy.WAV' LOOP=2>", "<p>x<bgsound src=\"drugi.mid\"></p>")
            << QStringList{"stop", "play Pierwszy.WAV 2", "play drugi.mid 1"};
        // A tag without SRC raises nothing, but an empty SRC still raises a request with an empty
        // name, hence the two blanks.
        QTest::newRow("tag without SRC skipped")
            << page("<bgsound loop=3>", "<bgsound src=\"\">") << QStringList{"stop", "play  1"};
        // Text inside comments and scripts is not searched for tags.
        QTest::newRow("comments and scripts are not tags")
            << page("<!-- <bgsound src=\"c.wav\"> -->",
                    "<script>document.write('<bgsound src=\"d.wav\">');</script><bgsound src=e.wav>")
            << QStringList{"stop", "play e.wav 1"};
        // The name reaches the handler raw: blanks, backslashes and escapes are left for
        // HTMLExpandFilename.
        QTest::newRow("name as written, blanks and escapes kept")
            << page("", "<bgsound src=\" Muzyka\\moja%20piosenka.MID \">")
            << QStringList{"stop", "play  Muzyka\\moja%20piosenka.MID  1"};
        // With no charset declared, the bytes are read as Windows-1250, and the sound name is
        // decoded along with the rest of the page.
        QTest::newRow("Windows-1250 page without a charset")
            << page("", "<p>\xbf\xf3\xb3w</p><bgsound src=\"d\x9fwi\xea"
                        "k.wav\">")
            << QStringList{"stop", "play dźwięk.wav 1"};
        QTest::newRow("Windows-1250 page with its charset declared")
            << page("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">",
                    "<bgsound src=\"d\x9fwi\xea"
                    "k.wav\">")
            << QStringList{"stop", "play dźwięk.wav 1"};
        // The page is read for its tags only as far as the last text that could be one.
        QTest::newRow("last tag far down, in mixed case")
            << page("<bgsound src=a.wav>",
                    QByteArray(200'000, 'x') + "<p>y</p><BgSound SRC=z.wav LOOP=3><p>z</p>")
            << QStringList{"stop", "play a.wav 1", "play z.wav 3"};
        // A quoted > does not end the tag, and loop='>2' is no number, so the sound plays once.
        QTest::newRow("\">\" quoted in the last tag")
            << page("", "<bgsound src=\"a>b.wav\" loop='>2'><p>x</p>")
            << QStringList{"stop", "play a>b.wav 1"};
        QTest::newRow("last one in a comment")
            << page("<bgsound src=a.wav>", "<p>x</p><!-- <bgsound src=b.wav> -->")
            << QStringList{"stop", "play a.wav 1"};
        // Escaped text, other tags and a name that merely starts with "bgsound" raise nothing.
        QTest::newRow("last one is not a tag")
            << page("", "<bgsound src=a.wav><p>&lt;bgsound src=b.wav&gt; <basefont size=3><bgsoundx>")
            << QStringList{"stop", "play a.wav 1"};
        // Sound tags are still found among unbalanced and stray end tags.
        QTest::newRow("not well-formed")
            << QByteArray("<p><b>x<bgsound src=a.mid></i><table><tr><bgsound src=b.mid></td>")
            << QStringList{"stop", "play a.mid 1", "play b.mid 1"};
    }
    void loadRaisesStopThenOnePlayRequestPerTag()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, requests);
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("strona.htm"), bytes);
        RecordingViewer v;
        v.viewer.LoadFromFile(QStringLiteral("strona.htm"));
        QCOMPARE(v.requests, requests);
        // LoadFromFile resolves the relative name against the working folder and reports the full
        // path.
        QCOMPARE(v.viewer.CurrentFile(), folder.filePath(QStringLiteral("strona.htm")));
    }

    void missingPageRaisesAndKeepsThePageShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        // The error gives the name as passed in, with any "#anchor" removed but otherwise neither
        // cleaned nor expanded.
        QTest::newRow("missing") << "brak.htm"
                                 << "Can't locate file: brak.htm";
        QTest::newRow("missing with anchor") << "brak.htm#dol"
                                             << "Can't locate file: brak.htm";
        QTest::newRow("name as given") << "./Prez/../brak.HTM#x"
                                       << "Can't locate file: ./Prez/../brak.HTM";
        // A folder with a page's name counts as missing.
        QTest::newRow("folder of that name") << "katalog.htm"
                                             << "Can't locate file: katalog.htm";
        // An anchor alone leaves an empty name, which is reported; an entirely empty name is
        // ignored without error.
        QTest::newRow("only an anchor") << "#dol"
                                        << "Can't locate file: ";
        QTest::newRow("empty name ignored") << ""
                                            << "";
    }
    void missingPageRaisesAndKeepsThePageShown()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("strona.htm"), page("", "<p>Pierwsza</p>"));
        // The folder behind the "folder of that name" row.
        QDir(folder.path()).mkdir(QStringLiteral("katalog.htm"));
        RecordingViewer v;
        v.viewer.LoadFromFile(QStringLiteral("strona.htm"));
        v.requests.clear();

        QCOMPARE(errorOf([&] { v.viewer.LoadFromFile(name); }), error);
        // A failed load raises no sound requests, not even the stop, and leaves the previous page
        // and its text in place.
        QCOMPARE(v.requests, QStringList());
        QCOMPARE(v.viewer.CurrentFile(), folder.filePath(QStringLiteral("strona.htm")));
        QVERIFY(v.viewer.toPlainText().contains(QStringLiteral("Pierwsza")));
    }

    void pageThatCannotBeOpenedRaisesCannotOpen()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("strona.htm"), page("", "<p>Pierwsza</p>"));
        folder.write(QStringLiteral("druga.htm"), page("", "<p>Druga</p>"));
        RecordingViewer v;
        v.viewer.LoadFromFile(QStringLiteral("strona.htm"));
        v.requests.clear();

        // No descriptor left: the file exists but cannot be opened, also for root.
        const int lowestFree = ::dup(0);
        QVERIFY(lowestFree >= 0);
        ::close(lowestFree);
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit tight = saved;
        tight.rlim_cur = rlim_t(lowestFree);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        // The load is the only call made under the tight limit. Restoring the limit on the next
        // line, before any QCOMPARE can return early, keeps a failing check from leaving the rest
        // of the run without descriptors.
        const QString error = errorOf([&] { v.viewer.LoadFromFile(QStringLiteral("druga.htm")); });
        ::setrlimit(RLIMIT_NOFILE, &saved);

        QCOMPARE(error, QStringLiteral("Cannot open file ") + folder.filePath(QStringLiteral("druga.htm")));
        // The stop request comes before the open fails, so the old page's sounds are already
        // stopped when the error is raised.
        QCOMPARE(v.requests, QStringList{"stop"});
        QCOMPARE(v.viewer.CurrentFile(), folder.filePath(QStringLiteral("strona.htm")));
    }

    void pageFoundWithoutLetterCaseAndReadAgainOnReload()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("Prez/Strona.htm"), page("<bgsound src=a.mid>", "<p>Stara</p>"));
        RecordingViewer v;
        v.viewer.LoadFromFile(QStringLiteral("prez/STRONA.HTM"));
        // The page is found although both its folder and its file are given in other letter case,
        // and CurrentFile reports the case on disk.
        QCOMPARE(v.viewer.CurrentFile(), folder.filePath(QStringLiteral("Prez/Strona.htm")));

        folder.write(QStringLiteral("Prez/Strona.htm"), page("<bgsound src=a.mid>", "<p>Nowa</p>"));
        // Loading CurrentFile again reads the file anew, shows its new text and repeats the stop
        // and the play.
        v.viewer.LoadFromFile(v.viewer.CurrentFile());
        QVERIFY(v.viewer.toPlainText().contains(QStringLiteral("Nowa")));
        QCOMPARE(v.requests, (QStringList{"stop", "play a.mid 1", "stop", "play a.mid 1"}));
    }

    void soundsAndLinksExpandAgainstThePageBeingRead()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("a/pierwsza.htm"), page("", "<bgsound src=\"jeden.wav\">"));
        folder.write(QStringLiteral("b/druga.htm"), page("", "<bgsound src=\"dwa.wav\">"));
        folder.write(QStringLiteral("c/trzecia.htm"),
                     page("<base href=\"file://" + folder.filePath(QStringLiteral("media/")).toUtf8() + "\">",
                          "<bgsound src=\"trzy.wav\">"));
        RecordingViewer v;
        // With no page loaded, names expand against the working folder.
        QCOMPARE(v.viewer.HTMLExpandFilename(QStringLiteral("x.wav")),
                 folder.filePath(QStringLiteral("x.wav")));
        v.viewer.LoadFromFile(QStringLiteral("a/pierwsza.htm"));
        // An absolute page name works as well as a relative one.
        v.viewer.LoadFromFile(folder.filePath(QStringLiteral("b/druga.htm")));
        // This page's <base href> sends its names to "media/" rather than its own folder "c/", and
        // that base stays in effect after the load, as the last comparison shows.
        v.viewer.LoadFromFile(QStringLiteral("c/trzecia.htm"));
        QCOMPARE(v.expanded, (QStringList{folder.filePath(QStringLiteral("a/jeden.wav")),
                                          folder.filePath(QStringLiteral("b/dwa.wav")),
                                          folder.filePath(QStringLiteral("media/trzy.wav"))}));
        QCOMPARE(v.viewer.HTMLExpandFilename(QStringLiteral("x.wav")),
                 folder.filePath(QStringLiteral("media/x.wav")));
    }

    void pagesDecodedByCharset_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray win1250 = "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1";
        const QByteArray latin2 = "Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1";
        const QByteArray utf8 = QStringLiteral("Zażółć gęślą jaźń").toUtf8();
        // The same words come in three encodings, and each row must produce the same text.
        QTest::newRow("declared windows-1250") << page("<meta charset=\"windows-1250\">", win1250);
        QTest::newRow("declared by http-equiv")
            << page("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-2\">", latin2);
        QTest::newRow("declared utf-8") << page("<meta charset=utf-8>", utf8);
        QTest::newRow("undeclared UTF-8") << page("", utf8);
        // Undeclared bytes that are not UTF-8 are read as Windows-1250, and so is a page whose
        // declared charset is unknown.
        QTest::newRow("undeclared Windows-1250") << page("", win1250);
        QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + page("", utf8);
        QTest::newRow("unknown charset declared") << page("<meta charset=\"no-such-charset\">", win1250);
    }
    void pagesDecodedByCharset()
    {
        QFETCH(QByteArray, bytes);
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("strona.htm"), bytes);
        RecordingViewer v;
        v.viewer.LoadFromFile(QStringLiteral("strona.htm"));
        QCOMPARE(v.viewer.toPlainText().trimmed(), QStringLiteral("Zażółć gęślą jaźń"));
    }

    void followsLinksLeftUnhandled_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shown"); // page shown afterwards, in the page's folder
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("error");

        const QStringList none;
        QTest::newRow("other page") << "druga.htm"
                                    << "druga.htm" << QStringList{"stop", "play tlo.mid 1"} << "";
        // The .html page in other letter case is chosen over druga.htm, since the extension must
        // match; Druga.html has no sound, so only the stop is raised.
        QTest::newRow("other page, letter case and anchor") << "DRUGA.HTML#dol"
                                                            << "Druga.html" << QStringList{"stop"} << "";
        // An anchor on the page already shown scrolls without reloading, so no requests are raised
        // at all.
        QTest::newRow("page shown with anchor only scrolls") << "strona.htm#dol"
                                                             << "strona.htm" << none << "";
        QTest::newRow("anchor of the page shown") << "#dol"
                                                  << "strona.htm" << none << "";
        // A picture replaces the page without a stop request, and its name is found despite the
        // backslash and letter case.
        QTest::newRow("picture alone, no stop request") << "obrazki\\KOT.PNG"
                                                        << "obrazki/kot.png" << none << "";
        // Links to files that are neither a page nor a picture do nothing and raise no error.
        QTest::newRow("other extension does nothing") << "notatki.txt"
                                                      << "strona.htm" << none << "";
        QTest::newRow("no extension does nothing") << "notatki"
                                                   << "strona.htm" << none << "";
        // Unlike LoadFromFile, the error from a followed link gives the full path in the page's
        // folder, without the anchor.
        QTest::newRow("missing page") << "brak.htm#x"
                                      << "strona.htm" << none << "Can't locate file: <dir>/brak.htm";
        QTest::newRow("missing picture") << "brak.gif"
                                         << "strona.htm" << none << "Can't locate file: <dir>/brak.gif";
    }
    void followsLinksLeftUnhandled()
    {
        QFETCH(QString, link);
        QFETCH(QString, shown);
        QFETCH(QStringList, requests);
        QFETCH(QString, error);
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("prez/strona.htm"), page("", "<p>Pierwsza</p>"));
        folder.write(QStringLiteral("prez/druga.htm"), page("<bgsound src=tlo.mid>", "<p>Druga</p>"));
        folder.write(QStringLiteral("prez/Druga.html"), page("", "<p>Druga HTML</p>"));
        folder.write(QStringLiteral("prez/obrazki/kot.png"), pictureBytes(40, 30));
        folder.write(QStringLiteral("prez/notatki.txt"), "tekst");
        folder.write(QStringLiteral("prez/notatki"), "tekst");
        const QString pageFolder = folder.filePath(QStringLiteral("prez"));
        RecordingViewer v;
        v.viewer.LoadFromFile(QStringLiteral("prez/strona.htm"));
        v.requests.clear();

        QCOMPARE(errorOf([&] { v.viewer.FollowLink(link); }), withFolder(error, pageFolder));
        // shown is relative to the page's folder and gives the letter case on disk.
        QCOMPARE(v.viewer.CurrentFile(), pageFolder + QLatin1Char('/') + shown);
        QCOMPARE(v.requests, requests);
    }

    void pictureShownAloneAsThePage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PNG") << "kot.png" << QByteArray("PNG");
        QTest::newRow("BMP") << "kot.bmp" << QByteArray("BMP");
        // Both JPEG extensions are written in JPG format; the .JPEG row also checks a four-letter
        // extension in capitals.
        QTest::newRow("JPEG") << "kot.jpg" << QByteArray("JPG");
        QTest::newRow("JPEG, long extension") << "kot.JPEG" << QByteArray("JPG");
    }
    void pictureShownAloneAsThePage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("strona.htm"), page("", "<p>Pierwsza</p>"));
        folder.write(name, pictureBytes(40, 30, format));
        RecordingViewer v;
        v.viewer.LoadFromFile(QStringLiteral("strona.htm"));
        v.requests.clear();
        v.viewer.FollowLink(name);

        QString imageName;
        // Looks through the document for an image fragment and takes its resource name, which is
        // then used to fetch the decoded picture.
        for (QTextBlock block = v.viewer.document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().isImageFormat())
                    imageName = it.fragment().charFormat().toImageFormat().name();
            }
        }
        QVERIFY(!imageName.isEmpty());
        // The first page's text is gone: the picture replaced the page instead of being added to
        // it.
        QVERIFY(!v.viewer.toPlainText().contains(QStringLiteral("Pierwsza")));
        const QImage shown =
            v.viewer.document()->resource(QTextDocument::ImageResource, QUrl(imageName)).value<QImage>();
        QCOMPARE(shown.size(), QSize(40, 30));
        QCOMPARE(v.viewer.CurrentFile(), folder.filePath(name));
        QCOMPARE(v.requests, QStringList());
    }

    void unreadablePictureKeepsThePage()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("strona.htm"), page("", "<p>Pierwsza</p>"));
        folder.write(QStringLiteral("zepsuty.jpg"), "not a picture");
        folder.write(QStringLiteral("zepsuty.png"), "not a picture");
        RecordingViewer v;
        v.viewer.LoadFromFile(QStringLiteral("strona.htm"));
        // For the broken JPEG, only the fact that some error is raised is checked; for the PNG,
        // the error text is pinned down.
        QVERIFY(!errorOf([&] { v.viewer.FollowLink(QStringLiteral("zepsuty.jpg")); }).isEmpty());
        QCOMPARE(errorOf([&] { v.viewer.FollowLink(QStringLiteral("zepsuty.png")); }),
                 QStringLiteral("Cannot open file ") + folder.filePath(QStringLiteral("zepsuty.png")));
        // Neither failure replaces the page shown.
        QCOMPARE(v.viewer.CurrentFile(), folder.filePath(QStringLiteral("strona.htm")));
        QVERIFY(v.viewer.toPlainText().contains(QStringLiteral("Pierwsza")));
    }

    void picturesOfAPageFoundInItsFolder_data()
    {
        QTest::addColumn<QString>("src");
        QTest::newRow("as stored") << "obrazki/kot.png";
        QTest::newRow("backslash and letter case") << "Obrazki\\KOT.PNG";
        QTest::newRow("escaped blank") << "obrazki/maly%20kot.png";
        QTest::newRow("file URL") << "file://<dir>/obrazki/kot.png";
    }
    void picturesOfAPageFoundInItsFolder()
    {
        QFETCH(QString, src);
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("prez/obrazki/kot.png"), pictureBytes(40, 30));
        // A second copy whose name holds a blank, for the escaped-blank row.
        folder.write(QStringLiteral("prez/obrazki/maly kot.png"), pictureBytes(40, 30));
        // The page refers to the picture by this exact text, and the resource is looked up by the
        // same text below, so the viewer must store it under the name as written.
        const QString written = withFolder(src, folder.filePath(QStringLiteral("prez")));
        folder.write(QStringLiteral("prez/strona.htm"), page("", "<img src=\"" + written.toUtf8() + "\">"));
        RecordingViewer v;
        v.viewer.LoadFromFile(QStringLiteral("prez/strona.htm"));
        const QImage picture =
            v.viewer.document()->resource(QTextDocument::ImageResource, QUrl(written)).value<QImage>();
        QCOMPARE(picture.size(), QSize(40, 30));
    }

    void settingsOfTheViewer()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("strona.htm"),
                     page("", "<p>Zwykly <a href=\"druga.htm\">odnosnik</a></p><pre>staly</pre>"));
        ThtmlLite viewer;
        // Before any page is loaded, the viewer already has its fixed background colour, no scroll
        // bars, links left to the caller and text selectable by mouse.
        QCOMPARE(viewer.palette().color(QPalette::Base), QColor(226, 225, 194));
        QCOMPARE(viewer.ScrollBars(), ThtmlLite::ssNone);
        QCOMPARE(viewer.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!viewer.openLinks());
        QVERIFY(viewer.textInteractionFlags() & Qt::TextSelectableByMouse);
        viewer.LoadFromFile(QStringLiteral("strona.htm"));

        const QTextFrameFormat root = viewer.document()->rootFrame()->frameFormat();
        // The document's root frame keeps 10-pixel side margins and 5-pixel top and bottom margins
        // after a page is loaded.
        QCOMPARE(root.leftMargin(), 10.0);
        QCOMPARE(root.rightMargin(), 10.0);
        QCOMPARE(root.topMargin(), 5.0);
        QCOMPARE(root.bottomMargin(), 5.0);

        const QTextBlock first = viewer.document()->begin();
        // QFontInfo reports the family actually matched, so this check needs Liberation Serif
        // installed, not merely requested.
        QCOMPARE(QFontInfo(first.charFormat().font()).family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(first.charFormat().font().pointSize(), 12);
        const QTextBlock pre = viewer.document()->lastBlock();
        QCOMPARE(pre.text(), QStringLiteral("staly"));
        QCOMPARE(QFontInfo(pre.begin().fragment().charFormat().font()).family(),
                 QStringLiteral("Liberation Mono"));

        bool linkSeen = false;
        for (auto it = first.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isAnchor())
                continue;
            linkSeen = true;
            QVERIFY(format.fontUnderline());
            // A link format that sets no foreground is drawn in the palette's Link colour, so
            // whichever source applies must give pure blue.
            const QColor color = format.foreground().style() == Qt::NoBrush
                                     ? viewer.palette().color(QPalette::Link)
                                     : format.foreground().color();
            QCOMPARE(color, QColor(0, 0, 255));
        }
        QVERIFY(linkSeen);

        // ssVertical shows the vertical bar as needed and keeps the horizontal one off.
        viewer.setScrollBars(ThtmlLite::ssVertical);
        QCOMPARE(viewer.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(viewer.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void keysAndWheelScrollWithoutScrollBar_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("ssNone") << int(ThtmlLite::ssNone);
        QTest::newRow("ssVertical") << int(ThtmlLite::ssVertical);
    }
    // Both styles must scroll by keys and wheel, including ssNone, whose bar stays hidden.
    void keysAndWheelScrollWithoutScrollBar()
    {
        QFETCH(int, style);
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("dluga.htm"), longPage());
        folder.write(QStringLiteral("krotka.htm"), page("", "<p>Krotka</p>"));
        ThtmlLite viewer;
        viewer.resize(400, 300);
        viewer.setScrollBars(ThtmlLite::TScrollStyle(style));
        viewer.LoadFromFile(QStringLiteral("krotka.htm"));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QVERIFY(!viewer.verticalScrollBar()->isVisible());

        viewer.LoadFromFile(QStringLiteral("dluga.htm"));
        // Lets pending events run, so the bar's visibility reflects the long page before it is
        // checked.
        QCoreApplication::processEvents();
        QCOMPARE(viewer.verticalScrollBar()->isVisible(), style == ThtmlLite::ssVertical);
        QScrollBar* bar = viewer.verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(&viewer, Qt::Key_PageDown);
        const int afterPage = bar->value();
        QVERIFY(afterPage > 0);
        // Down must move further than PageDown already did, End must reach the bar's maximum, and
        // Home must return to 0.
        QTest::keyClick(&viewer, Qt::Key_Down);
        QVERIFY(bar->value() > afterPage);
        QTest::keyClick(&viewer, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(&viewer, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);

        const QPoint at = viewer.viewport()->rect().center();
        // An angle delta of -120 is one standard notch toward the bottom; the event goes straight
        // to the viewport, where the scroll area takes wheel events.
        QWheelEvent wheel(at, viewer.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewer.viewport(), &wheel);
        QVERIFY(bar->value() > 0);
    }

    void anchorsScrollAndNewPagesStartAtTheTop()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("dluga.htm"), longPage());
        RecordingViewer v;
        v.viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.viewer));
        QScrollBar* bar = v.viewer.verticalScrollBar();

        // An anchor given with the file name scrolls to it as the page loads.
        v.viewer.LoadFromFile(QStringLiteral("dluga.htm#dol"));
        QVERIFY(bar->value() > 0);
        const int atBottom = bar->value();
        v.viewer.FollowLink(QStringLiteral("#gora"));
        QVERIFY(bar->value() < atBottom);
        // Following a link to the page already shown, with an anchor, scrolls without loading it
        // again, so the requests still hold just the first stop.
        v.viewer.FollowLink(QStringLiteral("dluga.htm#dol"));
        QVERIFY(bar->value() > 0);
        QCOMPARE(v.requests, QStringList{"stop"});
        v.viewer.LoadFromFile(QStringLiteral("dluga.htm"));
        // Loading the page anew without an anchor starts at the top.
        QCOMPARE(bar->value(), 0);
    }

    // The viewer draws a border in the WindowText colour, checked at the corner pixel, only while
    // it has focus.
    void focusBorderOnlyWhileFocused()
    {
        QWidget window;
        window.resize(420, 320);
        auto* other = new QLineEdit(&window);
        other->setGeometry(0, 300, 100, 20);
        auto* viewer = new ThtmlLite(&window);
        viewer->setGeometry(0, 0, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        // QTRY_VERIFY waits, since focus changes arrive through events rather than at once.
        QTRY_VERIFY(other->hasFocus());

        // Reads the top-left pixel of a fresh rendering of the viewer.
        const auto corner = [viewer] { return viewer->grab().toImage().pixelColor(0, 0); };
        const QColor unfocused = corner();
        QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
        QTRY_VERIFY(viewer->hasFocus());
        QCOMPARE(corner(), viewer->palette().color(QPalette::WindowText));
        QVERIFY(unfocused != corner());
        other->setFocus();
        QTRY_VERIFY(!viewer->hasFocus());
        QCOMPARE(corner(), unfocused);
    }

    void clickOnALinkGivesItsTextAsWritten()
    {
        quizztest::WorkingFolder folder;
        folder.write(QStringLiteral("strona.htm"),
                     page("<meta charset=utf-8>", "<p><a href=\"prog.exe -a  b%20c?x\">program</a></p>"
                                                  "<p><a href=\"http://Example.com/A B\">adres</a></p>"
                                                  "<p><a href=\"Druga.HTM#dol\">druga</a></p>"
                                                  "<p><a href=\"brak.htm\">brak</a></p>"));
        folder.write(QStringLiteral("druga.htm"), longPage());
        RecordingViewer v;
        QStringList clicked;
        bool handle = true;
        // Checks that the viewer passes itself and a handled flag starting false; the flag is then
        // set from handle, which the test switches later.
        v.viewer.OnHotSpotClick = [&](ThtmlLite* sender, const QString& src, bool& handled) {
            QCOMPARE(sender, &v.viewer);
            QVERIFY(!handled);
            clicked << src;
            handled = handle;
        };
        QStringList errors;
        // Errors raised while a click is acted on come through ActionRunner and are recorded here
        // instead of escaping the mouse event.
        v.viewer.ActionRunner = [&](const std::function<void()>& action) {
            try {
                action();
            } catch (const platform::QuizError& e) {
                errors << e.text();
            }
        };
        v.viewer.LoadFromFile(QStringLiteral("strona.htm"));
        v.viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.viewer));
        QWidget* surface = v.viewer.viewport();

        // The href is matched and passed exactly as written, with its doubled blank and %20 left
        // as they are.
        QTest::mouseClick(surface, Qt::LeftButton, {},
                          linkPosition(v.viewer, QStringLiteral("prog.exe -a  b%20c?x")));
        QTest::mouseClick(surface, Qt::LeftButton, {},
                          linkPosition(v.viewer, QStringLiteral("http://Example.com/A B")));
        // A right click on a link reaches no handler, as the comparison below shows.
        QTest::mouseClick(surface, Qt::RightButton, {},
                          linkPosition(v.viewer, QStringLiteral("Druga.HTM#dol")));
        QCOMPARE(clicked, (QStringList{"prog.exe -a  b%20c?x", "http://Example.com/A B"}));

        // A drag that selects text over a link is a selection, not a click.
        const QPoint from = linkPosition(v.viewer, QStringLiteral("Druga.HTM#dol"));
        // Pressing 15 pixels left of the link and releasing on it makes a selection, and the
        // handler count stays at two.
        QTest::mousePress(surface, Qt::LeftButton, {}, from - QPoint(15, 0));
        QTest::mouseMove(surface, from);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, from);
        QVERIFY(v.viewer.textCursor().hasSelection());
        QCOMPARE(clicked.size(), 2);

        // From here on, the handler leaves clicks unhandled, so the viewer follows the links
        // itself.
        handle = false;
        QTest::mouseClick(surface, Qt::LeftButton, {}, linkPosition(v.viewer, QStringLiteral("brak.htm")));
        // The missing page's error reaches the ActionRunner with its full path.
        QCOMPARE(errors, QStringList{"Can't locate file: " + folder.filePath(QStringLiteral("brak.htm"))});
        QTest::mouseClick(surface, Qt::LeftButton, {},
                          linkPosition(v.viewer, QStringLiteral("Druga.HTM#dol")));
        // Druga.HTM#dol finds druga.htm despite the letter case and scrolls to the anchor; the
        // handler was still asked first, so four clicks are counted.
        QCOMPARE(v.viewer.CurrentFile(), folder.filePath(QStringLiteral("druga.htm")));
        QVERIFY(v.viewer.verticalScrollBar()->value() > 0);
        QCOMPARE(clicked.size(), 4);
    }
};

QUIZZARIUM_TEST_MAIN(TestHtmlLite)
#include "test_htmllite.moc"
