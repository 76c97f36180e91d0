// Presentations given what nobody meant to write: pages of several megabytes, pages nested
// beyond any sense, pages that are not HTML at all, and links that are too long, hold
// control characters or "%" signs that are no escapes.

#include "testutils.h"

#include "app/Unit1.h"
#include "fakes/FakeServices.h"
#include "platform/QuizError.h"
#include "presentation/HtmlLite.h"
#include "presentation/PageSource.h"

#include <QRandomGenerator>

#include <functional>
#include <memory>

namespace {

using quizztest::errorOf;

// Returns size bytes, each drawn from 0 to 255 by a generator seeded with seed, so every run feeds
// the viewer the same noise.
QByteArray noise(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QByteArray severalMegabytes()
{
    QByteArray page = "<html><head><meta charset=\"utf-8\"><bgsound src=\"poczatek.wav\"></head><body>";
    const QByteArray paragraph =
        "<p>Akapit o <b>niczym</b>, powtarzany bez końca, z <a href=\"x.htm\">odnośnikiem</a>.</p>\n";
    // Adds whole paragraphs until the page holds at least 4 * 1024 * 1024 = 4194304 bytes. The
    // closing sound tag comes after all of them, so the expected "play koniec.wav" shows that the
    // search for sound tags reaches the end.
    while (page.size() < 4 * 1024 * 1024)
        page += paragraph;
    return page + "<bgsound src=\"koniec.wav\"></body></html>";
}

QByteArray deeplyNested(int depth)
{
    // Builds depth opening divisions around the inner paragraph and its "dno.wav" sound, then
    // depth closing ones; with 100000 the expected requests hold "poczatek.wav" but not "dno.wav".
    return "<html><head><bgsound src=\"poczatek.wav\"></head><body><p>przed</p>" +
           QByteArray("<div>").repeated(depth) + "<p>dno</p><bgsound src=\"dno.wav\">" +
           QByteArray("</div>").repeated(depth) + "</body></html>";
}

QByteArray withNuls()
{
    static const char bytes[] = "<p>a\0b</p><bgsound src=\"po.wav\"><p>c\0\0d</p>";
    // sizeof counts the literal's terminating NUL, hence the minus one; giving the length
    // explicitly keeps the three embedded NULs, where a plain C string would end at the first.
    return QByteArray(bytes, sizeof bytes - 1);
}

// A main window with recording services, in a working folder of its own, showing a page
// of folder "prez".
struct Fixture
{
    quizztest::WorkingFolder folder;
    quizztest::FakeServices fakes;
    std::unique_ptr<TForm1> form;
    QStringList sounds; // "stop", or "play SRC"

    Fixture()
    {
        form = std::make_unique<TForm1>(fakes.services());
        // The window's own handler runs as well; the requests are written down on the way.
        const ThtmlLite::TSoundRequestEvent handler = form->HTML->OnSoundRequest;
        form->HTML->OnSoundRequest = [this, handler](ThtmlLite* sender, const QString& src, int loop,
                                                     bool terminate) {
            sounds << (terminate ? QStringLiteral("stop") : QStringLiteral("play ") + src);
            handler(sender, src, loop, terminate);
        };
    }
    QString pageFolder() const { return folder.filePath(QStringLiteral("prez")); }
};

} // namespace

class TestFaultsPresentation : public QObject
{
    Q_OBJECT
private slots:
    void pagesThatAreHardToRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<QString>("text"); // a piece of the text shown

        QTest::newRow("several megabytes")
            << severalMegabytes() << QStringList({"stop", "play poczatek.wav", "play koniec.wav"})
            << "powtarzany bez końca";
        // Shown as far as it nests no deeper than the viewer can lay out in good time.
        QTest::newRow("100000 nested divisions")
            << deeplyNested(100000) << QStringList({"stop", "play poczatek.wav"}) << "przed";
        // Only the load's stop request is expected from the noise; an empty expected text is
        // contained in any page, so nothing is asserted about what is shown.
        QTest::newRow("not HTML at all") << noise(300000, 7) << QStringList({"stop"}) << "";
        // The sound tag sits between NUL bytes and the text after two NULs must still show, so a
        // NUL neither ends the page nor hides what follows it.
        QTest::newRow("NUL bytes in the text") << withNuls() << QStringList({"stop", "play po.wav"}) << "d";
        QTest::newRow("zero bytes") << QByteArray(5000, '\0') << QStringList({"stop"}) << "";
        QTest::newRow("empty") << QByteArray() << QStringList({"stop"}) << "";
    }
    void pagesThatAreHardToRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, sounds);
        QFETCH(QString, text);
        Fixture f;
        f.folder.write(QStringLiteral("prez/strona.htm"), bytes);

        QCOMPARE(errorOf([&] { f.form->HTML->LoadFromFile(QStringLiteral("prez/strona.htm")); }), QString());
        QCOMPARE(f.sounds, sounds);
        QCOMPARE(f.form->HTML->CurrentFile(), f.pageFolder() + QStringLiteral("/strona.htm"));
        QVERIFY(f.form->HTML->toPlainText().contains(text));
        // errors holds the messages shown by the fake services; none may appear for any of these
        // pages.
        QCOMPARE(f.fakes.boxes.errors, QStringList());
        // The viewer still lays out and paints what it holds.
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        // grab renders the widget into a pixmap, which makes the viewer lay out and paint what it
        // holds.
        f.form->HTML->grab();
    }

    void nestingDepth_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("cut"); // -1: never too deep

        QTest::newRow("as deep as allowed") << "<div><b><i>x</i></b></div>" << -1;
        // The limit passed below is 3: <div>, <b> and <i> are levels one to three, and <u>, at
        // offset 11 (5 + 3 + 3 characters before it), is the first tag past the limit, so its
        // offset is returned.
        QTest::newRow("one level too deep") << "<div><b><i><u>x</u></i></b></div>" << 11;
        QTest::newRow("closed before going deeper") << "<div></div><b></b><i></i><u></u>" << -1;
        QTest::newRow("end tags in capitals") << "<DIV><B></b></Div><I><U><s>" << -1;
        // None of these tags is expected to deepen the nesting; only div and the final b stay
        // open, two levels.
        QTest::newRow("elements without end tags")
            << "<div><p><p><li><li><td><tr><br><img src=a><hr><bgsound src=b><b>x" << -1;
        QTest::newRow("written as empty") << "<div><b/><i/><u/><s/><b>" << -1;
        QTest::newRow("comments and scripts do not count")
            << "<!-- <div><div><div><div> --><script>'<div><div><div><div>'</SCRIPT><b>" << -1;
        // Quoted attribute values are skipped, including the > in "a>b" and the tags inside the
        // single quotes. That leaves div, b and i as levels one to three, and the <u> at offset 38
        // as the fourth.
        QTest::newRow("a quoted > in an attribute") << "<div title=\"a>b\"><b title='<i><u>'><i><u>" << 38;
        // The text "a < b", the end tags with nothing open and "<1>" change no depth, so the real
        // div, b, i and u still reach four at the <u> starting at offset 34.
        QTest::newRow("stray < and end tags") << "a < b </div></div> <1> <div><b><i><u>" << 34;
        // A tag or comment left open at the end of the text is not counted, here and in the next
        // row.
        QTest::newRow("tag not closed at the end") << "<div><b><i><u" << -1;
        QTest::newRow("comment not closed") << "<div><b><i><!--<u>" << -1;
    }
    void nestingDepth()
    {
        QFETCH(QString, html);
        QFETCH(int, cut);
        QCOMPARE(presentation::tooDeepAt(html, 3), qsizetype(cut));
    }

    void linksNobodyMeantToWrite_data()
    {
        QTest::addColumn<QString>("src"); // <dir>: the folder of the page shown
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QStringList>("actions");

        const QStringList none;
        const QString many(296, QLatin1Char('x'));
        QTest::newRow("300 characters, WAV cut off") << many + ".wav" << false << none;
        QTest::newRow("300 characters to the shell")
            << "http://example.com/" + many << true << QStringList{"shell http://example.com/" + many};
        QTest::newRow("1000 characters of file: link")
            << "file:" + QString(1000, QLatin1Char('/')) + "a.mid" << false << none;
        QTest::newRow("EXE with 300 characters of parameters") << "prog.exe " + many << true << none;
        QTest::newRow("EXE name of 300 characters") << many + ".exe" << false << none;
        // Control characters on both ends of the name are trimmed before it is expanded against
        // the page's folder.
        QTest::newRow("control characters around the name")
            << "\x01\tdzwiek.wav\r\n\x1f" << true << QStringList{"sound <dir>/dzwiek.wav"};
        // The link is split at its first blank before the name is trimmed.
        QTest::newRow("blank among the leading control characters") << "\x01\t dzwiek.wav" << false << none;
        QTest::newRow("control character inside the name")
            << "dzw\x01iek.wav" << true << QStringList{"sound <dir>/dzw\x01iek.wav"};
        // DEL is not trimmed the way the characters below 0x20 are, and the row expects the link
        // to be left unhandled.
        QTest::newRow("DEL after the extension") << "dzwiek.wav\x7f" << false << none;
        QTest::newRow("only control characters") << "\x01\x02\x03" << false << none;
        QTest::newRow("NUL in an escape")
            << "dzwiek%00.wav" << true
            << QStringList{QStringLiteral("sound <dir>/dzwiek") + QChar(0) + ".wav"};
        // A percent sign not followed by two hex digits stays as written, here and in "a%zz.mid".
        QTest::newRow("percent sign that is no escape")
            << "100%.wav" << true << QStringList{"sound <dir>/100%.wav"};
        QTest::newRow("escape with letters beyond F")
            << "a%zz.mid" << true << QStringList{"media <dir>/a%zz.mid"};
        QTest::newRow("escape cut short at the end") << "film.avi%4" << false << none;
        // The first % has no hex digits after it and stays; "%41" then decodes to "A".
        QTest::newRow("percent before an escape") << "%%41.wav" << true << QStringList{"sound <dir>/%A.wav"};
        // Escaped bytes that are not UTF-8 still decode one byte to one character, with %00
        // becoming a NUL among them.
        QTest::newRow("escapes that are no UTF-8")
            << "%ff%fe%00%80.wav" << true
            << QStringList{QStringLiteral("sound <dir>/") + QChar(0x02D9) + QChar(0x0163) + QChar(0) +
                           QChar(0x20AC) + ".wav"};
        // An escaped backslash and an escaped slash, with hex digits in either letter case, both
        // end up as folder separators.
        QTest::newRow("escaped separators") << "podfolder%5cinny%2Fdzwiek.wav" << true
                                            << QStringList{"sound <dir>/podfolder/inny/dzwiek.wav"};
    }
    void linksNobodyMeantToWrite()
    {
        QFETCH(QString, src);
        QFETCH(bool, handled);
        QFETCH(QStringList, actions);
        Fixture f;
        f.folder.write(QStringLiteral("prez/strona.htm"), "<p>strona</p>");
        f.form->HTML->LoadFromFile(QStringLiteral("prez/strona.htm"));
        f.fakes.media.calls.clear();
        f.sounds.clear();

        // As a click does it: the window's handler, then the viewer's own following.
        bool Handled = !handled;
        const QString link = QString(src).replace(QStringLiteral("<dir>"), f.pageFolder());
        QCOMPARE(errorOf([&] {
                     f.form->HTMLHotSpotClick(link, Handled);
                     if (!Handled)
                         f.form->HTML->FollowLink(link);
                 }),
                 QString());
        QCOMPARE(Handled, handled);

        QStringList done;
        for (const QString& sound : f.fakes.sound.played)
            done << QStringLiteral("sound ") + sound;
        for (const auto& [program, parameters] : f.fakes.programs.started)
            done << QStringLiteral("program ") + program + QLatin1Char('|') + parameters;
        for (const QString& address : f.fakes.shell.opened)
            done << QStringLiteral("shell ") + address;
        // Only media opens count; mid(5) drops the five characters of "open ".
        for (const QString& call : f.fakes.media.calls) {
            if (call.startsWith(QLatin1String("open ")))
                done << QStringLiteral("media ") + call.mid(5);
        }
        QCOMPARE(done, actions.replaceInStrings(QStringLiteral("<dir>"), f.pageFolder()));
        // The page shown stays.
        QCOMPARE(f.form->HTML->CurrentFile(), f.pageFolder() + QStringLiteral("/strona.htm"));
        // The recorded sounds were cleared after the load, so an empty list shows that no link
        // loaded another page or raised a sound request.
        QCOMPARE(f.sounds, QStringList());
    }
};

QUIZZARIUM_TEST_MAIN(TestFaultsPresentation)
#include "test_faults_presentation.moc"
