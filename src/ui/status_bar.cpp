#include "ui/status_bar.h"

#include "ui/icons.h"

#include <QPainter>
#include <QProgressBar>
#include <QStyleOption>

namespace kolvar::ui {

namespace {

constexpr int kWidths[StatusBar::kPanelCount - 1] = {21, 85, 110, 90, 90, 85, 90, 60, 200};

} // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("stBar");
    setFixedHeight(21);
    progress_ = new QProgressBar(this);
    progress_->setTextVisible(false);
    progress_->hide();
}

void StatusBar::SetPanelText(int panel, const QString& text)
{
    auto& slot = texts_.at(static_cast<std::size_t>(panel));
    if (slot == text)
        return;
    slot = text;
    update(); // the panels after it may move
}

void StatusBar::SetSectionOk(bool ok)
{
    sectionOk_ = ok;
    update(PanelRect(0));
}

QRect StatusBar::PanelRect(int panel) const
{
    // A panel is as wide as its design width, or wider when the font needs it.
    const auto widthOf = [this](int i) {
        return std::max(kWidths[i], fontMetrics().horizontalAdvance(texts_[static_cast<std::size_t>(i)]) + 8);
    };
    int left = 0;
    for (int i = 0; i < panel && i < kPanelCount - 1; ++i)
        left += widthOf(i);
    const int width = panel < kPanelCount - 1 ? widthOf(panel) : std::max(0, this->width() - left);
    return {left, 0, width, height()};
}

void StatusBar::ShowProgress(int maximum)
{
    progress_->setRange(0, std::max(0, maximum));
    progress_->setValue(0);
    progress_->setGeometry(rect().adjusted(5, 5, -5, -5));
    progress_->show();
    progress_->repaint();
}

void StatusBar::SetProgress(int position)
{
    progress_->setValue(position);
    progress_->repaint();
}

void StatusBar::HideProgress() { progress_->hide(); }

void StatusBar::resizeEvent(QResizeEvent*)
{
    progress_->setGeometry(rect().adjusted(5, 5, -5, -5));
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (int i = 0; i < kPanelCount; ++i) {
        const QRect r = PanelRect(i);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.topRight(), r.bottomRight());
        const QRect inner = r.adjusted(3, 0, -3, 0);
        if (i == 0) {
            const QPixmap mark = sectionOk_ ? SectionOkPixmap() : SectionNoPixmap();
            p.drawPixmap(r.left() + (r.width() - mark.width()) / 2, (height() - mark.height()) / 2, mark);
        } else if (i == kPanelCount - 1) {
            if (texts_[i].isEmpty())
                continue;
            const QPixmap glyph = HintPixmap();
            p.drawPixmap(r.left(), (height() - glyph.height()) / 2, glyph);
            QFont font = p.font();
            font.setPointSize(10);
            p.setFont(font);
            p.setPen(palette().color(QPalette::WindowText));
            // A hint longer than the bar ends in an ellipsis rather than at the window's edge.
            const QRect room = r.adjusted(glyph.width(), 0, -3, 0);
            p.drawText(room, Qt::AlignVCenter | Qt::AlignLeft,
                       p.fontMetrics().elidedText(" " + texts_[i], Qt::ElideRight, room.width()));
        } else {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft,
                       p.fontMetrics().elidedText(texts_[i], Qt::ElideRight, inner.width()));
        }
    }
}

} // namespace kolvar::ui
