#include "editor/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace editor {

TListBox::TListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    // Every entry is one line in the same font. Measuring each one on its own took most of
    // the time of opening a long test.
    setUniformItemSizes(true);
}

void TListBox::selectItem(int n)
{
    if (n < 0 || n >= count())
        return;
    const QSignalBlocker blocker(this);
    setCurrentRow(n, QItemSelectionModel::ClearAndSelect);
}

void TListBox::Clear()
{
    const QSignalBlocker blocker(this);
    clear();
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit Click();
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        emit Click();
}

} // namespace editor
