#pragma once

#include "design/checks.h"
#include "model/units.h"

#include <QColor>
#include <QString>
#include <QTableWidget>

namespace kolvar::ui {

// How close a check is to its limit, for its colour.
enum class UtilisationLevel { Passing, NearLimit, Failing };
// Above this utilisation a passing check is near its limit.
inline constexpr long double kNearLimit = 0.9L;
UtilisationLevel LevelOf(const design::Check& check);
QColor LevelColor(UtilisationLevel level);

// "η = 0,93 (Прочность при изгибе)" of the governing check; empty when none was evaluated.
QString GoverningText(const design::DesignResult& design);

// The checks of the current section, one row each: name, demand, capacity, η and x, the row
// coloured by how close it is to its limit.
class ChecksTable final : public QTableWidget {
public:
    explicit ChecksTable(QWidget* parent = nullptr);

    void Show(const design::DesignResult& design, const model::DisplayUnits& units);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetTitles(const model::DisplayUnits& units);
};

} // namespace kolvar::ui
