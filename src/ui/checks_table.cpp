/*
 * Shows a design's checks as a read-only five-column table of name, demand, capacity, ratio and
 * position, one row per check. Each row is coloured by the utilisation level that LevelOf derives
 * from its check, and the governing check's row is bold. Show refreshes the titles first and
 * rebuilds every item on each call. Row heights are recomputed after each fill and after each
 * resize, so wrapped names fit.
 */
#include "ui/checks_table.h"

#include "model/format.h"
#include "model/texts.h"
#include "ui/look.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

namespace kolvar::ui {

namespace {

using model::Format;
using model::Txt;

constexpr int kChecksColumns = 5;

// The number alone: the column title carries the unit of a stress.
std::string NumberText(const design::Check& check, long double value)
{
    // Relative values take their text from design::CheckValueText; all others are written with one
    // decimal.
    if (check.Unit == design::CheckUnit::Relative)
        return design::CheckValueText(check, value);
    return Format("%1.1f", {value});
}

} // namespace

UtilisationLevel LevelOf(const design::Check& check)
{
    // A check that does not pass is Failing whatever its status; only an evaluated check can be
    // NearLimit, through a ratio above kNearLimit.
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
    // An empty string when the result has no governing check.
    return governing ? Q(Format(Txt(65812), {governing->Ratio(), Txt(governing->Title)})) : QString();
}

ChecksTable::ChecksTable(QWidget* parent) : QTableWidget(parent)
{
    setObjectName("sgChecks");
    setColumnCount(kChecksColumns);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Without focus or selection the table only displays.
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    // The numbers keep their width on a narrow page; the names wrap into what is left.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 0 is switched to stretch after every column was set to fit its contents, so the name
    // column takes the width left over.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The titles exist before the first Show.
    SetTitles(model::DisplayUnits{});
}

void ChecksTable::SetTitles(const model::DisplayUnits& units)
{
    // Stresses in MPa; a deflection shows as 1/n of its span.
    const QString stress = ",\n" + Q(Txt(65134)).trimmed();
    // The title of the position column carries the length unit its values are shown in.
    setHorizontalHeaderLabels({Q(Txt(65809)), Q(Txt(65810)) + stress, Q(Txt(65811)) + stress,
                               "η", "x,\n" + Q(units.LengthUnit.Name)});
}

void ChecksTable::Show(const design::DesignResult& design, const model::DisplayUnits& units)
{
    SetTitles(units); // the language or the unit may have changed
    // The row count is set first so that setItem can fill every row; each call replaces all items.
    setRowCount(static_cast<int>(design.Checks.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const design::Check& check = design.Checks[static_cast<std::size_t>(row)];
        const bool evaluated = check.Status == design::CheckStatus::Evaluated;
        const QString noValue = "-";
        // An unevaluated check shows "-" in every number column; a missing X shows "-" even for an
        // evaluated check.
        const QString cells[kChecksColumns] = {
            Q(Txt(check.Title)),
            evaluated ? Q(NumberText(check, check.Demand)) : noValue,
            evaluated ? Q(NumberText(check, check.Capacity)) : noValue,
            evaluated ? Q(Format("%1.2f", {check.Ratio()})) : noValue,
            evaluated && check.X ? Q(model::MMToStr(*check.X, units)) : noValue,
        };
        const QColor background = LevelColor(LevelOf(check));
        for (int column = 0; column < kChecksColumns; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setBackground(background);
            item->setForeground(QColor(Qt::black));
            // Numbers align right, and the name stays left.
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A check that was not evaluated says why in its tooltip.
            item->setToolTip(Q(Txt(check.Title) + " (" + Txt(65789) + check.Clause + ")" +
                               (evaluated ? "" : ": " + check.Reason)));
            setItem(row, column, item);
        }
        // Governing is an index into Checks, and the whole row at that index is made bold.
        if (design.Governing && static_cast<std::size_t>(row) == *design.Governing) {
            QFont bold = font();
            bold.setBold(true);
            for (int column = 0; column < kChecksColumns; ++column)
                item(row, column)->setFont(bold);
        }
    }
    // Row heights are set only once every wrapped name is in place.
    resizeRowsToContents();
}

void ChecksTable::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // A wrapped name may take another line at the new width, once the columns have settled.
    QTimer::singleShot(0, this, [this] { resizeRowsToContents(); });
}

} // namespace kolvar::ui
