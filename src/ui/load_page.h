#pragma once

#include "model/task_document.h"
#include "session/task_changes.h"
#include "ui/page_context.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace kolvar::ui {

class LoadFieldGrid;
class TEditFMQForm;

// The load rows of the task document as the table `lvFMQ` shows them: the value with the
// kind's picture, the start and the end. The rows change only through the change point; the
// page reloads the model when it is told.
class LoadTableModel final : public QAbstractTableModel {
public:
    LoadTableModel(const model::TaskDocument& document, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The column captions are the window's texts, so a language can set them.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    // The rows changed in the document.
    void Reload();

private:
    const model::TaskDocument& document_;
    std::array<QIcon, 4> icons_;
    std::array<QString, 3> captions_;
};

// The page `tshNagruzka`: γc and self weight, the new-load fields and the load table.
class LoadPage final : public QWidget {
public:
    explicit LoadPage(PageContext context, QWidget* parent = nullptr);

    // The γc dialog belongs to the main window.
    std::function<void()> OnGammaClicked = [] {};
    // The load editor's help button.
    std::function<void(const std::string& topic)> OnHelp = [](const std::string&) {};

    // The γc button's caption, as the main window's caption setter makes it.
    void SetGammaCaption(const QString& caption);
    // Clears the four fields and relabels them for the chosen kind in the units in force.
    void Relabel();
    // The field labels again in the language in force, keeping what the fields hold.
    void RelabelTexts();
    // Shows the document again: the rows and the self-weight box.
    void Refresh();

    // The commands of the page.
    void btSetValueNagrClick();
    void lvFMQDblClick();
    // The load groups dialog; its result through the change point.
    void OnLoadGroupsClicked();
    void pMenuNagruzkaDeleteClick();
    void pMenuNagruzkaClearAllClick();
    void lvFMQColumnClick(int column);

    QPushButton* GammaButton() const { return btgC_; }
    QCheckBox* WeightSelf() const { return cbWeightSelf_; }
    QButtonGroup* TypeGroup() const { return rgTypeNagr_; }
    QLabel* TypePicture() const { return imgNagruzka_; }
    LoadFieldGrid& Fields() const { return *fields_; }
    QPushButton* SetValueButton() const { return btSetValue_; }
    QComboBox* NewLoadGroup() const { return cbNewGroup_; }
    QTableView* LoadList() const { return lvFMQ_; }
    LoadTableModel& Rows() const { return *rows_; }
    QMenu* PopupMenu() const { return pMenuNagruzka_; }
    TEditFMQForm& Editor() const { return *editor_; }

private:
    // A change of the load rows or the self weight through the change point.
    session::ChangeOutcome Change(session::ChangeKind kind,
                                 const std::function<std::string(model::TaskDocument&)>& rule);
    model::LoadKind Kind() const;
    // After an accepted add or edit the task's undo comes before the fields' own.
    void PassUndoToWindow();
    // Selected rows, ascending.
    std::vector<std::size_t> SelectedRows() const;
    void SelectRow(std::size_t row);
    QWidget* BuildGammaPanel();
    QWidget* BuildNewValuePanel();
    void BuildLoadList();

    PageContext context_;
    QPushButton* btgC_ = nullptr;
    QCheckBox* cbWeightSelf_ = nullptr;
    QLabel* imgNagruzka_ = nullptr;
    QButtonGroup* rgTypeNagr_ = nullptr;
    LoadFieldGrid* fields_ = nullptr;
    QPushButton* btSetValue_ = nullptr;
    QLabel* labelNewGroup_ = nullptr;
    QComboBox* cbNewGroup_ = nullptr;
    int newGroup_ = 1; // the group a new load enters: the one last chosen
    QTableView* lvFMQ_ = nullptr;
    LoadTableModel* rows_ = nullptr;
    QMenu* pMenuNagruzka_ = nullptr;
    TEditFMQForm* editor_ = nullptr;
};

} // namespace kolvar::ui
