#include "ui/material_page.h"

#include "design/ry_by_flange.h"
#include "model/format.h"

#include "design/load_all_sort.h"
#include "session/selection.h"
#include "ui/task_notifier.h"
#include "session/steel_commands.h"
#include "ui/calculator_edit.h"
#include "ui/checks_table.h"
#include "ui/selection_trail_window.h"
#include "ui/stability_group.h"
#include "model/texts.h"
#include "ui/design_code_panel.h"
#include "ui/icons.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kolvar::ui {

namespace {

// A guard for changes the program makes to its own controls.
class Programmatic {
public:
    explicit Programmatic(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~Programmatic() { flag_ = previous_; }
    Programmatic(const Programmatic&) = delete;
    Programmatic& operator=(const Programmatic&) = delete;

private:
    bool& flag_;
    bool previous_;
};

} // namespace

MaterialPage::MaterialPage(PageContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    setObjectName("tshMaterial");
    auto* parameters = new QGroupBox("Прогиб, модуль упругости");
    parameters->setObjectName("CollapsePanelProgibE");
    auto* parametersLayout = new QGridLayout(parameters);
    parametersLayout->setVerticalSpacing(2);
    btProgib_ = new QPushButton;
    btProgib_->setObjectName("btProgib");
    btProgib_->setIcon(PageIcon(0));
    SetHint(btProgib_, "Относительный прогиб|Установить допустимый относительный прогиб");
    btE_ = new QPushButton;
    btE_->setObjectName("btE");
    SetHint(btE_, "Модуль упругости|Установить модуль упругости материала");
    auto* progibLabel = new QLabel("Относительный прогиб");
    progibLabel->setBuddy(btProgib_);
    auto* eLabel = new QLabel("Модуль упругости");
    eLabel->setBuddy(btE_);
    designCode_ = new DesignCodePanel(context_, this);
    // The rule of the limit stands where its name did: "1/n" reads with the button's L / n.
    progibLabel->hide();
    parametersLayout->addWidget(designCode_->DeflectionRule(), 0, 0);
    parametersLayout->addWidget(btProgib_, 0, 1);
    parametersLayout->addWidget(eLabel, 1, 0);
    parametersLayout->addWidget(btE_, 1, 1);
    connect(btProgib_, &QPushButton::clicked, this, [this] { OnProgibClicked(); });
    connect(btE_, &QPushButton::clicked, this, [this] { OnEClicked(); });
    layout->addWidget(parameters);

    auto* steel = new QGroupBox("Сталь");
    steel->setObjectName("CollapsePanelSteel");
    auto* steelLayout = new QGridLayout(steel);
    steelLayout->setVerticalSpacing(4);
    cbSteel_ = new QComboBox;
    cbSteel_->setObjectName("cbSteel");
    SetHint(cbSteel_, "Марка стали|Выберите марку стали по ГОСТ 27772-88");
    shownCode_ = context_.Session.Document.Code;
    for (const std::string& item : GradeItems())
        cbSteel_->addItem(Q(item));
    cbSteel_->setCurrentIndex(context_.Session.Steel.SteelIndex);
    stSteelTStenka_ = new QLabel;
    stSteelTStenka_->setObjectName("stSteelTStenka");
    stSteelTStenka_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    stSteelTStenka_->setFixedHeight(81);
    stSteelTStenka_->setMinimumWidth(180);
    stSteelTStenka_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetHint(stSteelTStenka_, "Ry|Расчётное сопротивление стали в зависимости от толщины стенки профиля "
                          "(см. Табл. 51* СНиП II-23-81*)");
    labelRy_ = new QLabel("Ry, МПа");
    labelRy_->setObjectName("labelRy");
    calccmbRy_ = new TCalculatorCombo;
    calccmbRy_->setObjectName("calccmbRy");
    calccmbRy_->SetTextFormat("%1.6g");
    calccmbRy_->setMaxLength(16);
    QFont bold = calccmbRy_->font();
    bold.setBold(true);
    calccmbRy_->setFont(bold);
    SetHint(calccmbRy_, "Пользовательское Ry");
    connect(calccmbRy_, &TCalculatorEdit::Entered, calccmbRy_, &QLineEdit::selectAll);
    btSetRy_ = new QPushButton(">");
    btSetRy_->setObjectName("btSetRy");
    SetHint(btSetRy_, "Установить");
    btSetRy_->setFixedWidth(32);
    for (QWidget* w : std::initializer_list<QWidget*>{labelRy_, calccmbRy_, btSetRy_})
        w->setEnabled(false);
    // The grade and the user's Ry in a column beside the table of Ry, so that the catalog
    // grid below keeps its rows.
    auto* userRy = new QHBoxLayout;
    userRy->setSpacing(2);
    userRy->addWidget(labelRy_);
    userRy->addWidget(calccmbRy_, 1);
    userRy->addWidget(btSetRy_);
    calccmbRy_->setMinimumWidth(80);
    steelLayout->addWidget(cbSteel_, 0, 0);
    steelLayout->addWidget(designCode_->Code(), 1, 0);
    steelLayout->addLayout(userRy, 2, 0);
    steelLayout->addWidget(stSteelTStenka_, 0, 1, 3, 1);
    steelLayout->addWidget(designCode_->Plastic(), 3, 0, 1, 2);
    steelLayout->setColumnStretch(1, 1);
    connect(cbSteel_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!programmatic_ && index >= 0)
            SteelChanged(index);
    });
    connect(btSetRy_, &QPushButton::clicked, this,
            [this] { session::btSetRyClick(context_.Session, calccmbRy_->TakeValue(), context_.Messages); });
    // The field is the user's Ry whenever a check runs, not only after ">": a value typed
    // and left is taken as soon as the field loses the focus to whatever starts the check.
    connect(calccmbRy_, &QLineEdit::editingFinished, this, [this] {
        const session::Session& s = context_.Session;
        if (s.Steel.SteelIndex == design::kUserSteelIndex && calccmbRy_->TakeValue() != s.Steel.UserRy)
            session::btSetRyClick(context_.Session, calccmbRy_->TakeValue(), context_.Messages);
    });
    layout->addWidget(steel);

    auto* catalog = new QGroupBox("Сортамент");
    catalog->setObjectName("CollapsePanelSortament");
    auto* catalogLayout = new QGridLayout(catalog);
    cbSortament_ = new QComboBox;
    cbSortament_->setObjectName("cbSortament");
    cbSortament_->setMaxVisibleItems(20);
    SetHint(cbSortament_, "Сортамент|Из этого сортамента будет произведён подбор профиля балки");
    btNeedProfil_ = new QPushButton(PageIcon(3), "Подобрать");
    btNeedProfil_->setObjectName("btNeedProfil");
    btNeedProfil_->setDefault(true);
    SetHint(btNeedProfil_, "Подобрать сечение|Подобрать сечение элемента из текущего сортамента");
    btUserElement_ = new QPushButton("Произвольный");
    btUserElement_->setObjectName("btUserElement");
    SetHint(btUserElement_, "Произвольный элемент|Задать характеристики сечения вручную");
    cbX2_ = new QCheckBox("Спаренное сечение");
    cbX2_->setObjectName("cbX2");
    auto* header = new QLabel("Текущий сортамент");
    header->setObjectName("PanelSortHeader");
    header->setAlignment(Qt::AlignCenter);
    DarkenBackground(header);
    header->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    sgSortament_ = new QTableWidget;
    sgSortament_->setObjectName("sgSortament");
    sgSortament_->setColumnCount(7);
    sgSortament_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgSortament_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgSortament_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgSortament_->setFocusPolicy(Qt::ClickFocus);
    sgSortament_->verticalHeader()->hide();
    sgSortament_->verticalHeader()->setDefaultSectionSize(18);
    sgSortament_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SetHint(sgSortament_, "Сортамент|Текущий сортамент");
    SetGridTitles();

    // The catalog names are long: the list takes a row of its own.
    auto* nameLabel = new QLabel("Наименование");
    nameLabel->setBuddy(cbSortament_);
    catalogLayout->addWidget(nameLabel, 0, 0, 1, 3);
    catalogLayout->addWidget(cbSortament_, 1, 0, 1, 3);
    catalogLayout->addWidget(btNeedProfil_, 2, 0);
    catalogLayout->addWidget(btUserElement_, 2, 1);
    catalogLayout->addWidget(cbX2_, 2, 2);
    catalogLayout->addWidget(header, 4, 0, 1, 3);
    catalogLayout->addWidget(sgSortament_, 5, 0, 1, 3);
    catalogLayout->setRowStretch(5, 1);
    catalogLayout->setVerticalSpacing(4);
    catalogLayout->setColumnStretch(2, 1);
    // Room for seven profiles; a short window scrolls the page instead.
    sgSortament_->setMinimumHeight(7 * 18 + sgSortament_->horizontalHeader()->sizeHint().height() +
                                   sgSortament_->horizontalScrollBar()->sizeHint().height() +
                                   2 * sgSortament_->frameWidth());
    layout->addWidget(catalog, 1);

    // The checks share the grid's place as a second tab, so that the page keeps its height;
    // the tab's title is the grid's header.
    checksTabs_ = new QTabWidget;
    checksTabs_->setObjectName("tabsSortament");
    checks_ = new ChecksTable;
    checksTabs_->addTab(sgSortament_, header->text());
    checksTabs_->addTab(checks_, Q(model::Txt(65938)));
    // The stability input takes a third tab: the page has no height to spare for it. Its own
    // scroll area keeps two flanges of braces from raising the page's minimum height.
    auto* stabilityArea = new QScrollArea;
    stabilityArea->setObjectName("StabilityArea");
    stabilityArea->setFrameShape(QFrame::NoFrame);
    stabilityArea->setWidgetResizable(true);
    auto* stabilityPage = new QWidget;
    auto* stabilityLayout = new QVBoxLayout(stabilityPage);
    stabilityLayout->setContentsMargins(0, 0, 0, 0);
    stabilityLayout->addWidget(new StabilityGroup(context_));
    stabilityLayout->addStretch(1);
    stabilityArea->setWidget(stabilityPage);
    checksTabs_->addTab(stabilityArea, Q(model::Txt(65941)));
    header->hide();
    catalogLayout->addWidget(checksTabs_, 5, 0, 1, 3);
    checks_->Show(context_.Session.Design, context_.Session.Document.Units);

    connect(cbSortament_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (programmatic_ || index < 0)
            return;
        session::cbSortamentChange(context_.Session, index, context_.Messages);
    });
    connect(sgSortament_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (programmatic_ || row < 0)
            return;
        session::sgSortamentClick(context_.Session, row + 1, context_.Messages);
    });
    connect(cbX2_, &QCheckBox::toggled, this, [this](bool checked) {
        if (programmatic_)
            return;
        (void)session::cbX2Click(context_.Session, checked, context_.Messages);
    });
    connect(btNeedProfil_, &QPushButton::clicked, this, [this] {
        if (selecting_)
            return; // pressed again while the window answers input during the trials
        session::SelectionOutcome outcome;
        {
            const QScopedValueRollback<bool> running(selecting_, true);
            outcome = session::btNeedProfilClick(context_.Session, context_.Messages, context_.MessageBox,
                                                 session::NothingPassedMessage::Short, RunTrials);
        }
        if (!outcome.Error.empty())
            OnSelectionError(outcome.Error);
        else if (!outcome.Dropped && context_.Session.Trail)
            ShowSelectionTrail(*context_.Session.Trail, this);
    });
    connect(btUserElement_, &QPushButton::clicked, this, [this] { OnUserElementClicked(); });
    connect(&context_.Notifier, &TaskNotifier::Changed, this, [this](unsigned bits) {
        const session::ChangeSet what = ChangeSetOf(bits);
        if (what.Has(session::Touched::Material) || what.Has(session::Touched::Task))
            Refresh();
        if (what.Has(session::Touched::Results))
            checks_->Show(context_.Session.Design, context_.Session.Document.Units);
    });
}

void MaterialPage::SetParameterCaptions(const QString& progib, const QString& e)
{
    btProgib_->setText(progib);
    btE_->setText(e);
}

void MaterialPage::ShowCatalogs()
{
    const Programmatic guard(programmatic_);
    cbSortament_->clear();
    for (const design::TAllSort& catalog : context_.Session.AllSort) {
        cbSortament_->addItem(Q(catalog.Name));
        cbSortament_->setItemData(cbSortament_->count() - 1, Q(catalog.Name), Qt::ToolTipRole);
    }
    // The open list shows every name whole, however narrow the page.
    cbSortament_->view()->setMinimumWidth(cbSortament_->view()->sizeHintForColumn(0) +
                                          cbSortament_->view()->verticalScrollBar()->sizeHint().width());
    const bool any = !context_.Session.AllSort.empty();
    cbSortament_->setCurrentIndex(any ? context_.Session.SortamentIndex : -1);
    for (QWidget* w : std::initializer_list<QWidget*>{btNeedProfil_, sgSortament_, cbSortament_})
        w->setEnabled(any);
    FillGrid();
}

void MaterialPage::FillGrid()
{
    const Programmatic guard(programmatic_);
    const session::Session& s = context_.Session;
    if (s.AllSort.empty() || s.SortamentIndex < 0 || s.SortamentIndex >= static_cast<int>(s.AllSort.size())) {
        sgSortament_->setRowCount(0);
        return;
    }
    shownCatalog_ = s.SortamentIndex;
    const auto rows = design::SortamentGridRows(s.AllSort[static_cast<std::size_t>(s.SortamentIndex)]);
    sgSortament_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < sgSortament_->rowCount(); ++r)
        for (int c = 0; c < 7; ++c)
            sgSortament_->setItem(r, c, new QTableWidgetItem(Q(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    // Each column as wide as its widest text, title included, plus a little room.
    sgSortament_->resizeColumnsToContents();
    for (int c = 0; c < 7; ++c)
        sgSortament_->setColumnWidth(c, sgSortament_->columnWidth(c) + 6);
    ShowCatalogRow(s.SortamentRow);
}

void MaterialPage::ShowCatalogRow(int row)
{
    const Programmatic guard(programmatic_);
    if (row >= 1 && row <= sgSortament_->rowCount()) {
        sgSortament_->setCurrentCell(row - 1, 0);
        sgSortament_->scrollToItem(sgSortament_->item(row - 1, 0));
    }
}

void MaterialPage::Refresh()
{
    const session::Session& s = context_.Session;
    {
        const Programmatic guard(programmatic_);
        cbX2_->setChecked(s.Document.DoubleSection);
        if (!s.AllSort.empty() && cbSortament_->currentIndex() != s.SortamentIndex)
            cbSortament_->setCurrentIndex(s.SortamentIndex);
        // The grade list follows the code of the task.
        if (shownCode_ != s.Document.Code) {
            shownCode_ = s.Document.Code;
            RelabelGrades();
            ShowSteel(design::ExplainSteel(s.Steel.SteelIndex, s.Document.Code));
        }
        if (cbSteel_->currentIndex() != s.Steel.SteelIndex) {
            cbSteel_->setCurrentIndex(s.Steel.SteelIndex);
            ShowSteel(design::ExplainSteel(s.Steel.SteelIndex, s.Document.Code));
        }
    }
    // The Ry rule may have changed.
    ShowSteelText(design::ExplainSteel(s.Steel.SteelIndex, s.Document.Code));
    // An opened task brings its own user value of Ry.
    if (calccmbRy_->Value() != s.Steel.UserRy)
        calccmbRy_->setText(Q(model::Format("%1.6g", {s.Steel.UserRy})));
    if (shownCatalog_ != s.SortamentIndex)
        FillGrid();
    else
        ShowCatalogRow(s.SortamentRow);
}

void MaterialPage::SteelChanged(int index)
{
    ShowSteel(session::cbSteelChange(context_.Session, index, context_.Messages));
}

void MaterialPage::ShowSteelText(const design::SteelExplanation& explanation)
{
    // The table's t is the flange or the web, as the Ry rule of the task says.
    const std::string note = design::RyThicknessNote(context_.Session.Document.RyBy);
    const std::string text = explanation.UserValueEnabled ? explanation.Text : explanation.Text + "\r\n" + note;
    stSteelTStenka_->setText(Q(text).replace("\r\n", "\n"));
    stSteelTStenka_->setToolTip(Q(note).replace("\r\n", " "));
}

void MaterialPage::ShowSteel(const design::SteelExplanation& explanation)
{
    ShowSteelText(explanation);
    for (QWidget* w : std::initializer_list<QWidget*>{labelRy_, calccmbRy_, btSetRy_})
        w->setEnabled(explanation.UserValueEnabled);
    if (explanation.UserValueEnabled)
        calccmbRy_->setFocus();
}

void MaterialPage::ApplySteel() { SteelChanged(cbSteel_->currentIndex()); }

void MaterialPage::SetGridTitles()
{
    QStringList titleTexts;
    for (const std::string& title : design::SortamentGridTitles())
        titleTexts << Q(title);
    sgSortament_->setHorizontalHeaderLabels(titleTexts);
}

void MaterialPage::RelabelTexts()
{
    SetGridTitles();
    ShowSteelText(design::ExplainSteel(context_.Session.Steel.SteelIndex, context_.Session.Document.Code));
    designCode_->RelabelTexts();
    if (const QLabel* header = findChild<QLabel*>("PanelSortHeader"))
        checksTabs_->setTabText(0, header->text());
    checksTabs_->setTabText(1, Q(model::Txt(65938)));
    checksTabs_->setTabText(2, Q(model::Txt(65941)));
    checks_->Show(context_.Session.Design, context_.Session.Document.Units);
}

void MaterialPage::RelabelGrades()
{
    const Programmatic guard(programmatic_);
    const int index = cbSteel_->currentIndex();
    cbSteel_->clear();
    for (const std::string& item : GradeItems())
        cbSteel_->addItem(Q(item));
    cbSteel_->setCurrentIndex(index);
}

std::vector<std::string> MaterialPage::GradeItems() const
{
    return design::GradeItemsFor(context_.Session.Steel, context_.Session.Document.Code);
}

} // namespace kolvar::ui
