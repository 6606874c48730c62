#pragma once

#include "session/session.h"
#include "graphics/artwork.h"
#include "state/messages.h"

#include <QObject>
#include <QPoint>

#include <map>
#include <string>

class QLabel;
class QMouseEvent;
class QScrollArea;
class QWidget;

namespace kolvar::ui {

class PaintBox;
class ResultViews;
class TImageM;

// The mouse on the scheme and diagram views: the cursor line while the left button is held,
// panning with the middle button, the value hint in hint mode; and dragging (or moving with
// the arrow keys) the pictures of supports, hinges, forces and moments, each drop one
// MoveElement change through the change point.
class PointerHandlers final : public QObject {
public:
    PointerHandlers(QWidget& window, session::Session& session, state::Messages& messages, ResultViews& views,
                    const graphics::Artwork& artwork);

    // A view gets the five handlers; scrollBox is the scroll box it lies in, or none (the
    // views of the all-diagrams window).
    void AttachView(PaintBox& box, QScrollArea* scrollBox);
    // The picture controls over the scheme view get theirs (again after every sync).
    void AttachPictures();

    // Hint mode: btHintShow is down.
    bool HintMode() const;
    QLabel& ValueHint() const { return *valueHint_; }

    int CursorMm = 0;  // girder coordinate of the cursor line
    int DownX = 0;     // pointer column at the last middle press or picture press
    int DownY = 0;     // pointer row at the last middle press
    std::string ValueHintText;

    void pbMouseDown(PaintBox& sender, const QMouseEvent& event);
    void pbMouseMove(PaintBox& sender, const QMouseEvent& event);
    void pbMouseUp(PaintBox& sender, const QMouseEvent& event);
    void pbMouseEnter();
    void pbMouseLeave(QWidget& sender);

    void PicMouseDown(TImageM& picture, const QMouseEvent& event);
    void PicMouseMove(TImageM& picture, const QMouseEvent& event);
    void PicMouseUp(TImageM& picture);
    void PicMouseEnter(TImageM& picture);
    void PicMouseLeave(TImageM& picture);
    // An arrow key on a selected picture: one step of StepZShow; true when it was one.
    bool PicKeyDown(TImageM& picture, int key);
    // Moves the picture's element to x mm: one change, refusals written to the console.
    void MoveElement(TImageM& picture, int x);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the cursor line in the view (and in the scheme view) at CursorMm, or takes it away.
    void XORLine(PaintBox& view, bool shown);
    void ShowLines(PaintBox& sender, bool shown);
    void ShowValueHint(const QPoint& globalPointer);
    bool InScrollBox(const PaintBox& box) const;

    QWidget& window_;
    session::Session& session_;
    state::Messages& messages_;
    ResultViews& views_;
    const graphics::Artwork& artwork_;
    QLabel* valueHint_ = nullptr;
    std::map<const PaintBox*, QScrollArea*> scrollBoxes_;
    bool leftPressed_ = false;
};

} // namespace kolvar::ui
