#include "ui/user_element_form.h"

#include "session/task_changes.h"
#include "editing/parameters.h"
#include "ui/calculator_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolvar::ui {

namespace {

// A rolled I-section with its x axis and the web thickness t, drawn rather than loaded so
// it stays sharp.
QPixmap SectionPicture()
{
    constexpr int kWidth = 130, kHeight = 170;
    QPixmap picture(kWidth, kHeight);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF top(25, 15, 80, 12), bottom(25, 143, 80, 12), web(60, 27, 10, 116);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(190, 190, 190));
    QPainterPath outline;
    outline.addRect(top);
    outline.addRect(bottom);
    outline.addRect(web);
    p.drawPath(outline.simplified());
    p.setPen(QPen(Qt::darkBlue, 1, Qt::DashDotLine));
    p.drawLine(QPointF(10, 85), QPointF(120, 85));
    p.setPen(Qt::darkBlue);
    p.drawText(QPointF(112, 80), "x");
    p.drawText(QPointF(6, 80), "x");
    // The web thickness between two arrows pointing at its faces.
    p.setPen(QPen(Qt::darkRed, 1));
    p.setBrush(Qt::darkRed);
    p.drawLine(QPointF(42, 115), QPointF(60, 115));
    p.drawLine(QPointF(70, 115), QPointF(88, 115));
    p.drawPolygon(QPolygonF({QPointF(60, 115), QPointF(54, 112), QPointF(54, 118)}));
    p.drawPolygon(QPolygonF({QPointF(70, 115), QPointF(76, 112), QPointF(76, 118)}));
    p.drawText(QPointF(91, 119), "t");
    return picture;
}

struct SectionField {
    const char* name;
    const char* label;
};
constexpr SectionField kFields[] = {{"calccmbQ", "Масса 1 погонного метра, кг"},
                                {"calccmbTst", "Толщина стенки t, мм"},
                                {"calccmbJx", "Момент инерции Jx, см4"},
                                {"calccmbWx", "Момент сопротивления Wx, см3"},
                                {"calccmbSx", "Статический момент полусечения Sx, см3"}};
// In the catalog's column order.
constexpr SectionField kGeometryFields[] = {{"calccmbH", "Высота h, мм"},
                                            {"calccmbB", "Ширина полки b, мм"},
                                            {"calccmbTf", "Толщина полки tf, мм"},
                                            {"calccmbR", "Радиус сопряжения R, мм"},
                                            {"calccmbA", "Площадь A, см2"},
                                            {"calccmbIy", "Момент инерции Iy, см4"},
                                            {"calccmbWy", "Момент сопротивления Wy, см3"},
                                            {"calccmbIry", "Радиус инерции iy, см"},
                                            {"calccmbIrx", "Радиус инерции ix, см"},
                                            {"calccmbIt", "Момент инерции при кручении It, см4"},
                                            {"calccmbIw", "Секториальный момент инерции Iw, см6"}};
static_assert(std::size(kGeometryFields) == model::kGeometryColumnCount);

} // namespace

TUserElementForm::TUserElementForm(PageContext context, std::filesystem::path helpFolder, QWidget* parent)
    : ParameterDialog(std::move(context), std::move(helpFolder), "html\\choice_sortament", "&Помощь", parent),
      btClear_(new QPushButton("О&чистить", this))
{
    setObjectName("UserElementForm");
    setWindowTitle("Характеристики произвольного сечения");
    btClear_->setObjectName("btClear");
    btClear_->setToolTip("Очистить поля ввода");
    btClear_->setStatusTip("Очистить поля ввода");
    btClear_->setAutoDefault(false);
    connect(btClear_, &QPushButton::clicked, this, &TUserElementForm::Clear);

    auto* picture = new QLabel(this);
    picture->setObjectName("imgDvutavr");
    picture->setPixmap(SectionPicture());
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout;
    for (int row = 0; row < static_cast<int>(fields_.size()); ++row) {
        const SectionField& f = kFields[row];
        TCalculatorCombo* field = AddField(f.name, f.label);
        auto* label = new QLabel(f.label, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(field);
        field->setText("0");
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        fields_[static_cast<std::size_t>(row)] = field;
    }
    grid->setRowStretch(static_cast<int>(fields_.size()), 1);

    // The optional numbers: Ry by the flange needs tf, the other checks the rest.
    auto* geometryGrid = new QGridLayout;
    auto* geometryTitle = new QLabel("Дополнительно (пустое поле - нет данных):", this);
    geometryTitle->setObjectName("lbGeometry");
    geometryGrid->addWidget(geometryTitle, 0, 0, 1, 2);
    for (int row = 0; row < static_cast<int>(geometryFields_.size()); ++row) {
        const SectionField& f = kGeometryFields[row];
        TCalculatorCombo* field = AddField(f.name, f.label);
        auto* label = new QLabel(f.label, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(field);
        geometryGrid->addWidget(label, row + 1, 0);
        geometryGrid->addWidget(field, row + 1, 1);
        geometryFields_[static_cast<std::size_t>(row)] = field;
    }
    auto* fieldsColumn = new QVBoxLayout;
    fieldsColumn->addLayout(grid);
    fieldsColumn->addSpacing(8);
    fieldsColumn->addLayout(geometryGrid);
    auto* body = new QHBoxLayout;
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addLayout(fieldsColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(ButtonRow(btClear_));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TUserElementForm::Clear()
{
    for (TCalculatorCombo* field : fields_)
        field->setText("0");
    for (TCalculatorCombo* field : geometryFields_)
        field->clear();
    fields_[0]->setFocus(Qt::OtherFocusReason);
}

bool TUserElementForm::CheckValues()
{
    editing::UserSectionInput input{fields_[0]->TakeValue(), fields_[1]->TakeValue(), fields_[2]->TakeValue(),
                                    fields_[3]->TakeValue(), fields_[4]->TakeValue()};
    for (std::size_t i = 0; i < geometryFields_.size(); ++i)
        if (!geometryFields_[i]->text().trimmed().isEmpty())
            input.Geometry[i] = geometryFields_[i]->TakeValue();
    const editing::Checked<model::TS> checked = editing::MakeUserSection(input);
    if (!checked.Value) {
        Context().Messages.ConSError(checked.Error);
        return false;
    }
    value_ = *checked.Value;
    return true;
}

bool btUserElementClick(PageContext& context, QWidget* parent, const ModalRun& run)
{
    TUserElementForm& form = DialogOf<TUserElementForm>(context, parent);
    if (run(form) != QDialog::Accepted)
        return false;
    const model::TS section = form.Value();
    (void)session::ApplyChange(context.Session,
                              {session::ChangeKind::UserSection,
                               [&section](session::TaskState& state) {
                                   state.Document.Section = section;
                                   return std::string();
                               }},
                              context.Messages);
    return true;
}

} // namespace kolvar::ui
