/*
 * Draws a collapsible panel: a black header strip with a state triangle and the caption, and one
 * content widget placed below it. A left click in the header flips the state through SetCollapsed,
 * which hides or shows the content, repaints and then calls OnCollapse. Resizes keep the content
 * filling the area under the header.
 */
#include "ui/collapse_panel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kolvar::ui {

TCollapsePanel::TCollapsePanel(const QString& caption, QWidget* parent) : QWidget(parent)
{
    // The caption is the panel's window title, the text property a language sets.
    setWindowTitle(caption);
}

bool TCollapsePanel::event(QEvent* event)
{
    // The caption is painted from windowTitle, so a new title (say, in another language) needs a
    // repaint to appear.
    if (event->type() == QEvent::WindowTitleChange)
        update();
    return QWidget::event(event);
}

void TCollapsePanel::SetContent(QWidget* content)
{
    content_ = content;
    content_->setParent(this);
    // The height is clamped at zero for a panel shorter than its 16-px header.
    content_->setGeometry(0, kHeaderHeight, width(), std::max(0, height() - kHeaderHeight));
    content_->setVisible(!collapsed_);
}

void TCollapsePanel::SetCollapsed(bool collapsed)
{
    if (collapsed == collapsed_)
        return;
    collapsed_ = collapsed;
    if (content_)
        content_->setVisible(!collapsed_);
    update();
    if (OnCollapse)
        OnCollapse(collapsed_);
}

void TCollapsePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect header(0, 0, width(), kHeaderHeight);
    painter.fillRect(header, Qt::black);
    painter.setPen(Qt::white);
    // A small triangle tells the state: down when expanded.
    const int y = kHeaderHeight / 2;
    // With y = 8, collapsed gives (5,4)-(9,8)-(5,12), pointing right; expanded gives
    // (3,6)-(11,6)-(7,10), pointing down.
    const QPolygon mark = collapsed_ ? QPolygon({QPoint(5, y - 4), QPoint(9, y), QPoint(5, y + 4)})
                                     : QPolygon({QPoint(3, y - 2), QPoint(11, y - 2), QPoint(7, y + 2)});
    painter.setBrush(Qt::white);
    painter.drawPolygon(mark);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    // The text starts 16 px in, clear of the triangle, which reaches x 11 at most.
    painter.drawText(header.adjusted(16, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, windowTitle());
}

void TCollapsePanel::mousePressEvent(QMouseEvent* event)
{
    // Only presses inside the header strip toggle; every press still goes on to QWidget.
    if (event->button() == Qt::LeftButton && event->position().y() < kHeaderHeight)
        SetCollapsed(!collapsed_);
    QWidget::mousePressEvent(event);
}

void TCollapsePanel::resizeEvent(QResizeEvent*)
{
    if (content_)
        content_->setGeometry(0, kHeaderHeight, width(), std::max(0, height() - kHeaderHeight));
}

} // namespace kolvar::ui
