#include "ui/scheme_pictures.h"

#include "model/number_text.h"
#include "model/units.h"

#include <QPainter>

#include <vector>

namespace kolvar::ui {

namespace {

// A control that has lost its item keeps its parent until it is deleted (taking it out of
// the window at once costs a walk through the window's whole focus chain, for each one:
// seconds when a task with thousands of loads goes); renamed, it no longer counts.
const QString kLivePicture = QStringLiteral("TImageM");
const QString kDroppedPicture = QStringLiteral("TImageM-dropped");
const QString kDrawnPictures = QStringLiteral("DrawnSchemePictures");

QList<TImageM*> LivePictures(const QWidget& host)
{
    return host.findChildren<TImageM*>(kLivePicture, Qt::FindDirectChildrenOnly);
}

struct Element {
    TImg Img;
    int Coord;
    long double Value;
    int ListIndex;
};

// An unreadable text leaves its element out; the analysis reports such rows itself.
std::vector<Element> ElementsOf(const model::TaskDocument& doc)
{
    std::vector<Element> elements;
    const auto coordinate = [&doc](const std::string& text) {
        return model::CurrToMM(model::TextToFixed(text), doc.Units);
    };
    for (const auto& [list, img] : {std::pair{&doc.Supports, TImg::iOpora}, std::pair{&doc.Hinges, TImg::iSharnir}})
        for (std::size_t i = 0; i < list->Items().size(); ++i)
            try {
                elements.push_back({img, coordinate(list->Items()[i]), 0, static_cast<int>(i)});
            } catch (const std::exception&) {
            }
    for (std::size_t i = 0; i < doc.LoadRows.size(); ++i) {
        const model::LoadRow& row = doc.LoadRows[i];
        if (row.ImageIndex > 1 || row.SubItems.empty())
            continue;
        try {
            const long double value = model::TextToReal(row.Caption);
            const bool force = row.ImageIndex == 0;
            elements.push_back({force ? TImg::iForce : TImg::iMoment, coordinate(row.SubItems[0]),
                                force ? model::ForceToKN(value, doc.Units) : model::MomentToKNm(value, doc.Units),
                                static_cast<int>(i)});
        } catch (const std::exception&) {
        }
    }
    return elements;
}

} // namespace

TImageM::TImageM(QWidget* parent) : QWidget(parent)
{
    setObjectName(kLivePicture);
    setFixedSize(32, 32);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus); // a clicked element takes the arrow keys
    setMouseTracking(true);
    hide();
}

void PaintSchemePicture(QPainter& painter, const graphics::Artwork& artwork, graphics::Art picture, QPoint topLeft,
                        bool framed)
{
    artwork.Draw(painter, picture, topLeft);
    if (framed) {
        // Around the bitmap: columns 1 … width − 2, rows 0 … height − 1.
        const QSize size = graphics::ArtSize(picture);
        painter.setPen(QColor(0, 128, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(topLeft + QPoint(1, 0), QSize(size.width() - 3, size.height() - 1)));
    }
}

void TImageM::paintEvent(QPaintEvent*)
{
    if (!Artwork || !Picture)
        return;
    QPainter painter(this);
    // The frame follows the pointer, not the focus: a control that keeps the focus after a
    // drop (for the arrow keys) or shows another element after a change is not framed.
    PaintSchemePicture(painter, *Artwork, *Picture, {0, 0}, Highlighted || isMoved);
}

void DrawnPicture::MoveTo(QPoint topLeft)
{
    host_->update(Rect());
    Place = topLeft;
    host_->update(Rect());
}

void DrawnPicture::Repaint() { host_->update(Rect()); }

DrawnSchemePictures::DrawnSchemePictures(QWidget& host) : QObject(&host)
{
    setObjectName(kDrawnPictures);
}

std::optional<std::size_t> DrawnSchemePictures::At(QPoint point) const
{
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].isMoved && Items[i].Visible && Items[i].Rect().contains(point))
            return i;
    for (std::size_t i = Items.size(); i-- > 0;)
        if (Items[i].Visible && Items[i].Rect().contains(point))
            return i;
    return std::nullopt;
}

void DrawnSchemePictures::Paint(QPainter& painter, const QRect& area) const
{
    if (!Artwork)
        return;
    const auto paint = [&](const DrawnPicture& item) {
        if (item.Visible && item.Picture && item.Rect().intersects(area))
            PaintSchemePicture(painter, *Artwork, *item.Picture, item.Place, item.Highlighted || item.isMoved);
    };
    for (const DrawnPicture& item : Items)
        if (!item.isMoved)
            paint(item);
    for (const DrawnPicture& item : Items)
        if (item.isMoved)
            paint(item);
}

std::vector<TImageM*> SchemePictures(const QWidget& host)
{
    const QList<TImageM*> found = LivePictures(host);
    return {found.begin(), found.end()};
}

DrawnSchemePictures* DrawnPictures(const QWidget& host)
{
    auto* drawn = host.findChild<DrawnSchemePictures*>(kDrawnPictures, Qt::FindDirectChildrenOnly);
    return drawn && !drawn->Items.empty() ? drawn : nullptr;
}

namespace {

// Gives `picture` the element (a control or drawn item keeps its place in the list).
void TakeSchemeElement(SchemeElement& picture, const Element& element, int FSgn)
{
    if (picture.Img != element.Img || picture.Coord != element.Coord)
        picture.Highlighted = false; // the pointer was over the element it showed before
    picture.Img = element.Img;
    picture.Coord = element.Coord;
    picture.Value = element.Value;
    picture.ListIndex = element.ListIndex;
    picture.Picture = graphics::SetLoadPicture(picture.Img, picture.Value, FSgn);
}

void DropPictureControls(QList<TImageM*>& pictures, qsizetype from)
{
    for (qsizetype i = from; i < pictures.size(); ++i) {
        pictures[i]->hide();
        pictures[i]->setObjectName(kDroppedPicture);
        pictures[i]->deleteLater();
    }
}

} // namespace

void SyncSchemePictures(QWidget& host, const model::TaskDocument& document, const graphics::Artwork* artwork)
{
    const std::vector<Element> elements = ElementsOf(document);
    QList<TImageM*> pictures = LivePictures(host);
    auto* drawn = host.findChild<DrawnSchemePictures*>(kDrawnPictures, Qt::FindDirectChildrenOnly);
    if (elements.size() >= kDrawnPicturesFrom) {
        DropPictureControls(pictures, 0);
        if (!drawn)
            drawn = new DrawnSchemePictures(host);
        if (artwork)
            drawn->Artwork = artwork;
        if (drawn->Items.size() > elements.size())
            drawn->Items.erase(drawn->Items.begin() + static_cast<std::ptrdiff_t>(elements.size()), drawn->Items.end());
        while (drawn->Items.size() < elements.size())
            drawn->Items.emplace_back(host); // hidden until the scheme's drawing places it
        for (std::size_t i = 0; i < elements.size(); ++i)
            TakeSchemeElement(drawn->Items[i], elements[i], document.FSgn);
        host.update();
        return;
    }
    if (drawn)
        drawn->Items.clear();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        TImageM* picture = i < static_cast<std::size_t>(pictures.size()) ? pictures[static_cast<qsizetype>(i)]
                                                                       : new TImageM(&host);
        TakeSchemeElement(*picture, elements[i], document.FSgn);
        if (artwork)
            picture->Artwork = artwork;
        picture->update();
    }
    DropPictureControls(pictures, static_cast<qsizetype>(elements.size()));
}

} // namespace kolvar::ui
