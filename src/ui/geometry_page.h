#pragma once

#include "editing/geometry.h"
#include "ui/page_context.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QListView;
class QPushButton;

namespace kolvar::ui {

class CoordinateListModel;
class TCalculatorCombo;

// The geometry page: girder length, end fixings, intermediate supports and hinges. Its
// lists show the document's own coordinate texts; every accepted change ends in a new
// analysis and report. The scheme view's picture of each support and hinge is not made
// here: it comes with the drawing of the scheme.
class GeometryPage final : public QWidget {
public:
    explicit GeometryPage(PageContext context, QWidget* parent = nullptr);
    ~GeometryPage() override;

    // The menu command "Новая задача": asks for the length, then, when `askToSave` agrees
    // (a changed task saved or given up), resets the task.
    void NewExecute(const std::function<bool()>& askToSave = [] { return true; });
    // The unit labels and the length field in the unit in force (part of RedrawEdIzm).
    void Relabel();
    // Everything from the document again: fixings, lists, labels (after a task file, a
    // unit change or a language change of the fixing texts).
    void Refresh();

    // The commands behind the page's buttons and menus.
    void ChangeLength();
    void SetNewItem(editing::CoordList list);
    void EditItem(editing::CoordList list);
    void DeleteItem(editing::CoordList list);
    void ClearItems(editing::CoordList list);

private:
    struct CoordinatePanel {
        QLabel* Label = nullptr;
        TCalculatorCombo* Field = nullptr;
        QPushButton* Set = nullptr;
        QListView* List = nullptr;
        CoordinateListModel* Model = nullptr;
    };

    QWidget* BuildLengthPanel();
    QWidget* BuildCoordinatePanel(editing::CoordList list);
    void FixingChanged(bool left, int index);
    CoordinatePanel& PanelOf(editing::CoordList list);
    int SelectedRow(editing::CoordList list);
    // The modal prompt of the page; nothing on Cancel.
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& initial);

    PageContext context_;
    TCalculatorCombo* calccmbL_ = nullptr;
    QPushButton* btChangeL_ = nullptr;
    QComboBox* cbOporaLeft_ = nullptr;
    QComboBox* cbOporaRight_ = nullptr;
    CoordinatePanel opora_;
    CoordinatePanel sharnir_;
};

} // namespace kolvar::ui
