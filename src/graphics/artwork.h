#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <array>

class QPainter;

namespace kolvar::graphics {

// The pictures of the scheme and the status bar. The first eleven are the scheme symbols
// (32 × 32), in the order of their symbol numbers 0 … 10.
enum class Art {
    OporaLeftRight, // 0: pinned support triangle, end fixing Hinged
    HardLeft,       // 1: clamped wall, hatch to the left
    HardRight,      // 2: clamped wall, hatch to the right
    FUp,            // 3: hollow arrow up, point force
    FDown,          // 4: hollow arrow down
    MCcw,           // 5: blue curved arrow, counter-clockwise, point moment
    MCw,            // 6: blue curved arrow, clockwise
    RUp,            // 7: red arrow up, shear reaction
    RDown,          // 8: red arrow down
    MrCcw,          // 9: red arc arrow, counter-clockwise, moment reaction at an end
    MrCw,           // 10: red arc arrow, clockwise
    Tip,            // 32 × 32: the failed-section mark, a yellow warning triangle
    ZeroPoint,      // 8 × 8: characteristic point of a diagram, a small red cross
    StbOk,          // 16 × 16: status bar, the section passes
    StbNo,          // 16 × 16: status bar, it does not
    Opora,          // 16 × 20: intermediate support, a circle on a post over hatched ground
    Sharnir,        // 16 × 16: intermediate hinge, a yellow circle
    OporaHard,      // 16 × 16: fixing list item "clamped"
    OporaSharnir,   // 16 × 16: fixing list item "hinged"
    OporaNone,      // 16 × 16: fixing list item "free"
};
inline constexpr int kArtCount = 20;
inline constexpr int kSchemeSymbolCount = 11;

// Scheme symbol number 0 … 10.
inline Art SchemeSymbol(int index) { return static_cast<Art>(index); }

// Size of a picture in logical pixels.
QSize ArtSize(Art art);

// The artwork, drawn in code once at start-up at one and two image pixels per logical pixel,
// so that it stays crisp on screens with a device pixel ratio of 2. Copies share the images.
class Artwork {
public:
    // Draws the picture with its top-left corner at `topLeft`, not stretched; the variant
    // follows the painter's device pixel ratio and scale.
    void Draw(QPainter& painter, Art art, QPoint topLeft) const;
    // The picture at `scale` (1 or 2) image pixels per logical pixel.
    const QImage& Image(Art art, int scale = 1) const;
    // Both variants, for buttons and lists. Needs the application object.
    QIcon Icon(Art art) const;
    // The panning cursor (a four-way arrow, hot spot in its middle). Needs the application.
    QCursor PanCursor() const;

private:
    friend Artwork LoadGraphics();
    std::array<std::array<QImage, 2>, kArtCount> images_;
    std::array<QImage, 2> pan_;
};

// One picture at `scale` image pixels per logical pixel, transparent around it.
QImage RenderArt(Art art, int scale);

// Draws every picture once; the main window calls it at start-up, an export may call it too.
Artwork LoadGraphics();

} // namespace kolvar::graphics
