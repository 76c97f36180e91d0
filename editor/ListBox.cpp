/*
 * Shows a test's questions in a single-selection list. QuestionTexts keeps the stored bytes of all
 * questions in one array, plus the end offset of each entry. QuestionListModel exposes those
 * entries as rows and decodes a row from Windows-1250 only when a view asks for its text. TListBox
 * owns that model and raises Click only from its key and mouse handlers. It blocks its own signals
 * while the program replaces the list or selects a row.
 */
#include "editor/ListBox.h"

#include "platform/Win1250.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace editor {

void QuestionTexts::append(QByteArrayView stored)
{
    m_bytes.append(stored);
    m_ends.push_back(m_bytes.size());
}

QString QuestionTexts::text(qsizetype n) const
{
    if (n < 0 || n >= size())
        return {};
    // Entry n runs from the previous entry's end to its own: stored texts "ab" and "cde" give ends
    // {2, 5}, so entry 1 is the 3 bytes from offset 2.
    const qsizetype begin = n == 0 ? 0 : m_ends[std::size_t(n - 1)];
    return platform::fromWin1250(QByteArrayView(m_bytes).sliced(begin, m_ends[std::size_t(n)] - begin));
}

void QuestionListModel::setQuestions(QuestionTexts questions)
{
    beginResetModel();
    m_questions = std::move(questions);
    endResetModel();
}

int QuestionListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_questions.size());
}

QVariant QuestionListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_questions.text(index.row());
    default:
        return {};
    }
}

TListBox::TListBox(QWidget* parent) : QListView(parent)
{
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line in the same font. Measuring each one on its own took most of
    // the time of opening a long test.
    setUniformItemSizes(true);
}

void TListBox::setQuestions(QuestionTexts questions)
{
    const QSignalBlocker blocker(this);
    m_model.setQuestions(std::move(questions));
}

int TListBox::count() const
{
    return m_model.rowCount();
}

QString TListBox::itemText(int n) const
{
    return m_model.questions().text(n);
}

int TListBox::currentRow() const
{
    return currentIndex().row();
}

int TListBox::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::selectItem(int n)
{
    if (n < 0 || n >= count())
        return;
    const QSignalBlocker blocker(this);
    selectionModel()->setCurrentIndex(m_model.index(n), QItemSelectionModel::ClearAndSelect);
}

void TListBox::Clear()
{
    setQuestions({});
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    // Click comes only when the key moved the current row onto an item; Down on the last row
    // leaves the row as it was and raises nothing.
    const int before = currentRow();
    QListView::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit Click();
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit Click();
}

} // namespace editor
