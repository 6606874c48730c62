#pragma once

#include "model/task_document.h"

#include <QWidget>

namespace kolvar::ui {

// The kind of a picture control on the scheme view.
enum class TImg { iOpora, iSharnir, iForce, iMoment, iNil };

// The picture control of one support, hinge, point force or point moment over the scheme
// view. The view positions and shows it when it draws the scheme; until then it is hidden.
class TImageM final : public QWidget {
public:
    explicit TImageM(QWidget* parent);

    int Coord = 100;         // mm
    long double Value = 0;   // kN for a force, kN·m for a moment
    TImg Img = TImg::iNil;
    bool isMoved = false;    // while the user drags it
};

// Makes the picture controls over `host` match the task: one per support, hinge, point
// force and point moment, in list order; a control lives exactly as long as its item.
void SyncSchemePictures(QWidget& host, const model::TaskDocument& document);

} // namespace kolvar::ui
