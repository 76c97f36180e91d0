// The editor's question list: entries kept as stored and decoded when shown, and the
// difference between the user's selections (a Click) and the program's (none).

#include "testutils.h"

#include "editor/ListBox.h"
#include "platform/Win1250.h"

#include <QAccessible>
#include <QSignalSpy>

using editor::QuestionTexts;
using editor::TListBox;

namespace {

QuestionTexts textsOf(const QStringList& entries)
{
    QuestionTexts texts;
    for (const QString& entry : entries)
        texts.append(platform::toWin1250(entry));
    return texts;
}

} // namespace

class TestListBox : public QObject
{
    Q_OBJECT
private slots:
    void entriesShowAsStored_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one empty") << QStringList{QString()};
        QTest::newRow("empty between") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")};
        QTest::newRow("Polish letters")
            << QStringList{QStringLiteral("Ile nóg ma pająk?"), QStringLiteral("Źdźbło żyta łączy się?"),
                           QStringLiteral("ĄĆĘŁŃÓŚŹŻ")};
        QTest::newRow("longest field") << QStringList{QString(200, QLatin1Char('x')), QStringLiteral("y")};
    }
    void entriesShowAsStored()
    {
        QFETCH(QStringList, entries);
        TListBox list;
        list.resize(545, 81);
        list.show();
        list.setQuestions(textsOf(entries));

        QCOMPARE(list.count(), entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(list.itemText(i), entries[i]);
            QCOMPARE(list.model()->index(i, 0).data().toString(), entries[i]);
        }
        QCOMPARE(list.itemText(entries.size()), QString()); // past the end: nothing
        QCOMPARE(list.itemText(-1), QString());

        // A screen reader hears the same text.
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&list);
        QVERIFY(view);
        for (int i = 0; i < entries.size(); ++i) {
            QAccessibleInterface* entry = view->child(i);
            QVERIFY(entry);
            QCOMPARE(entry->text(QAccessible::Name), entries[i]);
        }
    }

    void onlyTheUserClicks()
    {
        TListBox list;
        list.resize(545, 81);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setQuestions(
            textsOf({QStringLiteral("pierwsze"), QStringLiteral("drugie"), QStringLiteral("trzecie")}));
        QSignalSpy clicks(&list, &TListBox::Click);
        QCOMPARE(list.selectedRow(), -1);

        list.selectItem(2);
        list.selectItem(7); // no such entry: the selection stays
        QCOMPARE(list.selectedRow(), 2);
        QCOMPARE(list.currentRow(), 2);
        QCOMPARE(clicks.count(), 0);

        QTest::keyClick(&list, Qt::Key_Up);
        QCOMPARE(list.currentRow(), 1);
        QCOMPARE(clicks.count(), 1);
        QTest::keyClick(&list, Qt::Key_Home);
        QTest::keyClick(&list, Qt::Key_Up); // already at the top: no move, no Click
        QCOMPARE(clicks.count(), 2);

        // A press on the entry already selected is a Click too; below the entries it is not.
        const QRect first = list.visualRect(list.model()->index(0, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(clicks.count(), 3);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(first.center().x(), 75));
        QCOMPARE(clicks.count(), 3);

        // Refilled, the list has nothing selected and raises nothing.
        list.setQuestions(textsOf({QStringLiteral("nowe")}));
        QCOMPARE(list.selectedRow(), -1);
        QCOMPARE(list.currentRow(), -1);
        list.Clear();
        QCOMPARE(list.count(), 0);
        QCOMPARE(clicks.count(), 3);
    }
};

QUIZZARIUM_TEST_MAIN(TestListBox)
#include "test_listbox.moc"
