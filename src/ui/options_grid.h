#pragma once

#include "storage/program_options.h"

#include <QTableWidget>

#include <functional>
#include <vector>

namespace kolvar::ui {

// The options grid: key and value columns, a pick list or a short typed value per row.
// A changed value is handed to the validation when its editor closes; a refused value
// stays in the cell as typed.
class OptionsGrid final : public QTableWidget {
public:
    // Row from 1, the value as picked or typed; true when the option took it.
    using Validate = std::function<bool(int row, const std::string& value)>;

    explicit OptionsGrid(QWidget* parent = nullptr);

    void Fill(const std::vector<storage::OptionRow>& rows);
    void SetValidate(Validate validate) { validate_ = std::move(validate); }
    const storage::OptionRow& RowAt(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    // Applies a value as the editor would when the user leaves the cell.
    bool Commit(int row, const QString& value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitKeyColumn();

    std::vector<storage::OptionRow> rows_;
    Validate validate_;
};

} // namespace kolvar::ui
