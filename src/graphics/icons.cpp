#include "graphics/icons.h"

#include "graphics/artwork.h"

#include <QPainter>
#include <QPainterPath>

#include <cstring>
#include <functional>

namespace kolvar::graphics {

namespace {

constexpr QColor kSteel(70, 90, 120);
constexpr QColor kAccent(200, 60, 40);

QPixmap Draw(int size, const std::function<void(QPainter&, double)>& paint)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, size / 16.0);
    return pixmap;
}

QIcon IconOf(const std::function<void(QPainter&, double)>& paint)
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48})
        icon.addPixmap(Draw(size, paint));
    return icon;
}

void ISection(QPainter& p, double u)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kSteel);
    p.drawRect(QRectF(2 * u, 2 * u, 12 * u, 2.5 * u));
    p.drawRect(QRectF(2 * u, 11.5 * u, 12 * u, 2.5 * u));
    p.drawRect(QRectF(6.8 * u, 4 * u, 2.4 * u, 8 * u));
}

void Support(QPainter& p, double u)
{
    p.setPen(QPen(kSteel, 1.2 * u));
    p.setBrush(QColor(230, 235, 245));
    QPainterPath triangle;
    triangle.moveTo(8 * u, 4 * u);
    triangle.lineTo(3 * u, 12 * u);
    triangle.lineTo(13 * u, 12 * u);
    triangle.closeSubpath();
    p.drawPath(triangle);
    p.drawLine(QPointF(1.5 * u, 14 * u), QPointF(14.5 * u, 14 * u));
    p.drawLine(QPointF(1 * u, 3 * u), QPointF(15 * u, 3 * u));
}

void Arrow(QPainter& p, double u, double x)
{
    p.drawLine(QPointF(x, 2 * u), QPointF(x, 12 * u));
    QPainterPath head;
    head.moveTo(x, 14 * u);
    head.lineTo(x - 2 * u, 10.5 * u);
    head.lineTo(x + 2 * u, 10.5 * u);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

} // namespace

QPixmap SectionOkPixmap() { return QPixmap::fromImage(RenderArt(Art::StbOk, 2)); }

QPixmap SectionNoPixmap() { return QPixmap::fromImage(RenderArt(Art::StbNo, 2)); }

QPixmap HintPixmap()
{
    return Draw(16, [](QPainter& p, double u) {
        p.setPen(QPen(QColor(150, 120, 20), 1 * u));
        p.setBrush(QColor(255, 220, 80));
        p.drawEllipse(QRectF(4 * u, 1.5 * u, 8 * u, 8 * u));
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRectF(6 * u, 9.5 * u, 4 * u, 3.5 * u));
        p.drawLine(QPointF(6.5 * u, 14.5 * u), QPointF(9.5 * u, 14.5 * u));
    });
}

QIcon ApplicationIcon() { return IconOf(ISection); }

QIcon PageIcon(int page)
{
    switch (page) {
    case 0: // task title and options: a sheet with lines
        return IconOf([](QPainter& p, double u) {
            p.setPen(QPen(kSteel, 1 * u));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3 * u, 1.5 * u, 10 * u, 13 * u));
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(5 * u, (4.5 + 2.5 * i) * u), QPointF(11 * u, (4.5 + 2.5 * i) * u));
        });
    case 1:
        return IconOf(Support);
    case 2:
        return IconOf([](QPainter& p, double u) {
            p.setPen(QPen(kAccent, 1.4 * u));
            Arrow(p, u, 4 * u);
            Arrow(p, u, 8 * u);
            Arrow(p, u, 12 * u);
        });
    default:
        return IconOf(ISection);
    }
}

QIcon OptionIcon(int row)
{
    return IconOf([row](QPainter& p, double u) {
        p.setPen(QPen(kSteel, 1 * u));
        p.setBrush(QColor(225, 232, 245));
        p.drawRoundedRect(QRectF(1.5 * u, 1.5 * u, 13 * u, 13 * u), 2 * u, 2 * u);
        QFont font = p.font();
        font.setPixelSize(static_cast<int>(9 * u));
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 16 * u, 16 * u), Qt::AlignCenter, QString::number(row + 1));
    });
}

QIcon ToolIcon(const char* name)
{
    if (std::strcmp(name, "oy") == 0)
        return IconOf([](QPainter& p, double u) {
            p.setPen(QPen(kSteel, 1.4 * u));
            Arrow(p, u, 8 * u);
            p.drawLine(QPointF(2 * u, 8 * u), QPointF(14 * u, 8 * u));
        });
    if (std::strcmp(name, "hint") == 0)
        return QIcon(HintPixmap());
    if (std::strcmp(name, "undo") == 0 || std::strcmp(name, "redo") == 0) {
        const bool back = std::strcmp(name, "undo") == 0;
        return IconOf([back](QPainter& p, double u) {
            // A curved arrow, to the left for undo, mirrored for redo.
            if (!back) {
                p.translate(16 * u, 0);
                p.scale(-1, 1);
            }
            p.setPen(QPen(kSteel, 1.6 * u, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath arc;
            arc.moveTo(4 * u, 7 * u);
            arc.cubicTo(7 * u, 3 * u, 15 * u, 4 * u, 13 * u, 12 * u);
            p.drawPath(arc);
            p.setBrush(kSteel);
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF{QPointF(1.5 * u, 4 * u), QPointF(7.5 * u, 5 * u), QPointF(3 * u, 10 * u)});
        });
    }
    if (std::strcmp(name, "zoom") == 0)
        return IconOf([](QPainter& p, double u) {
            p.setPen(QPen(kSteel, 1.4 * u));
            p.drawRect(QRectF(2 * u, 2 * u, 12 * u, 12 * u));
            p.drawLine(QPointF(4 * u, 8 * u), QPointF(12 * u, 8 * u));
            p.drawLine(QPointF(8 * u, 4 * u), QPointF(8 * u, 12 * u));
        });
    return IconOf([](QPainter& p, double u) {
        p.setPen(QPen(kAccent, 1.2 * u));
        for (int i = 0; i < 3; ++i) {
            const double y = (3.5 + 4.5 * i) * u;
            p.drawLine(QPointF(2 * u, y), QPointF(14 * u, y));
            p.drawArc(QRectF(3 * u, y - 1.5 * u, 10 * u, 3 * u), 0, -180 * 16);
        }
    });
}

QIcon FlagIcon(int position)
{
    return IconOf([position](QPainter& p, double u) {
        const QRectF r(1 * u, 3 * u, 14 * u, 10 * u);
        p.setPen(Qt::NoPen);
        if (position == 0) {
            const QColor stripes[] = {Qt::white, QColor(0, 57, 166), QColor(213, 43, 30)};
            for (int i = 0; i < 3; ++i)
                p.fillRect(QRectF(r.left(), r.top() + i * r.height() / 3, r.width(), r.height() / 3), stripes[i]);
        } else {
            p.fillRect(r, QColor(1, 33, 105));
            p.setPen(QPen(Qt::white, 2.4 * u));
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.bottomLeft(), r.topRight());
            p.setPen(QPen(QColor(200, 16, 46), 1.2 * u));
            p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
            p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        }
        p.setPen(QPen(QColor(120, 120, 120), 0.6 * u));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    });
}

} // namespace kolvar::graphics
