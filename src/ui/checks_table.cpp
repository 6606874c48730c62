#include "ui/checks_table.h"

#include "model/format.h"
#include "model/texts.h"
#include "ui/look.h"

#include <QHeaderView>
#include <QScrollBar>

namespace kolvar::ui {

namespace {

using model::Format;
using model::Txt;

constexpr int kChecksColumns = 5;

} // namespace

UtilisationLevel LevelOf(const design::Check& check)
{
    if (!check.Passes())
        return UtilisationLevel::Failing;
    if (check.Status == design::CheckStatus::Evaluated && check.Ratio() > kNearLimit)
        return UtilisationLevel::NearLimit;
    return UtilisationLevel::Passing;
}

QColor LevelColor(UtilisationLevel level)
{
    switch (level) {
    case UtilisationLevel::Failing:
        return {255, 200, 200};
    case UtilisationLevel::NearLimit:
        return {255, 235, 170};
    case UtilisationLevel::Passing:
        break;
    }
    return {210, 240, 210};
}

QString GoverningText(const design::DesignResult& design)
{
    const design::Check* governing = design.GoverningCheck();
    return governing ? Q(Format(Txt(65812), {governing->Ratio(), Txt(governing->Title)})) : QString();
}

ChecksTable::ChecksTable(QWidget* parent) : QTableWidget(parent)
{
    setObjectName("sgChecks");
    setColumnCount(kChecksColumns);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetTitles();
}

void ChecksTable::SetTitles()
{
    setHorizontalHeaderLabels({Q(Txt(65809)), Q(Txt(65810)), Q(Txt(65811)), "η", "x"});
}

void ChecksTable::Show(const design::DesignResult& design, const model::DisplayUnits& units)
{
    SetTitles(); // the language may have changed
    setRowCount(static_cast<int>(design.Checks.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const design::Check& check = design.Checks[static_cast<std::size_t>(row)];
        const bool evaluated = check.Status == design::CheckStatus::Evaluated;
        const QString noValue = "-";
        const QString cells[kChecksColumns] = {
            Q(Txt(check.Title)),
            evaluated ? Q(design::CheckValueText(check, check.Demand)) : noValue,
            evaluated ? Q(design::CheckValueText(check, check.Capacity)) : noValue,
            evaluated ? Q(Format("%1.2f", {check.Ratio()})) : noValue,
            evaluated && check.X ? Q(model::MMToStr(*check.X, units) + " " + units.LengthUnit.Name) : noValue,
        };
        const QColor background = LevelColor(LevelOf(check));
        for (int column = 0; column < kChecksColumns; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setBackground(background);
            item->setForeground(QColor(Qt::black));
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A check that was not evaluated says why in its tooltip.
            item->setToolTip(evaluated ? Q(Txt(65789) + check.Clause) : Q(check.Reason));
            setItem(row, column, item);
        }
        if (design.Governing && static_cast<std::size_t>(row) == *design.Governing) {
            QFont bold = font();
            bold.setBold(true);
            for (int column = 0; column < kChecksColumns; ++column)
                item(row, column)->setFont(bold);
        }
    }
    // Every row shows without scrolling.
    setFixedHeight(horizontalHeader()->sizeHint().height() + rowCount() * verticalHeader()->defaultSectionSize() +
                   2 * frameWidth() + horizontalScrollBar()->sizeHint().height());
}

} // namespace kolvar::ui
