// The runner's keys: A to D and 1 to 4 choose an answer, Enter and Space move on, each
// exactly as the click on its button, and only on page "test" of an enabled main window.

#include "runner/RunnerFixture.h"

#include <QComboBox>
#include <QKeySequence>

using quizztest::Program;

namespace {

// Two questions: the first with a sound (so the replay button is there to take the focus).
void writeTest(const quizztest::WorkingFolder& folder, const QString& correct)
{
    // Two plain questions with the given correct letter; only the first has a sound.
    auto questions = quizztest::plainQuestions(2, correct);
    questions[0].media = QStringLiteral("x.wav");
    questions[0].folder = QStringLiteral("media");
    quizztest::writeFile(folder.filePath("q.TST"), quizztest::testBytes(questions));
}

// Everything a key or a click could change in the runner and around it.
QStringList snapshot(const Program& p)
{
    // Turns everything a key or click could change into text, so two runs compare with one
    // QCOMPARE: the page, the count and its label, the question, whether Next is hidden, whether
    // the window is enabled, and the dialog's state and texts.
    const TForm1& f = p.form;
    QStringList s{QStringLiteral("page %1").arg(f.Notebook1->currentIndex()),
                  QStringLiteral("count %1 shown '%2'").arg(f.CorrectCount).arg(f.LicznikLabel->text()),
                  QStringLiteral("question '%1' number '%2'").arg(f.PytLabel->text(), f.PytNumer->text()),
                  QStringLiteral("next hidden %1").arg(f.nastepne->isHidden()),
                  QStringLiteral("window enabled %1").arg(f.isEnabled()),
                  QStringLiteral("dialog shown %1 name '%2' result '%3'")
                      .arg(p.raport.isVisible())
                      .arg(p.raport.imieEdit->text(), p.raport.wynik->text())};
    // The text, text colour and accessible name of each answer button catch how the chosen and the
    // correct answer are marked.
    for (const QToolButton* b : {f.A, f.B, f.C, f.D})
        s << QStringLiteral("%1: '%2' %3 '%4'")
                 .arg(b->objectName(), b->text(), b->palette().color(QPalette::ButtonText).name(),
                      b->accessibleName());
    // The fake media calls and message boxes are appended in order, so a replay, an extra close or
    // an unwanted message also makes the snapshots differ.
    s << p.fakes.media.calls << p.fakes.boxes.errors << p.fakes.boxes.informations;
    return s;
}

// Clicks named by letters: A to D the answer buttons, N "Następne pytanie".
void click(Program& p, const QString& clicks)
{
    // Every character other than N goes to p.button, so an empty string clicks nothing.
    for (const QChar c : clicks) {
        if (c == u'N')
            p.form.nastepne->click();
        else
            p.button(c)->click();
    }
}

// Keys as QKeySequence writes them, separated by ", ": "A", "Shift+A", "Num+4", "Return".
void press(QWidget* receiver, const QString& keys)
{
    // Each key of the sequence is split into key and modifiers for keyClick; "Num+4" carries the
    // keypad modifier. A QKeySequence holds at most four keys, so the longest row uses four.
    const QKeySequence sequence = QKeySequence::fromString(keys);
    for (int i = 0; i < sequence.count(); ++i)
        QTest::keyClick(receiver, sequence[i].key(), sequence[i].keyboardModifiers());
}

// Empty means the main form; otherwise the child with that object name, or null when there is
// none, which the caller checks.
QWidget* receiverNamed(Program& p, const QString& name)
{
    return name.isEmpty() ? &p.form : p.form.findChild<QWidget*>(name);
}

} // namespace

class TestRunnerKeys : public QObject
{
    Q_OBJECT
private slots:
    // Each row: the keys, and the clicks that must leave everything just as the keys do.
    void keysActAsClicks_data()
    {
        // correct sets the scoring letter, and count is the CorrectCount the clicks must give.
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("before");   // clicks made first
        QTest::addColumn<QString>("receiver"); // control with the focus; empty: the window
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("clicks"); // what the keys amount to
        QTest::addColumn<int>("count");

        QTest::newRow("a chooses A") << "A"
                                     << ""
                                     << ""
                                     << "A"
                                     << "A" << 1;
        QTest::newRow("upper-case A chooses A") << "A"
                                                << ""
                                                << ""
                                                << "Shift+A"
                                                << "A" << 1;
        QTest::newRow("1 chooses A") << "A"
                                     << ""
                                     << ""
                                     << "1"
                                     << "A" << 1;
        QTest::newRow("b chooses B, the wrong one") << "A"
                                                    << ""
                                                    << ""
                                                    << "B"
                                                    << "B" << 0;
        QTest::newRow("3 chooses C") << "C"
                                     << ""
                                     << ""
                                     << "3"
                                     << "C" << 1;
        QTest::newRow("keypad 4 chooses D") << "D"
                                            << ""
                                            << ""
                                            << "Num+4"
                                            << "D" << 1;
        QTest::newRow("d then a: only the first choice can score") << "A"
                                                                   << ""
                                                                   << ""
                                                                   << "D, A"
                                                                   << "DA" << 0;
        QTest::newRow("a twice: one point") << "A"
                                            << ""
                                            << ""
                                            << "A, A"
                                            << "AA" << 1;
        // Button A has the focus yet key B still chooses B: the letter does not press the focused
        // button.
        QTest::newRow("key sent to a focused answer button") << "B"
                                                             << ""
                                                             << "A"
                                                             << "B"
                                                             << "B" << 1;
        // A Ctrl or Alt modifier makes the key no choice at all, while Shift and the keypad keep
        // it one.
        QTest::newRow("Ctrl+A is no choice") << "A"
                                             << ""
                                             << ""
                                             << "Ctrl+A"
                                             << "" << 0;
        QTest::newRow("Alt+1 is no choice") << "A"
                                            << ""
                                            << ""
                                            << "Alt+1"
                                            << "" << 0;
        QTest::newRow("E and 5 are no choice") << "A"
                                               << ""
                                               << ""
                                               << "E, 5"
                                               << "" << 0;

        QTest::newRow("Enter after an answer") << "A"
                                               << "A"
                                               << ""
                                               << "Return"
                                               << "N" << 1;
        QTest::newRow("keypad Enter after an answer") << "A"
                                                      << "A"
                                                      << ""
                                                      << "Num+Enter"
                                                      << "N" << 1;
        // The wrong answer B was chosen first, so the count is 0; Space still moves on as Next
        // does.
        QTest::newRow("Space after an answer") << "A"
                                               << "B"
                                               << ""
                                               << "Space"
                                               << "N" << 0;
        QTest::newRow("Enter twice moves on once") << "A"
                                                   << "A"
                                                   << ""
                                                   << "Return, Return"
                                                   << "N" << 1;
        // glos has the focus and Space must move on, not replay the sound; a replay would appear
        // among the media calls in the snapshot.
        QTest::newRow("Space on the focused replay button moves on") << "A"
                                                                     << "A"
                                                                     << "glos"
                                                                     << "Space"
                                                                     << "N" << 1;
        QTest::newRow("Space on a focused answer button moves on") << "A"
                                                                   << "B"
                                                                   << "C"
                                                                   << "Space"
                                                                   << "N" << 0;
        QTest::newRow("Enter before an answer does nothing") << "A"
                                                             << ""
                                                             << ""
                                                             << "Return"
                                                             << "" << 0;
        QTest::newRow("Space on the replay button before an answer does nothing") << "A"
                                                                                  << ""
                                                                                  << "glos"
                                                                                  << "Space"
                                                                                  << "" << 0;
        // 1 and 2 pick A and B, so one point is scored, and the last Return passes the last
        // question as a click on Next does.
        QTest::newRow("whole run by keys") << "A"
                                           << ""
                                           << ""
                                           << "1, Return, 2, Return"
                                           << "ANBN" << 1;
    }
    // Runs the row twice, each in a fresh Program over the same folder: first by clicks alone,
    // with the count checked, then by the before clicks and the keys sent to the receiver. The two
    // snapshots must match. The first Program is scoped, so it ends before the second starts.
    void keysActAsClicks()
    {
        QFETCH(QString, correct);
        QFETCH(QString, before);
        QFETCH(QString, receiver);
        QFETCH(QString, keys);
        QFETCH(QString, clicks);
        QFETCH(int, count);
        quizztest::WorkingFolder folder;
        writeTest(folder, correct);

        QStringList byClicks;
        {
            Program p;
            p.choose("q.TST");
            p.enterName("Jan");
            // The row's clicks follow the before clicks, as its keys do in the second run.
            click(p, before + clicks);
            byClicks = snapshot(p);
            QCOMPARE(p.form.CorrectCount, count);
        }
        Program p;
        p.choose("q.TST");
        p.enterName("Jan");
        click(p, before);
        QWidget* target = receiverNamed(p, receiver);
        QVERIFY(target);
        press(target, keys);
        QCOMPARE(snapshot(p), byClicks);
    }

    // A key held down repeats; it is one press, as a button held down is one click.
    void heldKeyIsOnePress()
    {
        quizztest::WorkingFolder folder;
        writeTest(folder, "A");
        Program p;
        p.choose("q.TST");
        p.enterName("Jan");
        p.answer("A");
        const QStringList answered = snapshot(p);

        // A key press marked as auto-repeat, as a held key sends after its first press; after an
        // answer it must change nothing.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(&p.form, &repeat);
        QCOMPARE(snapshot(p), answered);

        // A plain Return still moves on, which shows the repeat was ignored and Return itself
        // still works.
        QTest::keyClick(&p.form, Qt::Key_Return);
        QCOMPARE(p.form.PytLabel->text(), QStringLiteral("Pytanie 2"));
    }

    // While the result dialog is up the main window is disabled: its keys do nothing, as
    // its clicks do nothing. What is typed into the name prompt is the name.
    void keysWhileTheDialogIsUp_data()
    {
        QTest::addColumn<QString>("before"); // clicks after the name is given; empty: the prompt is up
        QTest::newRow("name prompt") << "";
        // ANAN answers both questions and passes the last one, which leaves the result dialog up.
        QTest::newRow("result") << "ANAN";
    }
    void keysWhileTheDialogIsUp()
    {
        QFETCH(QString, before);
        quizztest::WorkingFolder folder;
        writeTest(folder, "A");
        Program p;
        p.choose("q.TST");
        if (!before.isEmpty()) {
            p.enterName("Jan");
            click(p, before);
            QVERIFY(p.inResultMode());
        }
        // In both rows the dialog has disabled the main form.
        QVERIFY(!p.form.isEnabled());
        const QStringList up = snapshot(p);

        // Keys go both to the form and to an answer button, so neither receiver gets past the
        // disabled window.
        for (QWidget* receiver : {static_cast<QWidget*>(&p.form), static_cast<QWidget*>(p.form.A)})
            press(receiver, QStringLiteral("A, 1, Return, Space"));
        QCOMPARE(snapshot(p), up);
    }

    void keysTypedIntoTheNamePromptAreTheName()
    {
        quizztest::WorkingFolder folder;
        writeTest(folder, "A");
        Program p;
        p.choose("q.TST");
        // Letters, digits and spaces stay in the field and reach none of the runner: the count and
        // button A are unchanged.
        QTest::keyClicks(p.raport.imieEdit, QStringLiteral("Ada 1 b"));
        QCOMPARE(p.raport.imieEdit->text(), QStringLiteral("Ada 1 b"));
        QCOMPARE(p.form.CorrectCount, 0);
        QCOMPARE(p.form.A->text(), QStringLiteral("A"));
        QVERIFY(p.inNamePrompt());

        // Once the prompt's Zamknij is clicked, the same A key scores, so only the prompt had held
        // the keys back.
        p.raport.Zamknij->click();
        QTest::keyClick(&p.form, Qt::Key_A);
        QCOMPARE(p.form.CorrectCount, 1);
    }

    // On the editor's page the letters and digits are text and Enter and Space belong to its
    // controls; the runner, left in the middle of a question, stays as it was.
    void keysOnTheEditorPage_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("typed");
        QTest::newRow("question field") << "Edit1"
                                        << "a 1 B";
        QTest::newRow("answer field") << "Edit2"
                                      << "Dd 4";
        QTest::newRow("name of the test") << "nazwaplikuEdit"
                                          << "c3";
        QTest::newRow("the window itself") << ""
                                           << "a1 ";
    }
    // The runner is left with a wrong answer on question 1 before the editor page opens, and the
    // snapshot is taken there. A line edit is cleared so only the typed text is compared. Return
    // adds nothing to it and Space adds one blank, so "a 1 B" ends as "a 1 B ".
    void keysOnTheEditorPage()
    {
        QFETCH(QString, receiver);
        QFETCH(QString, typed);
        quizztest::WorkingFolder folder;
        writeTest(folder, "A");
        Program p;
        p.choose("q.TST");
        p.enterName("Jan");
        p.answer("B");
        emit p.form.Label2->clicked();
        QCOMPARE(p.form.Notebook1->currentIndex(), int(TForm1::PageEditor));
        const QStringList left = snapshot(p);

        QWidget* target = receiverNamed(p, receiver);
        auto* field = qobject_cast<QLineEdit*>(target);
        if (field)
            field->clear();
        QTest::keyClicks(target, typed);
        press(target, QStringLiteral("Return, Space"));

        if (field)
            QCOMPARE(field->text(), typed + QLatin1Char(' '));
        // Neither the typing nor Return and Space moved the runner, the page or the dialogs.
        QCOMPARE(snapshot(p), left);
    }

    // On the test list a letter is the list's own: it picks the entry that begins with it.
    void keysOnTheTestListAreTheLists()
    {
        // q.TST and a.TST are both listed. A key sent to the form leaves the menu page as it is,
        // while the same key on the list picks a.TST, loads it on the test page and brings up the
        // name prompt.
        quizztest::WorkingFolder folder;
        writeTest(folder, "A");
        quizztest::writeFile(folder.filePath("a.TST"),
                             quizztest::testBytes(quizztest::plainQuestions(1, "B")));
        Program p;
        p.showList();
        QTest::keyClick(&p.form, Qt::Key_A);
        QCOMPARE(p.form.Notebook1->currentIndex(), int(TForm1::PageMenu));
        QVERIFY(p.form.nazwaplikuLabel->text().isEmpty());

        QTest::keyClick(p.form.FileListBox1, Qt::Key_A);
        // The label shows the test's name without its extension.
        QCOMPARE(p.form.nazwaplikuLabel->text(), QStringLiteral("a"));
        QCOMPARE(p.form.Notebook1->currentIndex(), int(TForm1::PageTest));
        QCOMPARE(p.form.CorrectCount, 0);
        QVERIFY(p.inNamePrompt());
    }
};

QUIZZARIUM_TEST_MAIN(TestRunnerKeys)
#include "test_runnerkeys.moc"
