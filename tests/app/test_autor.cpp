/*
 * Tests the about box that the main form opens through its autor1 action. It starts hidden with
 * only close and system-menu buttons, opens modeless and active, and stays a single window however
 * often it is asked for. It is centred the first time and reopens where it was left, and its mail
 * link hands a mailto address to the shell service. Each test builds a Shell fixture that creates
 * the application over fake services and shows the main form, so results are read back from the
 * fakes rather than from the desktop.
 */
#include "testutils.h"

#include "app/Application.h"
#include "app/BuildInfo.h"
#include "app/Unit1.h"
#include "app/o_autorze.h"
#include "fakes/FakeServices.h"
#include "platform/Controls.h"

#include <QPushButton>
#include <QScreen>

#include <memory>

namespace {

// Member order matters: fakes is declared first, so it is built before app, which takes its
// services; form and autor are bound only after app exists.
struct Shell
{
    quizztest::FakeServices fakes;
    TApplication app{fakes.services()};
    TForm1& form = app.form1();
    TAutor& autor = app.autor();

    Shell() { form.show(); }

    // Counts top-level widgets of type TAutor, so a second about box created by a repeated trigger
    // would show up as a count above one.
    int aboutBoxes() const
    {
        int n = 0;
        for (const QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<const TAutor*>(w) != nullptr;
        return n;
    }
};

} // namespace

class TestAutor : public QObject
{
    Q_OBJECT
private slots:
    void hiddenUntilAskedFor()
    {
        Shell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.form));
        QVERIFY(!shell.autor.isVisible());
        QCOMPARE(shell.autor.windowTitle(), QStringLiteral("autor"));
        const Qt::WindowFlags flags = shell.autor.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!shell.autor.windowIcon().isNull());
    }

    void shownOnceAndBroughtBackInFront()
    {
        Shell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.form));
        shell.form.autor1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&shell.autor));
        // QTRY_COMPARE polls because activation goes through the window system and is not
        // immediate.
        QTRY_COMPARE(QApplication::activeWindow(), &shell.autor);
        QVERIFY(shell.form.isEnabled()); // modeless

        // the main window comes in front, then "autor" again
        shell.form.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &shell.form);
        shell.form.autor1->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), &shell.autor);
        // A third trigger while the box is already active must not create another window.
        shell.form.autor1->trigger();
        QCOMPARE(shell.aboutBoxes(), 1);
        QVERIFY(shell.autor.isVisible());
    }

    void centredFirstThenWhereItWasLeft_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Zamknij") << false;
        QTest::newRow("close box") << true;
    }
    void centredFirstThenWhereItWasLeft()
    {
        QFETCH(bool, closeBox);
        Shell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.form));
        shell.form.autor1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&shell.autor));
        const QPoint screenCentre = shell.autor.screen()->geometry().center();
        // Allows up to two pixels of difference, in x plus y, between the frame's centre and the
        // screen's centre.
        QVERIFY((shell.autor.frameGeometry().center() - screenCentre).manhattanLength() <= 2);

        shell.autor.move(40, 50);
        shell.autor.resize(400, 300); // sizeable; the controls keep their places
        // Button1's position is taken after the resize so it can be compared after the box is
        // reopened.
        const QPoint button = shell.autor.Button1->pos();
        if (closeBox)
            shell.autor.close();
        else
            QTest::mouseClick(shell.autor.Button1, Qt::LeftButton);
        QVERIFY(!shell.autor.isVisible());
        // Both ways of closing only hide the box; the same widget is shown again on the next
        // trigger.
        QCOMPARE(shell.aboutBoxes(), 1); // hidden, not destroyed
        QVERIFY(shell.form.isVisible());

        shell.form.autor1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&shell.autor));
        // The second opening keeps the moved position instead of centring again.
        QCOMPARE(shell.autor.pos(), QPoint(40, 50));
        QCOMPARE(shell.autor.Button1->pos(), button);
    }

    void mailLinkHandsAddressToShell()
    {
        Shell shell;
        shell.form.autor1->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&shell.autor));
        QCOMPARE(shell.autor.Label2->text(), QString::fromUtf8(buildinfo::ContactAddress));
        QTest::mouseClick(shell.autor.Label2, Qt::LeftButton);
        // The click hands exactly one URL to the fake shell: "mailto:", the contact address and a
        // fixed subject query.
        QCOMPARE(shell.fakes.shell.opened,
                 QStringList{QStringLiteral("mailto:") + QString::fromUtf8(buildinfo::ContactAddress) +
                             QStringLiteral("?subject=Quizzarium")});
        // The box stays open after the click, and no error box is raised.
        QVERIFY(shell.autor.isVisible());
        QVERIFY(shell.fakes.boxes.errors.isEmpty());
    }
};

QUIZZARIUM_TEST_MAIN(TestAutor)
#include "test_autor.moc"
