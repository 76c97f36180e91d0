#pragma once

#include <QListWidget>

namespace editor {

// A single-selection list whose Click comes only from the user: a mouse press on an item
// (also the item already selected) or a key that moves the selection. Selections the
// program makes raise nothing.
class TListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    // Selects item n without raising Click; leaves the selection as it is when there is
    // no such item.
    void selectItem(int n);
    // Empties the list; afterwards nothing is selected.
    void Clear();

signals:
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace editor
