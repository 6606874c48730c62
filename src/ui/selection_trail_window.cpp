#include "ui/selection_trail_window.h"

#include "model/format.h"
#include "model/texts.h"
#include "ui/checks_table.h"
#include "ui/look.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace kolvar::ui {

namespace {

using model::Format;
using model::Txt;

// A cell that sorts by the number it shows, not by its text; a cell without a number
// ("-") sorts after every number.
class NumberItem final : public QTableWidgetItem {
public:
    NumberItem(const QString& text, std::optional<double> number) : QTableWidgetItem(text)
    {
        if (number)
            setData(Qt::UserRole, *number);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& other) const override
    {
        const QVariant mine = data(Qt::UserRole), theirs = other.data(Qt::UserRole);
        if (!mine.isValid() || !theirs.isValid())
            return mine.isValid() && !theirs.isValid();
        return mine.toDouble() < theirs.toDouble();
    }
};

// A long column title on two lines, broken at the blank nearest its middle, so that the
// narrow columns of numbers stay narrow.
QString TwoLineTitle(const QString& title)
{
    int best = -1;
    for (int i = 0; i < title.size(); ++i)
        if (title[i] == ' ' && (best < 0 || std::abs(i - title.size() / 2) < std::abs(best - title.size() / 2)))
            best = i;
    QString broken = title;
    if (best >= 0)
        broken[best] = '\n';
    return broken;
}

QColor CandidateColor(const design::TrailCandidate& c)
{
    if (c.Status != design::TrailStatus::Checked)
        return {225, 225, 225};
    const design::Check* governing = c.Design.GoverningCheck();
    if (!c.Passes() || !governing)
        return LevelColor(UtilisationLevel::Failing);
    return LevelColor(LevelOf(*governing));
}

} // namespace

SelectionTrailWindow::SelectionTrailWindow(const design::SelectionTrail& trail, QWidget* parent) : QDialog(parent)
{
    setObjectName("SelectionTrail");
    setWindowTitle(Q(Txt(65803)));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(Q(Format(Txt(65793), {trail.Catalog, Txt(trail.FileOrder ? 65795 : 65794)})));
    heading->setWordWrap(true);
    layout->addWidget(heading);
    const design::TrailCandidate* chosen = trail.ChosenCandidate();
    outcome_ = new QLabel(chosen ? Q(Format(Txt(65814), {chosen->Name})) : Q(Txt(64990)));
    outcome_->setWordWrap(true);
    QFont bold = outcome_->font();
    bold.setBold(true);
    outcome_->setFont(bold);
    layout->addWidget(outcome_);

    // The η columns are the checks of the first checked profile: every profile runs the same.
    std::vector<int> checkTitles;
    for (const design::TrailCandidate& c : trail.Candidates)
        if (c.Status == design::TrailStatus::Checked) {
            for (const design::Check& check : c.Design.Checks)
                checkTitles.push_back(check.Title);
            break;
        }
    QStringList titles = {Q(Txt(65804)), Q(Txt(65805))};
    for (const int title : checkTitles)
        titles << TwoLineTitle("η: " + Q(Txt(title)));
    titles << Q(Txt(65806)) << Q(Txt(65807));

    table_ = new QTableWidget(static_cast<int>(trail.Candidates.size()), static_cast<int>(titles.size()));
    table_->setObjectName("sgSelectionTrail");
    table_->setHorizontalHeaderLabels(titles);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(20);
    for (int row = 0; row < table_->rowCount(); ++row) {
        const design::TrailCandidate& c = trail.Candidates[static_cast<std::size_t>(row)];
        const bool checked = c.Status == design::TrailStatus::Checked;
        std::vector<QTableWidgetItem*> cells;
        cells.push_back(new NumberItem(Q(c.Name), std::nullopt));
        cells.back()->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        cells.push_back(new NumberItem(Q(Format("%1.2f", {c.Mass})), static_cast<double>(c.Mass)));
        for (std::size_t i = 0; i < checkTitles.size(); ++i) {
            const design::Check* check = checked && i < c.Design.Checks.size() ? &c.Design.Checks[i] : nullptr;
            if (check && check->Status == design::CheckStatus::Evaluated) {
                cells.push_back(new NumberItem(Q(design::TrailRatioText(*check)), static_cast<double>(check->Ratio())));
                // How φb came about (lef, α, ψ and its row, φ1) where the check has one.
                if (check->PhiB)
                    cells.back()->setToolTip(Q(check->Note));
            } else {
                cells.push_back(new NumberItem("-", std::nullopt));
            }
        }
        const design::Check* governing = checked ? c.Design.GoverningCheck() : nullptr;
        cells.push_back(new QTableWidgetItem(governing ? Q(Txt(governing->Title)) : QString("-")));
        std::string outcome = design::TrailOutcomeText(c);
        if (chosen == &c)
            outcome += " - " + Txt(65799);
        cells.push_back(new QTableWidgetItem(Q(outcome)));
        const QColor background = CandidateColor(c);
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            cells[static_cast<std::size_t>(column)]->setBackground(background);
            cells[static_cast<std::size_t>(column)]->setForeground(QColor(Qt::black));
            if (chosen == &c)
                cells[static_cast<std::size_t>(column)]->setFont(bold);
            table_->setItem(row, column, cells[static_cast<std::size_t>(column)]);
        }
    }
    table_->setSortingEnabled(true);
    table_->horizontalHeader()->setSortIndicatorShown(true);
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // as tried until asked
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);

    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(Q(Txt(65808)));
    copy->setObjectName("btCopyTrail");
    auto* close = new QPushButton("OK");
    close->setObjectName("btCloseTrail");
    close->setDefault(true);
    buttons->addWidget(copy);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* shortcut = new QShortcut(QKeySequence::Copy, this);
    connect(shortcut, &QShortcut::activated, this, [this] { CopyToClipboard(); });

    int width = 2 * table_->frameWidth() + 40;
    for (int column = 0; column < table_->columnCount(); ++column)
        width += table_->columnWidth(column);
    resize(std::min(width, 1400), std::min(180 + 20 * (table_->rowCount() + 1), 700));
}

QString SelectionTrailWindow::TableText() const
{
    QStringList lines;
    QStringList titles;
    for (int column = 0; column < table_->columnCount(); ++column)
        titles << table_->horizontalHeaderItem(column)->text().replace('\n', ' ');
    lines << titles.join('\t');
    for (int row = 0; row < table_->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table_->columnCount(); ++column)
            cells << table_->item(row, column)->text();
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

void SelectionTrailWindow::CopyToClipboard() const { QApplication::clipboard()->setText(TableText()); }

SelectionTrailWindow* ShowSelectionTrail(const design::SelectionTrail& trail, QWidget* parent)
{
    QWidget* owner = parent ? parent->window() : nullptr;
    if (owner)
        for (SelectionTrailWindow* old : owner->findChildren<SelectionTrailWindow*>(QString(), Qt::FindDirectChildrenOnly))
            old->close();
    auto* window = new SelectionTrailWindow(trail, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace kolvar::ui
