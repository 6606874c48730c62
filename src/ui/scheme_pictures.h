#pragma once

#include "graphics/artwork.h"
#include "graphics/scheme_drawing.h"
#include "model/task_document.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace kolvar::ui {

using graphics::TImg;

// The picture control of one support, hinge, point force or point moment over the scheme
// view. The view positions and shows it when it draws the scheme; until then it is hidden.
class TImageM final : public QWidget {
public:
    explicit TImageM(QWidget* parent);

    int Coord = 100;         // mm
    long double Value = 0;   // kN for a force, kN·m for a moment
    TImg Img = TImg::iNil;
    bool isMoved = false;    // while the user drags it
    int ListIndex = -1;      // its item in the supports or hinges, or its load row
    bool Highlighted = false; // the pointer is over it: a green frame
    // What it shows: "OPORA", "SHARNIR", or for a load the picture of SetLoadPicture.
    std::optional<graphics::Art> Picture;
    const graphics::Artwork* Artwork = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Makes the picture controls over `host` match the task: one per support, hinge, point
// force and point moment, in list order; a control lives exactly as long as its item. Each
// gets its picture (a load's by the sign of its value × FSgn) drawn from `artwork`.
void SyncSchemePictures(QWidget& host, const model::TaskDocument& document,
                        const graphics::Artwork* artwork = nullptr);

// The picture controls over `host` in list order.
std::vector<TImageM*> SchemePictures(const QWidget& host);

} // namespace kolvar::ui
