#pragma once

// Small widgets with the behaviour the windows' controls need and that Qt's stock widgets
// lack: a picture box that stretches its picture, a rounded rectangle, a text label that
// acts as a link, and a list of the files of a folder that match a mask.

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QWidget>

namespace platform {

// A picture box: the picture is stretched over the whole box.
class TImage : public QWidget
{
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

// A rounded rectangle, white with a black outline.
class TShape : public QWidget
{
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A text label that acts as a hyperlink. A disabled label gets no mouse events at all, so
// the pointer over it counts as over whatever lies beneath.
class TLinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);

    // Text colour while enabled; a disabled label is drawn greyed whatever this is.
    void setLinkColor(const QColor& color);
    QColor linkColor() const { return m_color; }

signals:
    void clicked();
    void mouseMoved();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updatePalette();
    QColor m_color;
};

// The files of one folder whose names match a mask without regard to letter case, in
// alphabetical order, each with a file icon. Filled from the folder the first time it is
// shown; update() reads the folder again.
class TFileListBox : public QListWidget
{
    Q_OBJECT
public:
    TFileListBox(const QString& mask, QWidget* parent = nullptr);

    void setDirectory(const QString& directory);
    const QString& directory() const { return m_directory; }
    // Reads the folder again.
    void Update();
    bool isFilled() const { return m_filled; }
    // The folder followed by the selected entry's name; empty when nothing is selected.
    QString fileName() const;

signals:
    // The user changed the selected entry, with the mouse or the keyboard.
    void Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_mask;
    QString m_directory;
    bool m_filled = false;
};

} // namespace platform
