#pragma once

#include "session/session.h"
#include "graphics/artwork.h"
#include "state/messages.h"

#include <QObject>
#include <QPoint>

#include <cstddef>
#include <map>
#include <optional>
#include <string>

class QLabel;
class QMouseEvent;
class QScrollArea;
class QWidget;

namespace kolvar::ui {

class DrawnSchemePictures;
class PaintBox;
class ResultViews;
class SchemeElement;

// The mouse on the scheme and diagram views: the cursor line while the left button is held,
// panning with the middle button, the value hint in hint mode; and dragging (or moving with
// the arrow keys) the pictures of supports, hinges, forces and moments, each drop one
// MoveElement change through the change point. The pictures are controls of their own, or
// (a large task) items drawn by the scheme view, which it finds under the pointer by their
// place and handles as the controls would be: hover frame, drag with its hint, arrow keys.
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

    // `local` is the pointer relative to the picture's top left corner; `surface` is the
    // widget under the pointer (the control, or the scheme view of a drawn picture).
    void PicMouseDown(SchemeElement& picture, Qt::MouseButton button, QPoint local);
    void PicMouseMove(SchemeElement& picture, Qt::MouseButtons buttons, QPoint local, QPoint globalPointer);
    void PicMouseUp(SchemeElement& picture, QWidget& surface);
    void PicMouseEnter(SchemeElement& picture);
    void PicMouseLeave(SchemeElement& picture, QWidget& surface);
    // An arrow key on a selected picture: one step of StepZShow; true when it was one.
    bool PicKeyDown(SchemeElement& picture, int key);
    // Moves the picture's element to x mm: one change, refusals written to the console.
    void MoveElement(SchemeElement& picture, int x);

    // The drawn picture the arrow keys move (the last one pressed), if any.
    std::optional<std::size_t> SelectedDrawnPicture() const { return drawnSelected_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the cursor line in the view (and in the scheme view) at CursorMm, or takes it away.
    void XORLine(PaintBox& view, bool shown);
    void ShowLines(PaintBox& sender, bool shown);
    void ShowValueHint(const QPoint& globalPointer);
    bool InScrollBox(const PaintBox& box) const;
    // An event of the scheme view while its pictures are drawn: the part the pictures take
    // (true: handled, the view does nothing more with it).
    bool DrawnPictureEvent(PaintBox& scheme, DrawnSchemePictures& drawn, QEvent& event);
    void HoverDrawn(DrawnSchemePictures& drawn, std::optional<std::size_t> index, PaintBox& scheme);

    QWidget& window_;
    session::Session& session_;
    state::Messages& messages_;
    ResultViews& views_;
    const graphics::Artwork& artwork_;
    QLabel* valueHint_ = nullptr;
    std::map<const PaintBox*, QScrollArea*> scrollBoxes_;
    bool leftPressed_ = false;
    // Drawn pictures: the one under the pointer, the one that took the press (it gets the
    // moves and the release, as a pressed control would) and the one the arrow keys move.
    std::optional<std::size_t> drawnHover_;
    std::optional<std::size_t> drawnPressed_;
    bool schemePressed_ = false; // a press on the scheme view beside the drawn pictures
    std::optional<std::size_t> drawnSelected_;
};

} // namespace kolvar::ui
