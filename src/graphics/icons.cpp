#include "graphics/icons.h"

#include "graphics/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstring>
#include <functional>
#include <utility>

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

QPixmap TipOfTheDayPixmap(int size)
{
    return Draw(size, [](QPainter& p, double u) {
        // Rays around the bulb.
        p.setPen(QPen(QColor(230, 170, 30), 0.6 * u, Qt::SolidLine, Qt::RoundCap));
        const QPointF centre(8 * u, 5.5 * u);
        for (const auto& [dx, dy] : {std::pair{-1.0, 0.0}, {1.0, 0.0}, {-0.7, -0.7}, {0.7, -0.7}, {0.0, -1.0}})
            p.drawLine(centre + QPointF(dx * 4.6 * u, dy * 4.6 * u), centre + QPointF(dx * 5.8 * u, dy * 5.8 * u));
        // The glass and its glow.
        p.setPen(QPen(QColor(150, 110, 10), 0.5 * u));
        QRadialGradient glow(centre - QPointF(1 * u, 1 * u), 4 * u);
        glow.setColorAt(0, QColor(255, 252, 210));
        glow.setColorAt(1, QColor(255, 205, 50));
        p.setBrush(glow);
        QPainterPath glass;
        glass.moveTo(6.3 * u, 9.8 * u);
        glass.cubicTo(6.3 * u, 8.3 * u, 4.4 * u, 7.6 * u, 4.4 * u, 5.3 * u);
        glass.arcTo(QRectF(4.4 * u, 1.7 * u, 7.2 * u, 7.2 * u), 180, -180);
        glass.cubicTo(11.6 * u, 7.6 * u, 9.7 * u, 8.3 * u, 9.7 * u, 9.8 * u);
        glass.closeSubpath();
        p.drawPath(glass);
        // The base.
        p.setPen(QPen(QColor(90, 90, 100), 0.4 * u));
        p.setBrush(QColor(170, 170, 180));
        p.drawRect(QRectF(6.3 * u, 9.8 * u, 3.4 * u, 1.6 * u));
        // The girder on a hinged and a roller support below.
        p.setPen(Qt::NoPen);
        p.setBrush(kSteel);
        p.drawRect(QRectF(1 * u, 12.2 * u, 14 * u, 1.1 * u));
        p.setPen(QPen(kSteel, 0.5 * u));
        p.setBrush(QColor(230, 235, 245));
        for (const double x : {2.5, 13.5}) {
            QPainterPath triangle;
            triangle.moveTo(x * u, 13.3 * u);
            triangle.lineTo((x - 1.2) * u, 15.2 * u);
            triangle.lineTo((x + 1.2) * u, 15.2 * u);
            triangle.closeSubpath();
            p.drawPath(triangle);
        }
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
