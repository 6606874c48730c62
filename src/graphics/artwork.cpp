/*
 * Draws the small symbols of the Art enumeration and a four-way pan arrow with QPainter into
 * images at scales 1 and 2. LoadGraphics renders each Art value both ways into the Artwork's
 * table. Image looks an entry up, Draw picks the scale from the painter's current magnification,
 * and Icon bundles both scales. Each symbol is drawn in logical units inside the box that ArtSize
 * gives. Render's device pixel ratio makes the 2x image the same drawing at double resolution.
 */
#include "graphics/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace kolvar::graphics {

namespace {

constexpr QColor kInk(0, 0, 0);
constexpr QColor kArtRed(220, 0, 0);
constexpr QColor kArtBlue(0, 0, 220);
constexpr QColor kYellow(255, 214, 0);

QPen Pen(QColor color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Short slanted strokes under (or beside) a ground or wall line: from each start point
// along `step` by `count`, a stroke of (dx, dy).
void Hatch(QPainter& p, QPointF start, QPointF step, int count, QPointF stroke)
{
    for (int i = 0; i < count; ++i) {
        // Example from OporaLeftRight: start (9, 27.5), step (4, 0) and count 5 give strokes
        // starting at x 9, 13, 17, 21 and 25, each running 3 left and 3.5 down.
        const QPointF a = start + step * i;
        p.drawLine(a, a + stroke);
    }
}

// The head of an arrow pointing up on x = cx: tip at y = tip, base `length` lower.
QPainterPath ArrowHead(double cx, double tip, double hw, double length)
{
    QPainterPath path;
    path.moveTo(cx, tip);
    path.lineTo(cx - hw, tip + length);
    path.lineTo(cx + hw, tip + length);
    path.closeSubpath();
    return path;
}

// A hollow arrow (outline only) pointing up, tip at y = 0, base at y = 31, on x = 16.
QPainterPath HollowArrowUp()
{
    QPainterPath path;
    // The tip at 0.8 rather than 0 keeps half of the 1.3 pen inside the box. The head is 9 wide at
    // y 9 and leads into a shaft 3.2 wide down to y 31.
    path.moveTo(16, 0.8);
    path.lineTo(20.5, 9);
    path.lineTo(17.6, 9);
    path.lineTo(17.6, 31);
    path.lineTo(14.4, 31);
    path.lineTo(14.4, 9);
    path.lineTo(11.5, 9);
    path.closeSubpath();
    return path;
}

// A filled arrow pointing up on x = 16 from y = 31 to its tip at y = 1.
void SolidArrowUp(QPainter& p, QColor color)
{
    p.setPen(Pen(color, 2));
    p.drawLine(QPointF(16, 8), QPointF(16, 30));
    p.setPen(Pen(color, 1));
    p.setBrush(color);
    p.drawPath(ArrowHead(16, 1, 4.5, 9));
}

// An arc around `centre` of radius r from angle a0 sweeping `sweep` degrees (counter-
// clockwise positive, as Qt counts), with an arrow head at the end of the sweep.
void ArcArrow(QPainter& p, QColor color, QPointF centre, double r, double a0, double sweep)
{
    p.setPen(Pen(color, 1.8));
    p.setBrush(Qt::NoBrush);
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    QPainterPath arc;
    arc.arcMoveTo(box, a0);
    arc.arcTo(box, a0, sweep);
    p.drawPath(arc);
    // The head: at the end point, pointing along the tangent of the sweep.
    const double end = (a0 + sweep) * M_PI / 180;
    // Screen y grows downwards, hence the minus on the sine: 90 degrees lies straight above the
    // centre.
    const QPointF tip(centre.x() + r * std::cos(end), centre.y() - r * std::sin(end));
    const double s = sweep > 0 ? 1 : -1;
    // Tangent direction of increasing angle in screen coordinates (y down).
    const QPointF tangent(-std::sin(end) * s, -std::cos(end) * s);
    const QPointF normal(-tangent.y(), tangent.x());
    const QPointF base = tip - tangent * 6.5;
    QPainterPath head;
    // The tip sits 1.5 beyond the arc's end and the base 6.5 behind it, 3.8 to each side, so the
    // head covers the arc's last stretch.
    head.moveTo(tip + tangent * 1.5);
    head.lineTo(base + normal * 3.8);
    head.lineTo(base - normal * 3.8);
    head.closeSubpath();
    p.setPen(Pen(color, 1));
    p.setBrush(color);
    p.drawPath(head);
}

void PaintArt(QPainter& p, Art art)
{
    switch (art) {
    case Art::OporaLeftRight: {
        // Apex on the girder end at (16, 16).
        p.setPen(Pen(kInk, 1.4));
        p.setBrush(Qt::white);
        QPainterPath triangle;
        triangle.moveTo(16, 16);
        triangle.lineTo(9.5, 26.5);
        triangle.lineTo(22.5, 26.5);
        triangle.closeSubpath();
        p.drawPath(triangle);
        p.drawEllipse(QPointF(16, 16), 2.2, 2.2);
        p.drawLine(QPointF(6, 27), QPointF(26, 27));
        p.setPen(Pen(kInk, 1));
        Hatch(p, QPointF(9, 27.5), QPointF(4, 0), 5, QPointF(-3, 3.5));
        break;
    }
    case Art::HardLeft:
    case Art::HardRight: {
        // The wall stands on the girder end at x = 16; its hatch lies outside the girder.
        const double s = art == Art::HardLeft ? -1 : 1;
        p.setPen(Pen(kInk, 2.2));
        p.drawLine(QPointF(16, 4), QPointF(16, 28));
        p.setPen(Pen(kInk, 1));
        for (int i = 0; i < 6; ++i) {
            const double y = 6 + 4 * i;
            p.drawLine(QPointF(16, y), QPointF(16 + 6 * s, y + 4.5));
        }
        break;
    }
    case Art::FUp:
    case Art::FDown: {
        if (art == Art::FDown) {
            // Mirroring about y = 16 turns the up arrow into a down arrow. The transform stays on
            // the painter, which Render creates fresh for each picture.
            p.translate(0, 32);
            p.scale(1, -1);
        }
        p.setPen(Pen(kInk, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(HollowArrowUp());
        break;
    }
    case Art::MCcw:
        // Counter-clockwise from -40 to 220 degrees, an arc symmetric about x = 16. MCw runs the
        // same arc back from 220 to -40, so the two are mirror images with their heads at opposite
        // ends.
        ArcArrow(p, kArtBlue, QPointF(16, 16), 10.5, -40, 260);
        break;
    case Art::MCw:
        ArcArrow(p, kArtBlue, QPointF(16, 16), 10.5, 220, -260);
        break;
    case Art::RUp:
    case Art::RDown:
        if (art == Art::RDown) {
            p.translate(0, 32);
            p.scale(1, -1);
        }
        SolidArrowUp(p, kArtRed);
        break;
    case Art::MrCcw:
        ArcArrow(p, kArtRed, QPointF(16, 14), 12, -20, 220);
        break;
    case Art::MrCw:
        ArcArrow(p, kArtRed, QPointF(16, 14), 12, 200, -220);
        break;
    case Art::Tip: {
        p.setPen(Pen(QColor(130, 95, 0), 1.4));
        p.setBrush(kYellow);
        QPainterPath triangle;
        triangle.moveTo(16, 2.5);
        triangle.lineTo(29.5, 28.5);
        triangle.lineTo(2.5, 28.5);
        triangle.closeSubpath();
        p.drawPath(triangle);
        p.setPen(Pen(kInk, 3));
        p.drawLine(QPointF(16, 11), QPointF(16, 19.5));
        p.drawPoint(QPointF(16, 24.5));
        break;
    }
    case Art::ZeroPoint:
        p.setPen(Pen(QColor(255, 0, 0), 1.5));
        p.drawLine(QPointF(1, 1), QPointF(7, 7));
        p.drawLine(QPointF(1, 7), QPointF(7, 1));
        break;
    case Art::StbOk:
        p.setPen(QPen(QColor(30, 150, 60), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    case Art::StbNo:
        p.setPen(QPen(QColor(200, 60, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Art::Opora:
        // The circle's top touches the girder axis at y = 0.
        p.setPen(Pen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 3.2), 2.6, 2.6);
        p.drawLine(QPointF(8, 5.8), QPointF(8, 14));
        p.setPen(Pen(kInk, 1.5));
        p.drawLine(QPointF(1.5, 14.2), QPointF(14.5, 14.2));
        p.setPen(Pen(kInk, 1));
        Hatch(p, QPointF(4.5, 15), QPointF(3.5, 0), 4, QPointF(-3, 3.8));
        break;
    case Art::Sharnir:
        p.setPen(Pen(kInk, 1.3));
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(8, 8), 5, 5);
        break;
    case Art::OporaHard:
    case Art::OporaSharnir:
    case Art::OporaNone: {
        // The girder's end with its fixing: a wall, a pin on a triangle, or nothing.
        const QColor steel(70, 90, 120);
        const QPen beam(steel, 2.4, Qt::SolidLine, Qt::FlatCap);
        const QPen thin(steel, 1.0);
        if (art == Art::OporaHard) {
            p.setPen(beam);
            p.drawLine(QPointF(5, 8), QPointF(16, 8));
            p.setPen(QPen(steel, 1.6));
            p.drawLine(QPointF(4.5, 1), QPointF(4.5, 15));
            p.setPen(thin);
            // The strokes start at y 2, 5, 8, 11 and 14, each running 3 left and 3 down, outside
            // the wall line at x 4.5.
            for (int y = 2; y <= 14; y += 3)
                p.drawLine(QPointF(4, y), QPointF(1, y + 3));
        } else if (art == Art::OporaSharnir) {
            p.setPen(beam);
            p.drawLine(QPointF(6, 5), QPointF(16, 5));
            p.setPen(thin);
            p.setBrush(QColor(230, 235, 245));
            QPainterPath triangle;
            triangle.moveTo(7, 5);
            triangle.lineTo(3, 12);
            triangle.lineTo(11, 12);
            triangle.closeSubpath();
            p.drawPath(triangle);
            p.drawLine(QPointF(1, 14), QPointF(13, 14));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(7, 5), 1.6, 1.6);
        } else {
            p.setPen(beam);
            p.drawLine(QPointF(5, 8), QPointF(16, 8));
            p.setPen(QPen(steel, 1.0, Qt::DotLine));
            p.drawLine(QPointF(4.5, 3), QPointF(4.5, 13));
        }
        break;
    }
    }
}

// A four-way arrow for panning, black with a white rim so that it shows on any ground.
void PaintPan(QPainter& p)
{
    QPainterPath path;
    const auto arm = [&path](double angle) {
        QTransform t;
        t.translate(16, 16);
        t.rotate(angle);
        QPainterPath one;
        one.moveTo(-2, -2);
        one.lineTo(-2, -9);
        one.lineTo(-5, -9);
        one.lineTo(0, -15);
        one.lineTo(5, -9);
        one.lineTo(2, -9);
        one.lineTo(2, -2);
        one.closeSubpath();
        // Every arm is the same shape rotated about (16, 16). Uniting merges them into one
        // outline, so the rim runs around the whole cross and not across the joins.
        path = path.united(t.map(one));
    };
    for (const double angle : {0.0, 90.0, 180.0, 270.0})
        arm(angle);
    QPainterPath centre;
    centre.addRect(QRectF(14, 14, 4, 4));
    path = path.united(centre);
    // The path is drawn twice: first with black fill and a white pen 2 wide, then with a black pen
    // 0.8 wide over the same outline. This leaves a white band outside the black edge.
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kInk);
    p.drawPath(path);
    p.setPen(QPen(kInk, 0.8));
    p.drawPath(path);
}

template <class Paint>
QImage Render(QSize size, int scale, Paint paint)
{
    // The image has size times scale pixels. The pixel ratio set below makes the painter work in
    // logical units, so the same paint code fills both the 1x and the 2x image.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return image;
}

} // namespace

QSize ArtSize(Art art)
{
    switch (art) {
    case Art::ZeroPoint:
        return {8, 8};
    case Art::StbOk:
    case Art::StbNo:
    case Art::Sharnir:
    case Art::OporaHard:
    case Art::OporaSharnir:
    case Art::OporaNone:
        return {16, 16};
    case Art::Opora:
        // Opora is taller than 16 because its hatch reaches below y 18.
        return {16, 20};
    default:
        return {32, 32};
    }
}

QImage RenderArt(Art art, int scale)
{
    return Render(ArtSize(art), scale, [art](QPainter& p) { PaintArt(p, art); });
}

Artwork LoadGraphics()
{
    Artwork artwork;
    // Each index from 0 to kArtCount - 1 is cast to Art and rendered at scales 1 and 2; slot 0
    // holds the 1x image and slot 1 the 2x.
    for (int i = 0; i < kArtCount; ++i)
        for (const int scale : {1, 2})
            artwork.images_[static_cast<std::size_t>(i)][static_cast<std::size_t>(scale - 1)] =
                RenderArt(static_cast<Art>(i), scale);
    for (const int scale : {1, 2})
        artwork.pan_[static_cast<std::size_t>(scale - 1)] = Render({32, 32}, scale, PaintPan);
    return artwork;
}

const QImage& Artwork::Image(Art art, int scale) const
{
    // at() throws std::out_of_range for an Art outside the table. Any scale above 1 selects the 2x
    // image; any other selects the 1x.
    return images_.at(static_cast<std::size_t>(art)).at(scale > 1 ? 1 : 0);
}

void Artwork::Draw(QPainter& painter, Art art, QPoint topLeft) const
{
    const QTransform& t = painter.worldTransform();
    // The magnification is the device pixel ratio times the larger absolute axis scale of the
    // transform, so a mirrored painter counts too. Example: a ratio of 1 and a zoom of 1.5 give
    // 1.5, above 1.01, so the 2x image is drawn; a plain scale of 1 keeps the 1x image.
    const qreal scale = painter.device()->devicePixelRatioF() * std::max(std::abs(t.m11()), std::abs(t.m22()));
    painter.drawImage(topLeft, Image(art, scale > 1.01 ? 2 : 1));
}

QIcon Artwork::Icon(Art art) const
{
    QIcon icon;
    // The icon gets a pixmap for each scale.
    icon.addPixmap(QPixmap::fromImage(Image(art, 1)));
    icon.addPixmap(QPixmap::fromImage(Image(art, 2)));
    return icon;
}

QCursor Artwork::PanCursor() const
{
    // The cursor uses the 2x pan image, with its hotspot at (16, 16), where the four arms meet.
    return QCursor(QPixmap::fromImage(pan_[1]), 16, 16);
}

} // namespace kolvar::graphics
