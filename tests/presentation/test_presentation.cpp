// The presentation handlers of the main window: the list, the help page, the scroll-bar
// option, and what links and background sounds do with the sound channel, the program
// starter, the shell and the media player.

#include "testutils.h"

#include "app/Unit1.h"
#include "fakes/FakeServices.h"
#include "presentation/HtmlLite.h"

#include <QAction>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>

#include <functional>
#include <memory>

namespace {

using quizztest::errorOf;

// Wraps a head fragment and a body fragment in a minimal UTF-8 page, so a test can place bgsound
// tags in the head. For example, page("", "<p>x</p>") gives <html><head><meta
// charset="utf-8"></head><body><p>x</p></body></html>.
QByteArray page(const QByteArray& head, const QByteArray& body)
{
    return "<html><head><meta charset=\"utf-8\">" + head + "</head><body>" + body + "</body></html>";
}

// A main window with recording services, made in a working folder of its own.
struct Fixture
{
    // Members are built in the order declared and destroyed in reverse. The form, which gets
    // fakes.services(), is therefore destroyed before the fakes and the working folder it relies
    // on.
    quizztest::WorkingFolder folder;
    quizztest::FakeServices fakes;
    std::unique_ptr<TForm1> form;

    // The form is built in the body, after the folder and the fakes exist.
    Fixture() { form = std::make_unique<TForm1>(fakes.services()); }

    void show()
    {
        form->show();
        // A failing QVERIFY here returns only from show(). The calling test goes on, with the
        // failure recorded.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // Returns the item texts in display order, so that tests can check both the filtering and the
    // sorting.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < form->FileListBox2->count(); ++i)
            names << form->FileListBox2->item(i)->text();
        return names;
    }
    void select(const QString& name) const
    {
        const auto items = form->FileListBox2->findItems(name, Qt::MatchExactly);
        // Exactly one item must carry the name. On a failed compare the helper returns without
        // changing the current item.
        QCOMPARE(items.size(), 1);
        form->FileListBox2->setCurrentItem(items.first());
    }
    // Each recorded start becomes "program|parameters", matching the programs column of the link
    // table. An empty parameter string leaves a trailing bar, as in "<dir>/prog.exe|".
    QStringList programs() const
    {
        QStringList started;
        for (const auto& [program, parameters] : fakes.programs.started)
            started << program + QLatin1Char('|') + parameters;
        return started;
    }
};

// Walks every fragment of every block and stops at the first one whose anchor target satisfies
// matches. It writes that target to *href and returns a viewport point on the link. When no link
// matches, it returns (-1, -1) and leaves *href unchanged.
QPoint linkPosition(ThtmlLite& viewer, const std::function<bool(const QString&)>& matches, QString* href)
{
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString target = fragment.charFormat().anchorHref();
            if (!target.isEmpty() && matches(target)) {
                *href = target;
                // Scrolled into view first: sample pages are longer than the viewer.
                QTextCursor cursor(viewer.document());
                // Aims at the middle of the fragment so the click lands on the link text. For a
                // fragment at position 10 with length 6, the cursor goes to 13.
                cursor.setPosition(fragment.position() + fragment.length() / 2);
                viewer.setTextCursor(cursor);
                viewer.ensureCursorVisible();
                // cursorRect is in viewport coordinates, which is why callers send the click to
                // viewer.viewport().
                return viewer.cursorRect(cursor).center();
            }
        }
    }
    // A negative x tells callers that no link matched. They check at.x() >= 0.
    return {-1, -1};
}

} // namespace

class TestPresentation : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the link text passed to HTMLHotSpotClick, with <dir> standing for the shown
    // page's folder. It also gives the expected Handled value, the calls recorded on the sound
    // channel, program starter, shell and media player, and the error text.
    void hotSpotClick_data()
    {
        QTest::addColumn<QString>("src"); // <dir>: the folder of the page shown
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<QStringList>("programs"); // program|parameters
        QTest::addColumn<QStringList>("shell");
        QTest::addColumn<QStringList>("media");
        QTest::addColumn<QString>("error");

        const QStringList none;
        // The call sequence expected when a file goes to the media player: close, name, open and
        // play.
        const auto media = [](const QString& file) {
            return QStringList{"close", "setFileName " + file, "open " + file, "play"};
        };
        // With the "prog.exe " prefix of 9 characters, these give command lines of 259 characters
        // (too long) and 109 characters (accepted).
        const QString longParameters(250, QLatin1Char('a'));
        const QString someParameters(100, QLatin1Char('a'));

        QTest::newRow("WAV next to the page")
            << "dzwiek.wav" << true << QStringList{"<dir>/dzwiek.wav"} << none << none << none << "";
        // The link says Muzyka.MID, yet the expected media name is all lowercase.
        QTest::newRow("MID, extension case")
            << "Muzyka.MID" << true << none << none << none << media("<dir>/muzyka.mid") << "";
        QTest::newRow("AVI") << "film.avi" << true << none << none << none << media("<dir>/film.avi") << "";
        QTest::newRow("EXE with parameters")
            << "prog.exe -a  b" << true << none << QStringList{"<dir>/prog.exe|-a  b"} << none << none << "";
        QTest::newRow("EXE without parameters")
            << "prog.exe" << true << none << QStringList{"<dir>/prog.exe|"} << none << none << "";
        // Without a blank, the question mark separates the program from its parameters.
        QTest::newRow("question mark splits without a blank")
            << "prog.exe?x=1" << true << none << QStringList{"<dir>/prog.exe|x=1"} << none << none << "";
        QTest::newRow("blank before question mark")
            << "prog.exe a?b" << true << none << QStringList{"<dir>/prog.exe|a?b"} << none << none << "";
        // With a question mark before a blank, the handler leaves the link to the viewer and
        // nothing is recorded.
        QTest::newRow("question mark before blank: split at the blank")
            << "prog.exe?x=1 y" << false << none << none << none << none << "";
        // The backslashes come out as slashes, and the path is still joined to the page folder.
        QTest::newRow("drive letter takes the local branch")
            << "C:\\muzyka\\dzwiek.wav" << true << QStringList{"<dir>/C:/muzyka/dzwiek.wav"} << none << none
            << none << "";
        QTest::newRow("colon first takes the local branch")
            << ":dzwiek.wav" << true << QStringList{"<dir>/:dzwiek.wav"} << none << none << none << "";
        QTest::newRow("web address to the shell")
            << "http://example.com/dzwiek.wav" << true << none << none
            << QStringList{"http://example.com/dzwiek.wav"} << none << "";
        QTest::newRow("web page to the shell") << "https://example.com/strona.htm" << true << none << none
                                               << QStringList{"https://example.com/strona.htm"} << none << "";
        QTest::newRow("mail address to the shell")
            << "mailto:jan@example.com?subject=Test" << true << none << none
            << QStringList{"mailto:jan@example.com?subject=Test"} << none << "";
        // Taken with the two rows above, a colon in the first or second character stays local,
        // while a colon in the third goes to the shell.
        QTest::newRow("colon in position 3")
            << "ab:dzwiek.wav" << true << none << none << QStringList{"ab:dzwiek.wav"} << none << "";
        QTest::newRow("file URL") << "file://<dir>/dzwiek.wav" << true << QStringList{"<dir>/dzwiek.wav"}
                                  << none << none << none << "";
        QTest::newRow("FILE URL in capitals")
            << "FILE://<dir>/Film.AVI" << true << none << none << none << media("<dir>/film.avi") << "";
        // A page stays with the viewer whatever the case of "file:". A WAV is joined to the page
        // folder with the double slash collapsed, as the next row shows.
        QTest::newRow("file: inside a web address, page left to the viewer")
            << "http://example.com/FiLe:strona.htm" << false << none << none << none << none << "";
        QTest::newRow("file: inside a web address, WAV local")
            << "http://example.com/file:dzwiek.wav" << true
            << QStringList{"<dir>/http:/example.com/file:dzwiek.wav"} << none << none << none << "";
        // The name is cut at the blank, leaving "moj", which has no known extension. The escaped
        // form in the next row is decoded to a blank instead.
        QTest::newRow("blank in a file name cuts it")
            << "moj dzwiek.wav" << false << none << none << none << none << "";
        QTest::newRow("escaped blank in a file name")
            << "moj%20dzwiek.wav" << true << QStringList{"<dir>/moj dzwiek.wav"} << none << none << none
            << "";
        // A five-letter extension is not recognised, and neither is an extension followed by an
        // anchor. Both are left to the viewer.
        QTest::newRow("five-letter extension")
            << "muzyka.midi" << false << none << none << none << none << "";
        QTest::newRow("anchor after the extension")
            << "dzwiek.wav#poczatek" << false << none << none << none << none << "";
        QTest::newRow("page next to the page") << "druga.htm" << false << none << none << none << none << "";
        // 260 x characters plus ".wav" is 264 characters. Cut to 255, the link loses its extension
        // and falls through unhandled.
        QTest::newRow("link cut to 255 characters")
            << QString(260, QLatin1Char('x')) + ".wav" << false << none << none << none << none << "";
        QTest::newRow("command line of 255 characters or less")
            << "prog.exe " + someParameters << true << none << QStringList{"<dir>/prog.exe|" + someParameters}
            << none << none << "";
        // The 259-character command line counts as handled, yet nothing is started.
        QTest::newRow("command line over 255 characters refused")
            << "prog.exe " + longParameters << true << none << none << none << none << "";
        // The fake player refuses brak.mid, so play never follows open, and the failure surfaces
        // as the error text.
        QTest::newRow("missing MID closes, then fails to open")
            << "brak.mid" << true << none << none << none
            << QStringList{"close", "setFileName <dir>/brak.mid", "open <dir>/brak.mid"}
            << "The specified file was not found";
    }
    void hotSpotClick()
    {
        QFETCH(QString, src);
        QFETCH(bool, handled);
        QFETCH(QStringList, sounds);
        QFETCH(QStringList, programs);
        QFETCH(QStringList, shell);
        QFETCH(QStringList, media);
        QFETCH(QString, error);

        Fixture f;
        // This dzwiek.wav lies in the working folder itself. Every expected path points into
        // prezentacje, so a lookup relative to the working folder would show up as a wrong path.
        f.folder.write(QStringLiteral("dzwiek.wav"), "RIFF"); // the working folder's own, never taken
        for (const char* name : {"strona.htm", "druga.htm", "dzwiek.wav", "muzyka.mid", "film.avi",
                                 "prog.exe", "moj dzwiek.wav"})
            f.folder.write(QStringLiteral("prezentacje/") + QLatin1String(name), "x");
        const QString pageFolder = f.folder.filePath(QStringLiteral("prezentacje"));
        // Makes the fake media player fail to open this name.
        f.fakes.media.unopenable.insert(pageFolder + QStringLiteral("/brak.mid"));
        // Loading a page from prezentacje makes that the folder relative links resolve against.
        // The clear that follows drops whatever the load itself recorded.
        f.form->HTML->LoadFromFile(QStringLiteral("prezentacje/strona.htm"));
        f.fakes.media.calls.clear();

        const auto inFolder = [&](QStringList list) {
            return list.replaceInStrings(QStringLiteral("<dir>"), pageFolder);
        };
        // Handled starts opposite to the expected value, so the compare proves that the handler
        // wrote it.
        bool Handled = !handled;
        // The error raised by the handler is compared with the row's text, which is empty when
        // none is expected.
        QCOMPARE(errorOf([&] {
                     f.form->HTMLHotSpotClick(QString(src).replace(QStringLiteral("<dir>"), pageFolder),
                                              Handled);
                 }),
                 error);
        QCOMPARE(Handled, handled);
        QCOMPARE(f.fakes.sound.played, inFolder(sounds));
        QCOMPARE(f.programs(), inFolder(programs));
        // Shell targets carry no <dir>, so they are compared as written.
        QCOMPARE(f.fakes.shell.opened, shell);
        QCOMPARE(f.fakes.media.calls, inFolder(media));
    }

    void backgroundSoundsPlayThroughTheMediaPlayer_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("media"); // <dir>: the page's folder

        // Even a page without background sound closes the media player once.
        QTest::newRow("no background sound")
            << QByteArray() << QByteArray("<p>x</p>") << QStringList{"close"};
        // One tag sits in the head and one in the body. Whatever their loop values, each sound is
        // played once, after a single close, and its name is recorded in lowercase.
        QTest::newRow("two tags, any LOOP, each played once")
            << QByteArray("<bgsound src=\"pierwszy.wav\" loop=0>")
            << QByteArray("<bgsound src=\"Drugi.MID\" loop=-1>")
            << QStringList{"close", "setFileName <dir>/pierwszy.wav", "open <dir>/pierwszy.wav",
                           "play",  "setFileName <dir>/drugi.mid",    "open <dir>/drugi.mid",
                           "play"};
        // The sound stops at open, without play.
        QTest::newRow("missing sound stays silent")
            << QByteArray("<bgsound src=\"brak.mid\" loop=5>") << QByteArray()
            << QStringList{"close", "setFileName <dir>/brak.mid", "open <dir>/brak.mid"};
    }
    void backgroundSoundsPlayThroughTheMediaPlayer()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, media);
        Fixture f;
        f.folder.write(QStringLiteral("prez/strona.htm"), page(head, body));
        f.folder.write(QStringLiteral("prez/pierwszy.wav"), "x");
        f.folder.write(QStringLiteral("prez/drugi.mid"), "x");
        const QString pageFolder = f.folder.filePath(QStringLiteral("prez"));
        f.fakes.media.unopenable.insert(pageFolder + QStringLiteral("/brak.mid"));

        f.form->HTML->LoadFromFile(QStringLiteral("prez/strona.htm"));
        // The whole call sequence of the load is checked, including its leading close.
        QCOMPARE(f.fakes.media.calls, media.replaceInStrings(QStringLiteral("<dir>"), pageFolder));
        // A missing background sound must not raise an error box.
        QCOMPARE(f.fakes.boxes.errors, QStringList());
    }

    void presentationListShowsHtmFilesOnce()
    {
        Fixture f;
        // Of these names, only a.htm, b.HTM and stronahtm are expected. Matching is on a trailing
        // "htm" in any case, so c.html is left out. The katalog.htm folder is left out too, and
        // the names are sorted a before b.
        for (const char* name : {"b.HTM", "a.htm", "c.html", "notatki.txt", "stronahtm", "test.TST"})
            f.folder.write(QLatin1String(name), "x");
        QDir(f.folder.path()).mkdir(QStringLiteral("katalog.htm"));
        f.show();
        QVERIFY(!f.form->FileListBox2->isVisible());
        // The list starts hidden and unfilled. It is filled on the first Label12Click.
        QVERIFY(!f.form->FileListBox2->isFilled());

        f.form->Label12Click();
        QVERIFY(f.form->FileListBox2->isVisible());
        QCOMPARE(f.listed(), (QStringList{"a.htm", "b.HTM", "stronahtm"}));
        // Rows are 16 pixels high, and the list has its own base colour.
        QCOMPARE(f.form->FileListBox2->visualItemRect(f.form->FileListBox2->item(0)).height(), 16);
        QCOMPARE(f.form->FileListBox2->palette().color(QPalette::Base), QColor(226, 225, 194));

        // A page added after the first fill does not appear on the next click. The list is filled
        // once and not refreshed.
        f.folder.write(QStringLiteral("nowa.htm"), "x");
        f.form->FileListBox2->hide();
        f.form->Label12Click();
        QCOMPARE(f.listed(), (QStringList{"a.htm", "b.HTM", "stronahtm"}));
    }

    void presentationLinkShowsTheList()
    {
        Fixture f;
        f.show();
        // Both labels are disabled here so that the click can be shown to enable them again.
        f.form->Label3->setEnabled(false);
        f.form->Label2->setEnabled(false);
        f.form->showPage(TForm1::PageTest);
        const QString header = f.form->nazwaplikuLabel->text();

        f.form->Label12Click();
        // Opening the list closes the media player and records nothing else.
        QCOMPARE(f.fakes.media.calls, QStringList{"close"});
        QCOMPARE(f.form->Notebook1->currentIndex(), int(TForm1::PageMenu));
        QVERIFY(f.form->FileListBox2->isVisible());
        // FileListBox1 may be null, so it is checked only when it exists.
        if (f.form->FileListBox1)
            QVERIFY(!f.form->FileListBox1->isVisible());
        QVERIFY(f.form->Label3->isEnabled());
        QVERIFY(f.form->Label2->isEnabled());
        // The header keeps the text it had on the test page.
        QCOMPARE(f.form->nazwaplikuLabel->text(), header);
    }

    void choosingAPresentationShowsIt()
    {
        Fixture f;
        // Only a.htm names a background sound. Because of this, the media check further down looks
        // at the first call alone.
        f.folder.write(QStringLiteral("a.htm"), page("<bgsound src=tlo.mid>", "<p>Lekcja A</p>"));
        f.folder.write(QStringLiteral("b.htm"), page("", "<p>Lekcja B</p>"));
        f.show();
        f.form->Label12Click();
        f.fakes.media.calls.clear();

        // The arrow keys move the selection and open the page at once.
        f.form->FileListBox2->setFocus();
        // The test reads back whichever item the Down key made current, rather than assuming one.
        QTest::keyClick(f.form->FileListBox2, Qt::Key_Down);
        QVERIFY(f.form->FileListBox2->currentItem());
        const QString chosen = f.form->FileListBox2->currentItem()->text();
        const QString full = f.folder.filePath(chosen);
        QCOMPARE(f.form->nazwaplikuLabel->text(), full);
        // The header label is sized to the name, so the whole of it shows.
        QVERIFY(f.form->nazwaplikuLabel->width() >= f.form->nazwaplikuLabel->sizeHint().width());
        QVERIFY(!f.form->FileListBox2->isVisible());
        QCOMPARE(f.form->Notebook1->currentIndex(), int(TForm1::PagePresentation));
        QCOMPARE(f.form->HTML->CurrentFile(), full);
        // The page text must match the chosen file. For a.htm the viewer shows "Lekcja A".
        QVERIFY(f.form->HTML->toPlainText().contains(QStringLiteral("Lekcja ") + chosen.front().toUpper()));
        QCOMPARE(f.fakes.media.calls.value(0), QStringLiteral("close"));
        QCOMPARE(f.fakes.boxes.errors, QStringList());
    }

    // Shows that a page removed after the list was filled is reported with its full path. The
    // header, list and notebook still switch, but the viewer keeps the previous page and the media
    // player is not touched.
    void removedPresentationReportedAfterTheSwitch()
    {
        Fixture f;
        f.folder.write(QStringLiteral("a.htm"), page("", "<p>Lekcja A</p>"));
        f.folder.write(QStringLiteral("b.htm"), page("", "<p>Lekcja B</p>"));
        f.show();
        f.form->Label12Click();
        f.select(QStringLiteral("a.htm"));
        // a.htm is shown first, so the failed switch can be seen to leave it in place.
        f.form->FileListBox2Click();
        f.form->Label12Click();
        QVERIFY(QFile::remove(f.folder.filePath(QStringLiteral("b.htm"))));
        f.fakes.media.calls.clear();

        f.select(QStringLiteral("b.htm"));
        const QString full = f.folder.filePath(QStringLiteral("b.htm"));
        QCOMPARE(errorOf([&] { f.form->FileListBox2Click(); }), QStringLiteral("Can't locate file: ") + full);
        QCOMPARE(f.form->nazwaplikuLabel->text(), full);
        QVERIFY(!f.form->FileListBox2->isVisible());
        QCOMPARE(f.form->Notebook1->currentIndex(), int(TForm1::PagePresentation));
        QCOMPARE(f.form->HTML->CurrentFile(), f.folder.filePath(QStringLiteral("a.htm")));
        QCOMPARE(f.fakes.media.calls, QStringList());
    }

    // Clicking with no current item raises no error and empties the header. It still switches the
    // notebook, while keeping the loaded page and leaving the media player alone.
    void noSelectionEmptiesTheHeaderAndKeepsThePage()
    {
        Fixture f;
        f.folder.write(QStringLiteral("a.htm"), page("", "<p>Lekcja A</p>"));
        f.show();
        f.form->HTML->LoadFromFile(QStringLiteral("a.htm"));
        f.form->Label12Click();
        f.fakes.media.calls.clear();

        QCOMPARE(errorOf([&] { f.form->FileListBox2Click(); }), QString());
        QCOMPARE(f.form->nazwaplikuLabel->text(), QString());
        QCOMPARE(f.form->Notebook1->currentIndex(), int(TForm1::PagePresentation));
        QCOMPARE(f.form->HTML->CurrentFile(), f.folder.filePath(QStringLiteral("a.htm")));
        QCOMPARE(f.fakes.media.calls, QStringList());
    }

    void helpPage_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("present") << true;
        QTest::newRow("missing") << false;
    }
    void helpPage()
    {
        QFETCH(bool, present);
        Fixture f;
        if (present)
            f.folder.write(QStringLiteral("pomoc.htm"), page("", "<p>Pomoc</p>"));
        f.form->showPage(TForm1::PageEditor);
        const QString header = f.form->nazwaplikuLabel->text();

        // A missing help page is reported by its bare name, unlike a missing list entry, which is
        // reported by its full path.
        QCOMPARE(errorOf([&] { f.form->pomoc1Click(); }),
                 present ? QString() : QStringLiteral("Can't locate file: pomoc.htm"));
        QCOMPARE(f.form->Notebook1->currentIndex(), int(TForm1::PagePresentation));
        QCOMPARE(f.form->HTML->CurrentFile(),
                 present ? f.folder.filePath(QStringLiteral("pomoc.htm")) : QString());
        // Only the load's stop request closes the media player; a missing page lets it play on.
        QCOMPARE(f.fakes.media.calls, present ? QStringList{"close"} : QStringList());
        // In both cases the help page leaves the header as it was on the editor page.
        QCOMPARE(f.form->nazwaplikuLabel->text(), header);
    }

    void scrollBarOptionToggles_data()
    {
        // Through the menu, the checkable action flips its own mark before the handler runs.
        QTest::addColumn<bool>("throughMenu");
        QTest::newRow("direct call") << false;
        QTest::newRow("menu click") << true;
    }
    // The test starts unchecked with no scroll bars. Two clicks must return to that state, and
    // both the viewer's ScrollBars value and the Qt policy are checked. Both routes must leave the
    // mark and the scroll bars in agreement.
    void scrollBarOptionToggles()
    {
        QFETCH(bool, throughMenu);
        Fixture f;
        QVERIFY(!f.form->pasek->isChecked());
        QCOMPARE(f.form->HTML->ScrollBars(), ThtmlLite::ssNone);
        const auto click = [&] {
            if (throughMenu)
                f.form->pasek->trigger();
            else
                f.form->pasekClick();
        };
        click();
        QVERIFY(f.form->pasek->isChecked());
        QCOMPARE(f.form->HTML->ScrollBars(), ThtmlLite::ssVertical);
        QCOMPARE(f.form->HTML->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        click();
        QVERIFY(!f.form->pasek->isChecked());
        QCOMPARE(f.form->HTML->ScrollBars(), ThtmlLite::ssNone);
        QCOMPARE(f.form->HTML->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void realClicksInASamplePageReachTheHandlers()
    {
        Fixture f;
        const QString samples = quizztest::sourceDir() + QStringLiteral("/sample");
        // The web link has capitals and a blank, so the test can show that the shell receives it
        // unchanged. brak.htm is never written.
        f.folder.write(
            QStringLiteral("strona.htm"),
            page("",
                 "<p><a href=\"http://Example.com/A B\">adres</a></p><p><a href=\"brak.htm\">brak</a></p>"));
        f.show();
        f.form->showPage(TForm1::PagePresentation);
        ThtmlLite& viewer = *f.form->HTML;
        // Clicks go to the viewport, the widget whose coordinates linkPosition returns.
        QWidget* surface = viewer.viewport();

        // A program link of a sample page: the parameters are the link's own text after
        // the first blank, not anything Qt would make of it as a URL.
        f.form->HTML->LoadFromFile(samples + QStringLiteral("/dzwiek.htm"));
        QString href;
        QPoint at = linkPosition(
            viewer, [](const QString& t) { return t.contains(QLatin1String(".exe "), Qt::CaseInsensitive); },
            &href);
        // Fails with this message when the sample page has no link containing ".exe " with a blank
        // after it.
        QVERIFY2(at.x() >= 0, "the sample page has a program link with parameters");
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
        // The expected program is the text before the first blank, joined to the samples folder
        // and cleaned. The parameters are everything after that blank, taken verbatim.
        const qsizetype blank = href.indexOf(QLatin1Char(' '));
        QCOMPARE(f.programs(), QStringList{QDir::cleanPath(samples + QLatin1Char('/') + href.left(blank)) +
                                           QLatin1Char('|') + href.mid(blank + 1)});

        // A page link with an anchor is followed by the viewer, with its stop request.
        at = linkPosition(
            viewer, [](const QString& t) { return t.contains(QLatin1String(".htm#"), Qt::CaseInsensitive); },
            &href);
        QVERIFY(at.x() >= 0);
        f.fakes.media.calls.clear();
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
        // The viewer loads the page named before the '#', resolved against the samples folder.
        QCOMPARE(viewer.CurrentFile(),
                 QDir::cleanPath(samples + QLatin1Char('/') + href.left(href.indexOf(QLatin1Char('#')))));
        // Following the link issues the stop request, seen here as a first call of close.
        QCOMPARE(f.fakes.media.calls.value(0), QStringLiteral("close"));

        // A web address goes to the shell exactly as written; a missing page is reported
        // in the error box, not thrown into the event loop.
        f.form->HTML->LoadFromFile(QStringLiteral("strona.htm"));
        // strona.htm lies in the working folder, so brak.htm below resolves there.
        QTest::mouseClick(
            surface, Qt::LeftButton, {},
            linkPosition(
                viewer, [](const QString& t) { return t.startsWith(QLatin1String("http")); }, &href));
        QCOMPARE(f.fakes.shell.opened, QStringList{"http://Example.com/A B"});
        QTest::mouseClick(
            surface, Qt::LeftButton, {},
            linkPosition(
                viewer, [](const QString& t) { return t == QLatin1String("brak.htm"); }, &href));
        // The missing page is reported once, through the error box, with its full path.
        QCOMPARE(f.fakes.boxes.errors,
                 QStringList{"Can't locate file: " + f.folder.filePath(QStringLiteral("brak.htm"))});
    }
};

QUIZZARIUM_TEST_MAIN(TestPresentation)
#include "test_presentation.moc"
