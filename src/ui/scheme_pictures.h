#pragma once

#include "graphics/artwork.h"
#include "graphics/scheme_drawing.h"
#include "model/task_document.h"

#include <QObject>
#include <QRect>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

namespace kolvar::ui {

using graphics::TImg;

// From this many supports, hinges, point forces and moments on, the scheme view draws their
// pictures in its own paint and finds the one under the pointer by its place: as thousands of
// sibling controls they held the window's thread for about a second at every paint.
inline constexpr std::size_t kDrawnPicturesFrom = 500;

// The picture of one support, hinge, point force or point moment as the pointer handlers
// see it: a control of its own (TImageM) or an item the scheme view draws.
class SchemeElement {
public:
    virtual ~SchemeElement() = default;

    int Coord = 100;         // mm
    long double Value = 0;   // kN for a force, kN·m for a moment
    TImg Img = TImg::iNil;
    bool isMoved = false;    // while the user drags it
    int ListIndex = -1;      // its item in the supports or hinges, or its load row
    bool Highlighted = false; // the pointer is over it: a green frame
    // What it shows: "OPORA", "SHARNIR", or for a load the picture of SetLoadPicture.
    std::optional<graphics::Art> Picture;

    // Top left corner in the scheme view.
    virtual QPoint TopLeft() const = 0;
    virtual void MoveTo(QPoint topLeft) = 0;
    // Above the other pictures (while it is dragged).
    virtual void Raise() = 0;
    // Shown again (its frame or picture changed).
    virtual void Repaint() = 0;
};

// The picture control of one element over the scheme view. The view positions and shows it
// when it draws the scheme; until then it is hidden.
class TImageM final : public QWidget, public SchemeElement {
public:
    explicit TImageM(QWidget* parent);

    const graphics::Artwork* Artwork = nullptr;

    QPoint TopLeft() const override { return pos(); }
    void MoveTo(QPoint topLeft) override { move(topLeft); }
    void Raise() override { raise(); }
    void Repaint() override { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An element's picture the scheme view draws itself (a task of kDrawnPicturesFrom elements
// or more); it covers the same 32 × 32 square a control would.
class DrawnPicture final : public SchemeElement {
public:
    explicit DrawnPicture(QWidget& host) : host_(&host) {}

    QPoint Place;          // top left corner, set by the scheme's drawing
    bool Visible = false;  // drawn and found by the pointer

    QRect Rect() const { return {Place, QSize(32, 32)}; }
    QPoint TopLeft() const override { return Place; }
    void MoveTo(QPoint topLeft) override;
    void Raise() override {} // a dragged picture is drawn last anyway
    void Repaint() override;

private:
    QWidget* host_;
};

// The drawn pictures of a scheme view in list order; it lives as a child of the view.
class DrawnSchemePictures final : public QObject {
public:
    explicit DrawnSchemePictures(QWidget& host);

    std::vector<DrawnPicture> Items;
    const graphics::Artwork* Artwork = nullptr;

    // The index of the picture under `point` (the one drawn on top), or none.
    std::optional<std::size_t> At(QPoint point) const;
    // Draws the visible pictures that meet `area`, a dragged one last (on top).
    void Paint(QPainter& painter, const QRect& area) const;
};

// Draws one element's picture with its top left corner at `topLeft`; `framed` adds the green
// frame of a picture under the pointer or being dragged.
void PaintSchemePicture(QPainter& painter, const graphics::Artwork& artwork, graphics::Art picture, QPoint topLeft,
                        bool framed);

// Makes the pictures over `host` match the task: one per support, hinge, point force and
// point moment, in list order. Below kDrawnPicturesFrom elements each is a picture control
// that lives exactly as long as its item; from there on they are drawn items (and no control
// is left). Each gets its picture (a load's by the sign of its value × FSgn) drawn from
// `artwork`.
void SyncSchemePictures(QWidget& host, const model::TaskDocument& document,
                        const graphics::Artwork* artwork = nullptr);

// The picture controls over `host` in list order (none while the pictures are drawn).
std::vector<TImageM*> SchemePictures(const QWidget& host);

// The drawn pictures of `host`, or none while it has picture controls.
DrawnSchemePictures* DrawnPictures(const QWidget& host);

} // namespace kolvar::ui
