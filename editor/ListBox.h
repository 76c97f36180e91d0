#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QListView>

#include <vector>

namespace editor {

// The questions of a test as they are stored: Windows-1250 texts one after another in one
// block. An entry is decoded only when the view asks for it (when it is drawn), so listing
// a long test costs little more than reading it.
class QuestionTexts
{
public:
    void append(QByteArrayView stored);
    qsizetype size() const { return qsizetype(m_ends.size()); }
    QString text(qsizetype n) const;

private:
    QByteArray m_bytes;
    std::vector<qsizetype> m_ends; // where each entry's bytes end
};

class QuestionListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setQuestions(QuestionTexts questions);
    const QuestionTexts& questions() const { return m_questions; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QuestionTexts m_questions;
};

// A single-selection list whose Click comes only from the user: a mouse press on an item
// (also the item already selected) or a key that moves the selection. Selections the
// program makes raise nothing.
class TListBox : public QListView
{
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    // Replaces the whole list; afterwards nothing is selected.
    void setQuestions(QuestionTexts questions);
    int count() const;
    QString itemText(int n) const;
    // The current row, -1 with none.
    int currentRow() const;
    // The selected row, -1 with none.
    int selectedRow() const;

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

private:
    QuestionListModel m_model;
};

} // namespace editor
