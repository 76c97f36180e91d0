/*
 * Tests the main form of the quiz program: its initial page, pictures and colours, how hovering
 * turns links red and back to blue, which clicks reach handlers, what the status line shows for
 * controls and menu entries, menu contents, and the window's fixed placement and size. A Shell
 * fixture builds the application over fake services, names spots on the window, and reads the
 * three hover links as a colour string. Pointer tests either send synthetic moves to the window or
 * move the real cursor and then run the event loop until it falls idle before reading results. The
 * last test runs the application's own event loop and then destroys the application to check its
 * cleanup.
 */
#include "testutils.h"

#include "app/Application.h"
#include "app/Unit1.h"
#include "fakes/FakeServices.h"
#include "platform/Hints.h"

#include <QAbstractEventDispatcher>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <memory>

namespace {

// Runs the event loop until it is about to wait for events: the moment the program falls idle.
void fallIdle()
{
    // Connecting to aboutToBlock before exec means the loop quits as soon as the dispatcher has no
    // more pending work, so queued hover and hint updates have run by the time this returns.
    QEventLoop loop;
    const auto connection =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                         &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
}

// The application is held in a unique_ptr so a test can destroy it at a chosen moment and check
// what its destruction does.
struct Shell
{
    quizztest::FakeServices fakes;
    std::unique_ptr<TApplication> app;
    TForm1* form = nullptr;

    Shell()
    {
        app = std::make_unique<TApplication>(fakes.services());
        form = &app->form1();
        form->show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(form); }

    // A place by name, in the window's own coordinates.
    QPoint place(const QString& name) const
    {
        // These fixed coordinates in the central widget pick spots that lie on no link: bare
        // surface, the panel rim and the header picture.
        QWidget* client = form->centralWidget();
        if (name == QLatin1String("surface")) // between "czytaj test" and "zapis tekstu"
            return client->mapTo(form, QPoint(733, 427));
        if (name == QLatin1String("Panel1")) // the panel's rim beside the page container
            return client->mapTo(form, QPoint(673, 300));
        if (name == QLatin1String("header"))
            return client->mapTo(form, QPoint(400, 30));
        // Any other name must be a child control's object name; an unknown name trips the
        // assertion in debug builds.
        auto* control = form->findChild<QWidget*>(name);
        Q_ASSERT_X(control, "place", qPrintable(name));
        return control->mapTo(form, control->rect().center());
    }

    void moveTo(const QString& name) const { QTest::mouseMove(form->windowHandle(), place(name)); }

    platform::TLinkLabel* link(const QString& name) const
    {
        return form->findChild<platform::TLinkLabel*>(name);
    }

    // "r" or "b" for each of Label3, Label2, koniec.
    QString colours() const
    {
        QString text;
        // One letter per link in a fixed order, e.g. Label3 hovered and the rest idle gives "rbb";
        // any colour other than red or blue gives '?' so it can never match an expected string.
        for (const platform::TLinkLabel* l : {form->Label3, form->Label2, form->koniec})
            text += l->linkColor() == Qt::red    ? QLatin1Char('r')
                    : l->linkColor() == Qt::blue ? QLatin1Char('b')
                                                 : QLatin1Char('?');
        return text;
    }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void opensOnMenuPageWithEverythingAtRest()
    {
        Shell shell;
        QVERIFY(shell.exposed());
        TForm1& form = *shell.form;
        QCOMPARE(form.windowTitle(), QStringLiteral("program testujacy wersja 1.02 beta"));
        QCOMPARE(form.Notebook1->currentIndex(), int(TForm1::PageMenu));
        QVERIFY(form.Image1->isVisible());
        // Either list may be absent (null) or present but hidden.
        for (const QWidget* list :
             {static_cast<QWidget*>(form.FileListBox1), static_cast<QWidget*>(form.FileListBox2)})
            QVERIFY(!list || !list->isVisible());
        QCOMPARE(shell.colours(), QStringLiteral("bbb"));
        for (const auto* l : {form.Label12, form.Label3, form.Label2, form.koniec})
            QVERIFY(l->isEnabled());
        QVERIFY(!form.pasek->isChecked());
        QVERIFY(!form.testmultimedialny1->isChecked());
        QVERIFY(form.isEnabled());
        QCOMPARE(form.StatusBar1->currentMessage(), QString());
        // White text on the form's background colour for the status bar, and a fixed cream window
        // background for the form.
        QCOMPARE(form.StatusBar1->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(form.StatusBar1->palette().color(QPalette::Window), TForm1::backgroundColor());
        QCOMPARE(form.palette().color(QPalette::Window), QColor(226, 225, 194));
        QVERIFY(!form.windowIcon().isNull());
    }

    // The built-in pictures come from the resources through the JPEG loader.
    void framePicturesAreDecoded_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QSize>("size");
        QTest::newRow("side collage") << "Image2" << QSize(116, 255);
        QTest::newRow("header band") << "Image3" << QSize(166, 40);
        QTest::newRow("menu background") << "Image1" << QSize(195, 136);
    }
    void framePicturesAreDecoded()
    {
        QFETCH(QString, image);
        QFETCH(QSize, size);
        Shell shell;
        const auto* picture = shell.form->findChild<platform::TImage*>(image);
        QVERIFY(picture);
        QCOMPARE(picture->picture().size(), size);
        // The menu background is also the form's placeholder picture.
        if (image == QLatin1String("Image1"))
            QCOMPARE(shell.form->placeholderPicture(), picture->picture());
    }

    void hoverColours_data()
    {
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QStringList>("route");
        // Each expected entry is the colour string after the matching route step.
        QTest::addColumn<QStringList>("expected"); // Label3, Label2, koniec after each step

        QTest::newRow("down from czytaj test over the surface onto zapis tekstu")
            << QString() << QStringList{"Label3", "surface", "Label2"} << QStringList{"rbb", "bbb", "brb"};
        // Label3 stays red over panel, pictures, status bar and the hand-cursor Label12; on koniec
        // both are red ("rbr") until the surface resets all to blue.
        QTest::newRow("a link stays red over other controls until the surface")
            << QString()
            << QStringList{"Label3", "Panel1", "Image2", "StatusBar1", "Label12", "koniec", "surface"}
            << QStringList{"rbb", "rbb", "rbb", "rbb", "rbb", "rbr", "bbb"};
        // Hovering a disabled Label2 acts like the bare surface and clears koniec's red.
        QTest::newRow("a disabled link counts as the surface")
            << "Label2" << QStringList{"koniec", "Label2"} << QStringList{"bbr", "bbb"};
        // A disabled Label3 stays blue, but hovering it still clears Label2's red.
        QTest::newRow("a disabled czytaj test does not turn red")
            << "Label3" << QStringList{"Label2", "Label3", "Label2"} << QStringList{"brb", "bbb", "brb"};
    }
    void hoverColours()
    {
        QFETCH(QString, disabled);
        QFETCH(QStringList, route);
        QFETCH(QStringList, expected);
        Shell shell;
        QVERIFY(shell.exposed());
        if (!disabled.isEmpty())
            shell.link(disabled)->setEnabled(false);
        // A move to where the pointer already is would not count as a move.
        shell.moveTo(QStringLiteral("header"));
        QCOMPARE(shell.colours(), QStringLiteral("bbb"));
        for (int i = 0; i < route.size(); ++i) {
            shell.moveTo(route[i]);
            // On failure the message names the step and the actual string, e.g. "after surface:
            // rbb".
            QVERIFY2(shell.colours() == expected[i],
                     qPrintable(QStringLiteral("after %1: %2").arg(route[i], shell.colours())));
        }
    }

    void prezentacjaShowsHandAndKeepsItsColour()
    {
        Shell shell;
        QVERIFY(shell.exposed());
        // Only Label12 shows a hand cursor, and it never turns red, whether hovered directly or
        // after the surface.
        QCOMPARE(shell.form->Label12->cursor().shape(), Qt::PointingHandCursor);
        for (const auto* l : {shell.form->Label3, shell.form->Label2, shell.form->koniec})
            QCOMPARE(l->cursor().shape(), Qt::ArrowCursor);
        for (const char* step : {"Label12", "surface", "Label12"}) {
            shell.moveTo(QString::fromLatin1(step));
            QCOMPARE(shell.form->Label12->linkColor(), QColor(Qt::blue));
        }
    }

    void onlyEnabledLinksTakeClicks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("czytaj test enabled") << "Label3" << true;
        QTest::newRow("czytaj test disabled") << "Label3" << false;
        QTest::newRow("zapis tekstu disabled") << "Label2" << false;
    }
    void onlyEnabledLinksTakeClicks()
    {
        QFETCH(QString, link);
        QFETCH(bool, enabled);
        Shell shell;
        QVERIFY(shell.exposed());
        platform::TLinkLabel* label = shell.link(link);
        label->setEnabled(enabled);
        QSignalSpy clicked(label, &platform::TLinkLabel::clicked);
        // The click goes to the window at the label's centre, as a real pointer would, instead of
        // straight to the label, so a disabled label must swallow it.
        QTest::mouseClick(shell.form->windowHandle(), Qt::LeftButton, {}, shell.place(link));
        QCOMPARE(clicked.count(), enabled ? 1 : 0);
    }

    // The page-switching links and menu entries close the media device before they switch:
    // one close per click shows that the handler ran, and ran once.
    void eachLinkAndEntryRunsItsHandlerOnce_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("page");
        QTest::newRow("prezentacja") << "Label12" << int(TForm1::PageMenu);
        QTest::newRow("czytaj test") << "Label3" << int(TForm1::PageMenu);
        QTest::newRow("zapis tekstu") << "Label2" << int(TForm1::PageEditor);
        QTest::newRow("napisz nowy test") << "nowy1" << int(TForm1::PageEditor);
        QTest::newRow("otwórz istniejący test") << "otwrz1" << int(TForm1::PageMenu);
    }
    void eachLinkAndEntryRunsItsHandlerOnce()
    {
        QFETCH(QString, control);
        QFETCH(int, page);
        quizztest::WorkingFolder folder;
        Shell shell;
        QVERIFY(shell.exposed());
        // Starting on PageTest makes any page switch visible, and clearing the recorded media
        // calls leaves only those caused by this click.
        shell.form->showPage(TForm1::PageTest);
        shell.fakes.media.calls.clear();
        // Links are clicked by position; nowy1 and otwrz1 are menu actions and are triggered
        // directly.
        if (shell.link(control))
            QTest::mouseClick(shell.form->windowHandle(), Qt::LeftButton, {}, shell.place(control));
        else
            (control == QLatin1String("nowy1") ? shell.form->nowy1 : shell.form->otwrz1)->trigger();
        // Exactly one "close" shows that the handler ran once; the expected page shows where it
        // leaves the notebook.
        QCOMPARE(shell.fakes.media.calls.count(QStringLiteral("close")), 1);
        QCOMPARE(shell.form->Notebook1->currentIndex(), page);
        QVERIFY(shell.fakes.boxes.errors.isEmpty());
    }

    void statusLineShowsHintUnderPointer_data()
    {
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("expected");
        QTest::newRow("an enabled link") << QString() << "koniec"
                                         << "kończy i zamyka program";
        QTest::newRow("a disabled link") << "Label3"
                                         << "Label3"
                                         << "umozliwia wybór istniejacego testu";
        QTest::newRow("a control inheriting its container's hint") << QString() << "plainLabel"
                                                                   << "pojemnik";
        QTest::newRow("a picture with none") << QString() << "header" << QString();
        QTest::newRow("the surface") << QString() << "surface" << QString();
    }
    void statusLineShowsHintUnderPointer()
    {
        QFETCH(QString, disabled);
        QFETCH(QString, place);
        QFETCH(QString, expected);
        Shell shell;
        // A container with a hint holding a control without one.
        auto* box = new QFrame(shell.form->centralWidget());
        box->setGeometry(690, 490, 90, 30);
        platform::setHint(box, QStringLiteral("pojemnik"));
        auto* plain = new QLabel(QStringLiteral("bez"), box);
        plain->setObjectName(QStringLiteral("plainLabel"));
        plain->setGeometry(5, 5, 60, 20);
        box->show();
        QVERIFY(shell.exposed());
        if (!disabled.isEmpty())
            shell.link(disabled)->setEnabled(false);

        // Something else first, so a stale text cannot pass.
        QCursor::setPos(shell.form->mapToGlobal(shell.place(QStringLiteral("Label12"))));
        fallIdle();
        // Label12's hint must show first, so an empty or stale message cannot pass the later check
        // by accident.
        QCOMPARE(shell.form->StatusBar1->currentMessage(),
                 QStringLiteral("umozliwia wybór istniejacych prezentacji"));

        QCursor::setPos(shell.form->mapToGlobal(shell.place(place)));
        fallIdle();
        QCOMPARE(shell.form->StatusBar1->currentMessage(), expected);
    }

    void statusLineEmptiesOutsideTheWindows()
    {
        Shell shell;
        QVERIFY(shell.exposed());
        QCursor::setPos(shell.form->mapToGlobal(shell.place(QStringLiteral("koniec"))));
        fallIdle();
        QVERIFY(!shell.form->StatusBar1->currentMessage().isEmpty());
        // A point 300 pixels right of and below the frame's bottom-right corner lies outside every
        // window of the program.
        QCursor::setPos(shell.form->frameGeometry().bottomRight() + QPoint(300, 300));
        fallIdle();
        QCOMPARE(shell.form->StatusBar1->currentMessage(), QString());
    }

    void statusLineShowsHighlightedMenuEntry_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pokaż, disabled") << "raporty1"
                                         << "pokaż"
                                         << "nieczynny";
        QTest::newRow("drukuj, disabled") << "raporty1"
                                          << "drukuj"
                                          << "nieczynny";
        QTest::newRow("an entry without a hint") << "pliki1"
                                                 << "napisz nowy test" << QString();
    }
    void statusLineShowsHighlightedMenuEntry()
    {
        QFETCH(QString, menu);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        Shell shell;
        QVERIFY(shell.exposed());
        QCursor::setPos(shell.form->mapToGlobal(shell.place(QStringLiteral("koniec"))));
        fallIdle();

        // The menu is found by object name and the entry by its visible text; if two entries share
        // a text, the last one wins.
        auto* popup = shell.form->findChild<QMenu*>(menu);
        QVERIFY(popup);
        QAction* action = nullptr;
        for (QAction* a : popup->actions())
            if (a->text() == entry)
                action = a;
        QVERIFY(action);
        popup->popup(shell.form->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        const QPoint inside = popup->actionGeometry(action).center();
        QCursor::setPos(popup->mapToGlobal(inside));
        // The cursor is placed over the entry and a move is also sent to the popup, so the popup
        // highlights that entry before the loop falls idle.
        QTest::mouseMove(popup->windowHandle(), inside);
        fallIdle();
        QCOMPARE(shell.form->StatusBar1->currentMessage(), expected);

        // A click on a disabled entry does nothing.
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, inside);
        // An enabled entry fires once and a disabled one not at all; clicking an enabled entry
        // also closes the popup, and close is harmless if it is already shut.
        QCOMPARE(triggered.count(), action->isEnabled() ? 1 : 0);
        popup->close();
    }

    void menuHasItsEntriesAndPictures()
    {
        Shell shell;
        TForm1& form = *shell.form;
        QStringList bar;
        for (const QAction* a : form.menuBar()->actions())
            bar << a->text();
        QCOMPARE(bar, (QStringList{"pliki", "raporty z testu", "opcje", "pomoc", "autor"}));
        // "pomoc" and "autor" are commands on the bar itself
        QVERIFY(!form.pomoc1->menu());
        QVERIFY(!form.autor1->menu());
        QCOMPARE(form.testmultimedialny1->text(), QStringLiteral("zapis testu -  multimedialny"));
        QVERIFY(form.pasek->isCheckable());
        QVERIFY(form.testmultimedialny1->isCheckable());
        for (const QAction* idle : {form.poka1, form.drukuj1}) {
            QVERIFY(!idle->isEnabled());
            QCOMPARE(idle->statusTip(), QStringLiteral("nieczynny"));
        }
        const struct
        {
            QAction* action;
            QSize size;
        } pictures[] = {{form.nowy1, {16, 16}}, {form.otwrz1, {18, 18}}, {form.poka1, {18, 17}}};
        for (const auto& p : pictures)
            QCOMPARE(p.action->icon().availableSizes().value(0), p.size);
    }

    void noPopUpTips()
    {
        Shell shell;
        QVERIFY(shell.exposed());
        shell.form->koniec->setToolTip(QStringLiteral("dymek"));
        // A tooltip event sent straight to koniec, which now has tooltip text, must still show no
        // tooltip.
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), shell.form->koniec->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(shell.form->koniec, &tip);
        QVERIFY(!QToolTip::isVisible());
    }

    void alignedFrame_data()
    {
        // The rows give the expected rule: the frame sits at the work area's top-left, is 600 high
        // even when the area is shorter (572), is 800 wide when there is room, 790 when the area
        // is 790 wide, and 780 for a 640 area.
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QRect(0, 0, 800, 600);
        QTest::newRow("800x600 shortened by a task bar") << QRect(0, 0, 800, 572) << QRect(0, 0, 800, 600);
        QTest::newRow("790 wide") << QRect(0, 0, 790, 700) << QRect(0, 0, 790, 600);
        QTest::newRow("640x480") << QRect(0, 0, 640, 480) << QRect(0, 0, 780, 600);
        QTest::newRow("task bar on the left") << QRect(60, 0, 1220, 1024) << QRect(60, 0, 800, 600);
        QTest::newRow("second screen") << QRect(1920, 24, 1280, 1000) << QRect(1920, 24, 800, 600);
    }
    void alignedFrame()
    {
        QFETCH(QRect, workArea);
        QFETCH(QRect, frame);
        QCOMPARE(TForm1::alignedFrame(workArea), frame);
    }

    void windowStaysWithinSizeLimits()
    {
        Shell shell;
        QVERIFY(shell.exposed());
        TForm1& form = *shell.form;
        const QRect workArea = form.screen()->availableGeometry();
        // At start the frame must match alignedFrame for the screen's available geometry.
        QCOMPARE(form.frameGeometry(), TForm1::alignedFrame(workArea));
        const QSize placed = form.frameGeometry().size();
        // A smaller, a larger and an in-between request each leave the frame size unchanged.
        for (const QSize request : {QSize(500, 400), QSize(2000, 1500), QSize(790, 650)}) {
            form.resize(request);
            QCOMPARE(form.frameGeometry().size(), placed);
        }
        // fixed: the user cannot drag it to another size
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    void endingRunsWaitingEventsAndAsksNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Koniec") << false;
        QTest::newRow("close box") << true;
    }
    void endingRunsWaitingEventsAndAsksNothing()
    {
        QFETCH(bool, closeBox);
        Shell shell;
        QVERIFY(shell.exposed());
        bool waitingHandled = false;
        // The zero timer fires only once exec below is running; the queued lambda posted just
        // before ending must still run before exec returns.
        QTimer::singleShot(0, shell.form, [&] {
            QMetaObject::invokeMethod(
                qApp, [&] { waitingHandled = true; }, Qt::QueuedConnection);
            if (closeBox)
                shell.form->close();
            else
                QTest::mouseClick(shell.form->koniec, Qt::LeftButton);
        });
        // Ending through Koniec or the close box must end exec with exit code 0, and no
        // information or error box may have been shown.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(waitingHandled);
        QVERIFY(shell.fakes.boxes.informations.isEmpty());
        QVERIFY(shell.fakes.boxes.errors.isEmpty());

        shell.fakes.media.calls.clear();
        // Destroying the application must close the media device exactly once, and make no other
        // media calls.
        shell.app.reset();
        QCOMPARE(shell.fakes.media.calls, QStringList{QStringLiteral("close")});
    }
};

QUIZZARIUM_TEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
