/*
 * Small custom widgets drawn or wired by hand. TImage repaints its stored picture stretched over
 * the widget, and TShape paints a rounded outline. TLinkLabel keeps its link colour in its palette
 * and emits clicked and mouseMoved from mouse events. TFileListBox fills itself from its folder on
 * first show or on Update, keeping only names that pass matchesMask. Like the question list, it
 * raises Click only from the user's key and mouse input.
 */
#include "platform/Controls.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileIconProvider>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawing into rect() scales the picture to the widget's size without keeping its proportions.
    painter.drawImage(rect(), m_picture);
}

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // The corner radius is a quarter of the shorter side: an 80 by 40 box gets radius 10.
    const int radius = std::min(width(), height()) / 4;
    // Shrinking by half a pixel centres the 1-pixel pen on the edge pixels, so the outline is not
    // clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent), m_color(Qt::blue)
{
    QFont linkFont = font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    setFont(linkFont);
    updatePalette();
}

void TLinkLabel::setLinkColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    updatePalette();
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, after dragging off it, raises no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TLinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    emit mouseMoved();
}

void TLinkLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updatePalette();
}

void TLinkLabel::updatePalette()
{
    QPalette pal = palette();
    // Active and Inactive share the colour, so the link keeps it when its window loses focus.
    pal.setColor(QPalette::Active, QPalette::WindowText, m_color);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, m_color);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    setPalette(pal);
}

TFileListBox::TFileListBox(const QString& mask, QWidget* parent)
    : QListWidget(parent), m_mask(mask), m_directory(QDir::currentPath())
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TFileListBox::setDirectory(const QString& directory)
{
    m_directory = directory;
}

void TFileListBox::Update()
{
    // Signals are blocked while the list is cleared and refilled, so a fill the program makes
    // raises no Click.
    const QSignalBlocker blocker(this);
    clear();
    QDir dir(m_directory);
    const QStringList names =
        dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    static const QFileIconProvider icons;
    for (const QString& name : names) {
        if (!matchesMask(name, m_mask))
            continue;
        auto* item = new QListWidgetItem(icons.icon(QFileInfo(dir.filePath(name))), name);
        addItem(item); // the list owns its items
    }
    // No row is current after a fill, so fileName stays empty until one is chosen.
    setCurrentRow(-1);
    m_filled = true;
}

QString TFileListBox::fileName() const
{
    const QListWidgetItem* item = currentItem();
    // A current item need not be selected; only a selected one gives a name.
    if (!item || !item->isSelected())
        return {};
    return QDir(m_directory).filePath(item->text());
}

void TFileListBox::showEvent(QShowEvent* event)
{
    // Only the first show reads the folder; later shows keep the list until Update is called.
    if (!m_filled)
        Update();
    QListWidget::showEvent(event);
}

void TFileListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit Click();
}

void TFileListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        emit Click();
}

} // namespace platform
