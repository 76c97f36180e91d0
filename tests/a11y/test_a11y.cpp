// What a screen reader finds in the program's windows: a name for every control that can be
// operated, the hint as its description, and the texts of the question being asked.

#include "runner/RunnerFixture.h"

#include "app/o_autorze.h"
#include "platform/Controls.h"
#include "platform/Hints.h"

#include <QAccessible>
#include <QAction>
#include <QSet>

using quizztest::Program;

namespace {

// Roles a user can act on; only these must carry a name. Labels and other static roles are left
// out, so an empty name on them is not reported.
bool isOperable(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::PopupMenu:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// Text for a failure message: the role as its enum number, then the object name and class name,
// both empty when no QObject stands behind the interface.
QString describe(QAccessibleInterface* iface)
{
    const QObject* object = iface->object();
    return QStringLiteral("role %1 %2 (%3)")
        .arg(int(iface->role()))
        .arg(object ? object->objectName() : QString(), object ? object->metaObject()->className() : "");
}

// What one walk of the accessibility tree of a window finds.
struct Walk
{
    QStringList unnamed;     // operable controls without a name
    QStringList undescribed; // controls with a hint whose description is not the hint
    QSet<QString> reached;   // object names of the controls seen
    QSet<QAccessibleInterface*> seen;

    // Walks depth first from iface through its children and records each interface in seen, so one
    // reached twice is checked once. At twenty levels QVERIFY fails the test and returns from that
    // call.
    void visit(QAccessibleInterface* iface, int depth = 0)
    {
        QVERIFY(depth < 20);
        if (!iface || seen.contains(iface))
            return;
        seen.insert(iface);
        QObject* object = iface->object();
        if (object && !object->objectName().isEmpty())
            reached.insert(object->objectName());
        // Only operable roles are checked for a name, and a name of blanks counts as none.
        if (isOperable(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << describe(iface);
        // Only widgets carry hints. A widget with no hint is not checked; one with a hint must
        // give exactly that text as its accessible description.
        if (const auto* widget = qobject_cast<const QWidget*>(object)) {
            const QString hint = platform::hintOf(widget);
            if (!hint.isEmpty() && iface->text(QAccessible::Description) != hint)
                undescribed << describe(iface);
        }
        for (int i = 0; i < iface->childCount(); ++i)
            visit(iface->child(i), depth + 1);
    }
};

// Window states the walk covers; setUp brings a fresh Program into each one.
enum Scene {
    Start,
    TestList,
    QuestionAnswered,
    Editing,
    Presentation,
    NamePrompt,
    Result,
    AboutBox,
};

// A working folder with a test that has a sound, a picture-less page and a presentation.
void writeFolder(const quizztest::WorkingFolder& folder)
{
    // B is correct in both questions. The first question refers to x.wav in the folder media, so
    // its page shows the media controls, among them the replay button glos that the question row
    // must reach.
    auto questions = quizztest::plainQuestions(2, QStringLiteral("B"));
    questions[0].media = QStringLiteral("x.wav");
    questions[0].folder = QStringLiteral("media");
    quizztest::writeFile(folder.filePath("geografia.TST"), quizztest::testBytes(questions));
    // A lesson page that links to the test, for the presentation scene.
    quizztest::writeFile(folder.filePath("lekcja.htm"),
                         "<html><body><p>Lekcja</p><a href=\"geografia.TST\">test</a></body></html>");
}

// Drives the program into the scene through the same clicks and menu actions a user would make,
// and returns the window to walk. That is the main form for most scenes, the report dialog for the
// name prompt and the result, and the About box for AboutBox; null comes only for a value outside
// the enum.
QWidget* setUp(Program& p, Scene scene)
{
    switch (scene) {
    case Start:
        return &p.form;
    case TestList:
        p.showList();
        return &p.form;
    case QuestionAnswered:
        p.choose(QStringLiteral("geografia.TST"));
        p.enterName(QStringLiteral("Jan"));
        p.answer(QStringLiteral("A"));
        return &p.form;
    case Editing:
        // Every field of the page shown: a name accepted, the multimedia fields switched on.
        p.form.nowy1->trigger();
        p.form.AkceptujeNazweButon->click();
        p.form.testmultimedialny1->trigger();
        return &p.form;
    case Presentation:
        // Label12 shows FileListBox2. Row 0 is then clicked, and pasek is triggered so the walk
        // meets the page with its scroll bar, as the row's name says.
        emit p.form.Label12->clicked();
        p.form.FileListBox2->Update(); // a window never shown has not filled its lists
        p.form.FileListBox2->setCurrentRow(0);
        emit p.form.FileListBox2->Click();
        p.form.pasek->trigger();
        return &p.form;
    case NamePrompt:
        p.choose(QStringLiteral("geografia.TST"));
        // A test chosen with no name given leaves the name prompt up in the report dialog.
        return &p.raport;
    case Result:
        // Both questions are answered and passed; the Next click after the last one puts the
        // result into the report dialog.
        p.choose(QStringLiteral("geografia.TST"));
        p.enterName(QStringLiteral("Jan"));
        p.answer(QStringLiteral("B"));
        p.form.nastepne->click();
        p.answer(QStringLiteral("B"));
        p.form.nastepne->click();
        return &p.raport;
    case AboutBox:
        p.form.autor1->trigger();
        return &p.app.autor();
    }
    return nullptr;
}

} // namespace

class TestA11y : public QObject
{
    Q_OBJECT
private slots:
    void noUnnamedControl_data()
    {
        QTest::addColumn<int>("scene");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("mustReach"); // controls the walk has to find
        // Controls of the main window's frame that every page-0 scene must reach; the test-list
        // row adds the list itself.
        const QStringList frame{"Label12", "Label3", "Label2", "koniec", "pliki1", "raporty1", "opcje"};
        QTest::newRow("start") << int(Start) << 0 << frame;
        QTest::newRow("test list") << int(TestList) << 0 << frame + QStringList{"FileListBox1"};
        QTest::newRow("question answered")
            << int(QuestionAnswered) << 1 << QStringList{"A", "B", "C", "D", "glos", "nastepne"};
        QTest::newRow("editing, multimedia fields shown")
            << int(Editing) << 2
            << QStringList{"Edit1",     "Edit2",          "Edit5", "combo", "ListBoxZapis", "folderEdit",
                           "mediaEdit", "ilustracjaEdit", "graj",  "Save",  "zakonczzapis"};
        QTest::newRow("presentation with scroll bar") << int(Presentation) << 3 << QStringList{"HTML"};
        QTest::newRow("name prompt") << int(NamePrompt) << 1 << QStringList{"imieEdit", "Zamknij"};
        QTest::newRow("result") << int(Result) << 0 << QStringList{"Zapisz", "wynik"};
        QTest::newRow("About box") << int(AboutBox) << 0 << QStringList{"Label2", "Button1"};
    }
    // Each row gets a fresh folder and Program. The scene must come up with no error box and on
    // the expected notebook page before the tree is walked from the returned window's interface.
    void noUnnamedControl()
    {
        QFETCH(int, scene);
        QFETCH(int, page);
        QFETCH(QStringList, mustReach);
        quizztest::WorkingFolder folder;
        writeFolder(folder);
        Program p;
        QWidget* window = setUp(p, Scene(scene));
        QVERIFY(p.fakes.boxes.errors.isEmpty());
        QCOMPARE(p.form.Notebook1->currentIndex(), page);

        Walk walk;
        walk.visit(QAccessible::queryAccessibleInterface(window));
        // Each name in mustReach must be found, so a walk that sees too little of the window
        // cannot pass.
        for (const QString& name : mustReach)
            QVERIFY2(walk.reached.contains(name), qPrintable(name));
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable("unnamed: " + walk.unnamed.join("; ")));
        QVERIFY2(walk.undescribed.isEmpty(), qPrintable("hint missing: " + walk.undescribed.join("; ")));
    }

    // A listener hears the question, the answers, which answer is correct, and the count, and
    // hears them change from question to question.
    void screenReaderFollowsTheQuestion()
    {
        quizztest::WorkingFolder folder;
        writeFolder(folder);
        Program p;
        p.choose(QStringLiteral("geografia.TST"));
        p.enterName(QStringLiteral("Jan"));
        const auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        const auto names = [&] {
            return QStringList{name(p.form.PytLabel), name(p.form.AodpLabel), name(p.form.DodpLabel),
                               name(p.form.A),        name(p.form.B),         name(p.form.LicznikLabel),
                               name(p.form.PytNumer)};
        };
        // Before any answer the count reads 0 and the number reads 1; the question and answer
        // texts come from plainQuestions.
        QCOMPARE(names(), QStringList({"Pytanie 1", "a1", "d1", "A", "B", "0", "1"}));

        p.answer(QStringLiteral("B"));
        // B is correct, so after it is chosen its name gains the marker and the count becomes 1,
        // while its description stays the choice hint.
        QCOMPARE(names(), QStringList({"Pytanie 1", "a1", "d1", "A", "B — prawidłowa odpowiedź", "1", "1"}));
        QCOMPARE(QAccessible::queryAccessibleInterface(p.form.B)->text(QAccessible::Description),
                 QStringLiteral("wybór odpowiedzi B"));

        p.form.nastepne->click();
        // After Next the texts move to question 2, B loses the marker and the count keeps its 1.
        QCOMPARE(names(), QStringList({"Pytanie 2", "a2", "d2", "A", "B", "1", "2"}));
    }

    // The link labels are links to assistive technology, and pressing one does what a click
    // does, nothing when the link is disabled.
    void linksArePressable_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shownList");
        QTest::newRow("czytaj test") << "Label3" << false << "czytaj test" << 0 << "FileListBox1";
        QTest::newRow("czytaj test, disabled") << "Label3" << true << "czytaj test" << 2 << "";
        QTest::newRow("zapis tekstu") << "Label2" << false << "zapis tekstu" << 2 << "";
        QTest::newRow("prezentacja") << "Label12" << false << "prezentacja" << 0 << "FileListBox2";
    }
    // Every row starts on the editor's page, index 2, with both lists hidden. A disabled link must
    // leave it there and call no media, while an enabled one moves to its own page and list.
    void linksArePressable()
    {
        QFETCH(QString, link);
        QFETCH(bool, disabled);
        QFETCH(QString, caption);
        QFETCH(int, page);
        QFETCH(QString, shownList);
        quizztest::WorkingFolder folder;
        writeFolder(folder);
        Program p;
        // Start on the editor's page, where no list is shown.
        emit p.form.Label2->clicked();
        auto* label = p.form.findChild<platform::TLinkLabel*>(link);
        // The label stays in the tree when disabled; only the press action must do nothing.
        label->setEnabled(!disabled);
        // Calls made while starting are cleared, so only those caused by the press are compared.
        p.fakes.media.calls.clear();

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(iface->role(), QAccessible::Link);
        QCOMPARE(iface->text(QAccessible::Name), caption);
        QCOMPARE(iface->text(QAccessible::Description), platform::hintOf(label));
        QAccessibleActionInterface* actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The press goes through the accessibility action interface rather than a mouse click, as
        // assistive technology would send it.
        actions->doAction(QAccessibleActionInterface::pressAction());

        QCOMPARE(p.form.Notebook1->currentIndex(), page);
        QCOMPARE(p.form.FileListBox1->isHidden(), shownList != "FileListBox1");
        QCOMPARE(p.form.FileListBox2->isHidden(), shownList != "FileListBox2");
        // Every link that acts closes the media device first.
        QCOMPARE(p.fakes.media.calls, disabled ? QStringList() : QStringList{"close"});
    }

    // Pressing the About box's mail link through its action must open exactly one target in the
    // shell, the author's mail address.
    void mailLinkOfTheAboutBoxIsPressable()
    {
        Program p;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(p.app.autor().Label2);
        QCOMPARE(iface->role(), QAccessible::Link);
        QCOMPARE(iface->text(QAccessible::Name), p.app.autor().Label2->text());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(p.fakes.shell.opened, QStringList{TAutor::mailAddress()});
    }
};

QUIZZARIUM_TEST_MAIN(TestA11y)
#include "test_a11y.moc"
