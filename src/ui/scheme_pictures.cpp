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

void TImageM::paintEvent(QPaintEvent*)
{
    if (!Artwork || !Picture)
        return;
    QPainter painter(this);
    Artwork->Draw(painter, *Picture, {0, 0});
    // The frame follows the pointer, not the focus: a control that keeps the focus after a
    // drop (for the arrow keys) or shows another element after a change is not framed.
    if (Highlighted || isMoved) {
        // Around the bitmap: columns 1 … width − 2, rows 0 … height − 1.
        const QSize size = graphics::ArtSize(*Picture);
        painter.setPen(QColor(0, 128, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(1, 0, size.width() - 3, size.height() - 1));
    }
}

std::vector<TImageM*> SchemePictures(const QWidget& host)
{
    const QList<TImageM*> found = LivePictures(host);
    return {found.begin(), found.end()};
}

void SyncSchemePictures(QWidget& host, const model::TaskDocument& document, const graphics::Artwork* artwork)
{
    const std::vector<Element> elements = ElementsOf(document);
    QList<TImageM*> pictures = LivePictures(host);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        TImageM* picture = i < static_cast<std::size_t>(pictures.size()) ? pictures[static_cast<qsizetype>(i)]
                                                                       : new TImageM(&host);
        if (picture->Img != elements[i].Img || picture->Coord != elements[i].Coord)
            picture->Highlighted = false; // the pointer was over the element it showed before
        picture->Img = elements[i].Img;
        picture->Coord = elements[i].Coord;
        picture->Value = elements[i].Value;
        picture->ListIndex = elements[i].ListIndex;
        picture->Picture = graphics::SetLoadPicture(picture->Img, picture->Value, document.FSgn);
        if (artwork)
            picture->Artwork = artwork;
        picture->update();
    }
    for (qsizetype i = static_cast<qsizetype>(elements.size()); i < pictures.size(); ++i) {
        pictures[i]->hide();
        pictures[i]->setObjectName(kDroppedPicture);
        pictures[i]->deleteLater();
    }
}

} // namespace kolvar::ui
