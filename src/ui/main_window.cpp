#include "ui/main_window.h"

#include "localisation/lcf.h"
#include "model/texts.h"
#include "state/recording.h"
#include "ui/background_work.h"
#include "ui/calc_form.h"
#include "ui/calculator_edit.h"
#include "ui/icons.h"
#include "ui/look.h"
#include "ui/e_form.h"
#include "ui/gc_form.h"
#include "ui/geometry_page.h"
#include "ui/load_page.h"
#include "ui/material_page.h"
#include "ui/options_grid.h"
#include "ui/page_context.h"
#include "ui/progib_form.h"
#include "ui/user_element_form.h"
#include "ui/qt_message_box.h"
#include "qt_shared/qt_translation.h"
#include "ui/rich_text_pane.h"
#include "ui/status_bar.h"
#include "ui/task_notifier.h"
#include "ui/translate_form.h"
#include "session/option_commands.h"
#include "session/task_changes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kolvar::ui {

namespace {

using model::Txt;

QToolButton* ToolButton(QWidget* parent, const char* name, const char* icon, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(ToolIcon(icon));
    button->setIconSize({20, 20});
    button->setFixedSize(28, 28);
    button->setAutoRaise(true);
    SetHint(button, hint);
    return button;
}

// An editing page in a scroll box: the page fills the box but never gets less than its
// minimum size, so a short window scrolls the page rather than squeezing its panels into
// each other. (Qt's own resizable scroll area gives a page with wrapping labels its
// preferred height, and would scroll where the minimum fits.)
class PageScrollArea final : public QScrollArea {
public:
    explicit PageScrollArea(QWidget* page)
    {
        setObjectName(page->objectName() + "Scroll");
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus); // Tab goes on to the page's controls
        setWidget(page);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        FitPage();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            QMetaObject::invokeMethod(this, [this] { FitPage(); }, Qt::QueuedConnection);
        return QScrollArea::eventFilter(watched, event);
    }

private:
    void FitPage()
    {
        QWidget* page = widget();
        if (!page)
            return;
        const QSize least = page->minimumSizeHint().expandedTo(page->minimumSize());
        const QSize room = maximumViewportSize();
        QSize size = room.expandedTo(least);
        // A scroll bar on one side takes room from the other.
        if (size.height() > room.height())
            size.setWidth(std::max(least.width(), room.width() - verticalScrollBar()->sizeHint().width()));
        if (size.width() > room.width())
            size.setHeight(std::max(least.height(), room.height() - horizontalScrollBar()->sizeHint().height()));
        page->resize(size);
    }
};

QScrollArea* Scrolling(QWidget* page)
{
    return new PageScrollArea(page);
}

// A diagram page: a scroll box holding the paint box that later issues draw on.
QWidget* DiagramPage(const char* scrollName)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(scrollName);
    scroll->setWidgetResizable(true);
    auto* canvas = new QWidget;
    canvas->setAutoFillBackground(true);
    QPalette palette = canvas->palette();
    palette.setColor(QPalette::Window, Qt::white);
    canvas->setPalette(palette);
    scroll->setWidget(canvas);
    return scroll;
}

// The keys that show a page also give it the keyboard focus, so typing goes there: to its
// first field when it has one, else to its first control (or to the page itself, a view
// that takes the focus).
void FocusInto(QWidget* page)
{
    if (!page)
        return;
    const auto takesFocus = [](const QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled();
    };
    QWidget* first = takesFocus(page) ? page : nullptr;
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !takesFocus(w))
            continue;
        if (qobject_cast<QLineEdit*>(w)) {
            first = w;
            break;
        }
        if (!first)
            first = w;
    }
    if (first)
        first->setFocus(Qt::TabFocusReason);
}

} // namespace

TMainForm::TMainForm(MainFormEnvironment environment, QWidget* parent)
    : QMainWindow(parent), environment_(std::move(environment))
{
    setObjectName("MainForm");
    new WindowTranslator(this);
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    if (environment_.MessageBox) {
        messageBox_ = environment_.MessageBox;
    } else {
        ownMessageBox_ = std::make_unique<QtMessageBox>(this);
        messageBox_ = ownMessageBox_.get();
    }
    // The two panes first: every page speaks through the messages written to them. The
    // layout below gives them their parents.
    reConsole_ = new RichTextPane;
    reResult_ = new RichTextPane;
    // The console prefix in the system's long time format, without a time-zone name.
    // The report lives in the session; the pane shows it when the session says it changed.
    messages_ = std::make_unique<state::Messages>(*reConsole_, session_.Report, [] {
        QString format = QLocale::system().timeFormat(QLocale::LongFormat);
        format.remove(QRegularExpression("\\s*t+\\s*$"));
        return QLocale::system().toString(QTime::currentTime(), format).toStdString();
    });
    notifier_ = std::make_unique<TaskNotifier>(session_);
    pageContext_ = std::make_unique<PageContext>(PageContext{session_, *messages_, *messageBox_, *notifier_});
    BuildLayout();
    BuildMenus();
    BuildPopupMenus();
    BuildViews();
    resultRunner_ = std::make_unique<ThreadResultRunner>(*stBar_);
    resultRunner_->OnLongRun = [this](bool running) { LongRunShown(running); };
    session_.Runner = resultRunner_.get();
    connect(notifier_.get(), &TaskNotifier::Changed, this,
            [this](unsigned bits) { TaskChanged(ChangeSetOf(bits)); });
    connect(notifier_.get(), &TaskNotifier::SelectionProgressed, this,
            [this](int position, int maximum) { SelectionProgressed(position, maximum); });
    resize(917, 766);
    move(343, 144);
}

TMainForm::~TMainForm()
{
    session_.Runner = nullptr;
    localisation::UnloadLanguageFile(); // the program's texts go back to the built-in ones
    qt_shared::InstallQtTranslation(0);            // and Qt's to its own
}

QAction* TMainForm::Action(const std::string& name) const
{
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void TMainForm::BuildLayout()
{
    // Left: the four editing pages.
    pageControl_ = new QTabWidget;
    pageControl_->setObjectName("PageControl");
    pageControl_->setMinimumWidth(288);
    pageControl_->setMaximumWidth(600);
    pageControl_->setIconSize({26, 26});
    pageControl_->addTab(Scrolling(BuildOptionsPage()), PageIcon(0), "");
    geometry_ = new GeometryPage(*pageContext_);
    loads_ = new LoadPage(*pageContext_);
    loads_->OnHelp = [this](const std::string& topic) { ShowHelp(topic); };
    loads_->OnGammaClicked = [this] { btgCClick(*pageContext_, this); };
    pageControl_->addTab(Scrolling(geometry_), PageIcon(1), "");
    pageControl_->addTab(Scrolling(loads_), PageIcon(2), "");
    material_ = new MaterialPage(*pageContext_);
    material_->setObjectName("tshMaterial");
    material_->OnProgibClicked = [this] { btProgibClick(*pageContext_, this); };
    material_->OnEClicked = [this] { btEClick(*pageContext_, this); };
    material_->OnUserElementClicked = [this] { btUserElementClick(*pageContext_, this); };
    material_->OnSelectionError = [this](const std::string& error) {
        messageBox_->MsgBox(error, session_.State.AppName, state::mb::ICONERROR);
    };
    material_->RunTrials = [this](const std::function<void(state::Messages&)>& trials) {
        QueuedPane console(*reConsole_, *this);
        state::RecordingPane unusedReport;
        state::Messages messages = messages_->WithPanes(console, unusedReport);
        // The selection shows its own progress bar.
        RunInBackground(*stBar_, [&] { trials(messages); }, false);
    };
    pageControl_->addTab(Scrolling(material_), PageIcon(3), "");
    SetPageHints();

    // Right, top: the scheme with its button column and scale bar.
    auto* panelBalka = new QWidget;
    panelBalka->setObjectName("PanelBalka");
    panelBalka->setMinimumHeight(100);
    auto* balkaLayout = new QHBoxLayout(panelBalka);
    balkaLayout->setContentsMargins(0, 0, 0, 0);
    balkaLayout->setSpacing(0);
    auto* panelLeft = new QWidget;
    panelLeft->setObjectName("PanelLeft");
    panelLeft->setFixedWidth(30);
    DarkenBackground(panelLeft);
    auto* leftLayout = new QVBoxLayout(panelLeft);
    leftLayout->setContentsMargins(1, 2, 1, 2);
    leftLayout->setSpacing(2);
    for (QToolButton* button :
         {ToolButton(panelLeft, "btOYAxis", "oy", "Перевернуть Oy|Изменить направление оси Oy"),
          ToolButton(panelLeft, "btHintShow", "hint", "Подсказка|Показывать значения эпюр в подсказке"),
          ToolButton(panelLeft, "btZoomAll", "zoom", "Вписать в окно|Вписать схему в окно"),
          ToolButton(panelLeft, "btShowAllEpur", "alldiagrams", "Все эпюры|Показать все эпюры в одном окне")}) {
        button->setEnabled(false); // the scheme view arrives with the drawing
        leftLayout->addWidget(button);
    }
    leftLayout->addStretch();
    auto* schemeColumn = new QVBoxLayout;
    schemeColumn->setSpacing(0);
    auto* trbrHor = new QSlider(Qt::Horizontal);
    trbrHor->setObjectName("trbrHor");
    trbrHor->setEnabled(false);
    auto* scheme = DiagramPage("scrlboxKolvar");
    pbKolvar_ = static_cast<QScrollArea*>(scheme)->widget();
    pbKolvar_->setObjectName("pbKolvar");
    schemeColumn->addWidget(trbrHor);
    schemeColumn->addWidget(scheme, 1);
    balkaLayout->addWidget(panelLeft);
    balkaLayout->addLayout(schemeColumn, 1);

    // Right, bottom: the diagram pages and the report.
    pageControlEpur_ = new QTabWidget;
    pageControlEpur_->setObjectName("PageControlEpur");
    const struct {
        const char* scroll;
        const char* caption;
    } diagrams[] = {{"scrlboxProgib", "Прогиб &P"},        {"scrlboxUgol", "Угол &U"},
                    {"scrlboxM", "Момент &М"},             {"scrlboxQ", "Сила &Q"},
                    {"scrlboxNorm", "Нормальное напр. &N"}, {"scrlboxKas", "Касательное напр. &K"},
                    {"scrlboxSigma", "Результирующее напр. &S"}};
    for (const auto& d : diagrams)
        pageControlEpur_->addTab(DiagramPage(d.scroll), d.caption);
    auto* reportPage = new QWidget;
    reportPage->setObjectName("tshProfil");
    auto* stack = new QStackedLayout(reportPage);
    stack->setStackingMode(QStackedLayout::StackAll);
    reResult_->setObjectName("reResult");
    reResult_->setLineWrapMode(QTextEdit::NoWrap);
    QFont reportFont("DejaVu Sans Mono");
    reportFont.setPixelSize(12);
    reResult_->setFont(reportFont);
    labelWarn_ = new QLabel("Установите новое значение опции...");
    labelWarn_->setObjectName("labelWarn");
    labelWarn_->setAlignment(Qt::AlignCenter);
    QFont warnFont = labelWarn_->font();
    warnFont.setPixelSize(16);
    warnFont.setBold(true);
    labelWarn_->setFont(warnFont);
    labelWarn_->setStyleSheet("color: blue;");
    stack->addWidget(labelWarn_);
    stack->addWidget(reResult_);
    stack->setCurrentWidget(reResult_);
    pageControlEpur_->addTab(reportPage, "&Отчет");
    trbrEpurScaleY_ = new QSlider(Qt::Vertical);
    trbrEpurScaleY_->setObjectName("trbrEpurScaleY");
    trbrEpurScaleY_->setEnabled(false);
    auto* diagramsArea = new QWidget;
    auto* diagramsLayout = new QHBoxLayout(diagramsArea);
    diagramsLayout->setContentsMargins(0, 0, 0, 0);
    diagramsLayout->addWidget(trbrEpurScaleY_);
    diagramsLayout->addWidget(pageControlEpur_, 1);

    auto* splitterHor = new QSplitter(Qt::Vertical);
    splitterHor->setObjectName("SplitterHor");
    splitterHor->setHandleWidth(7);
    DarkenBackground(splitterHor);
    splitterHor->addWidget(panelBalka);
    splitterHor->addWidget(diagramsArea);
    splitterHor->setSizes({200, 400});
    splitterHor->setCollapsible(0, false);
    auto* pnlMain = new QWidget;
    pnlMain->setObjectName("pnlMain");
    auto* mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(splitterHor);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName("Splitter");
    splitter->setHandleWidth(8);
    splitter->addWidget(pageControl_);
    splitter->addWidget(pnlMain);
    // Wide enough for the longest catalog name and the option names.
    splitter->setSizes({410, 507});
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);

    // Bottom: the console window, dockable top or bottom.
    consoleDock_ = new QDockWidget("Консоль", this);
    consoleDock_->setObjectName("TBToolWindowConsole");
    consoleDock_->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    reConsole_->setObjectName("reConsole");
    reConsole_->setLineWrapMode(QTextEdit::WidgetWidth);
    QFont consoleFont = reConsole_->font();
    consoleFont.setPixelSize(12);
    reConsole_->setFont(consoleFont);
    QPalette consolePalette = reConsole_->palette();
    consolePalette.setColor(QPalette::Base, consolePalette.color(QPalette::Button));
    reConsole_->setPalette(consolePalette);
    reConsole_->setMinimumHeight(61);
    consoleDock_->setWidget(reConsole_);
    addDockWidget(Qt::BottomDockWidgetArea, consoleDock_);
    resizeDocks({consoleDock_}, {61}, Qt::Vertical);
    connect(consoleDock_, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        // Floating, the console gets room; docked again, it gives it back.
        const int height = consoleDock_->height();
        consoleDock_->resize(800, floating ? height * 4 : std::max(50, height / 4));
    });

    // Top: the calculator, a tool window that can float; docked, it shares the row of the
    // edit toolbar, so the pages keep their height.
    calcBar_ = new QToolBar("Калькулятор", this);
    calcBar_->setObjectName("TBToolFloatCalc");
    calcBar_->setAllowedAreas(Qt::TopToolBarArea);
    calcBar_->setFloatable(true);
    auto* calcLabel = new QLabel("Калькулятор ");
    calcLabel->setObjectName("labelCalcMain");
    calcBar_->addWidget(calcLabel);
    calcMain_ = new TCalculatorEdit;
    calcMain_->setObjectName("CalcMain");
    calcMain_->SetTextFormat("%1.10g");
    calcMain_->setMaxLength(16);
    calcMain_->setText("0");
    calcMain_->setFixedWidth(160);
    SetHint(calcMain_, kCalculatorHint);
    // Entering a calculator field selects its whole text.
    connect(calcMain_, &TCalculatorEdit::Entered, calcMain_, &QLineEdit::selectAll);
    calcBar_->addWidget(calcMain_);
    addToolBar(Qt::TopToolBarArea, calcBar_);

    stBar_ = new StatusBar;
    statusBar()->addWidget(stBar_, 1);
    statusBar()->setSizeGripEnabled(true);
    statusBar()->setObjectName("statusBarHost");

    // The window's keys before the focused control's, and the report's warning.
    qApp->installEventFilter(this);
}

QWidget* TMainForm::BuildOptionsPage()
{
    auto* page = new QWidget;
    page->setObjectName("tshOptions");
    auto* layout = new QVBoxLayout(page);

    auto* notes = new QGroupBox("Название задачи");
    notes->setObjectName("CollapsePanelKolvarNotes");
    notes->setCheckable(true); // a collapsible panel: unchecking folds it
    auto* notesLayout = new QVBoxLayout(notes);
    const auto labelled = [&](const char* name, const char* label) {
        auto* caption = new QLabel(label);
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
        edit->setMaxLength(100);
        caption->setBuddy(edit);
        notesLayout->addWidget(caption);
        notesLayout->addWidget(edit);
        connect(edit, &QLineEdit::textEdited, this, [this] { btApplyKolvarNotes_->setEnabled(true); });
        return edit;
    };
    lbeKolvarProject_ = labelled("lbeKolvarProject", "Проект");
    lbeKolvarObject_ = labelled("lbeKolvarObject", "Объект");
    lbeKolvarStructure_ = labelled("lbeKolvarStructure", "Конструкция");
    btApplyKolvarNotes_ = new QPushButton("Применить");
    btApplyKolvarNotes_->setObjectName("btApplyKolvarNotes");
    btApplyKolvarNotes_->setEnabled(false);
    connect(btApplyKolvarNotes_, &QPushButton::clicked, this, [this] { ApplyKolvarNotes(); });
    notesLayout->addWidget(btApplyKolvarNotes_, 0, Qt::AlignRight);
    connect(notes, &QGroupBox::toggled, this, [notes](bool open) {
        for (QWidget* child : notes->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            child->setVisible(open);
    });
    layout->addWidget(notes);

    auto* settings = new QGroupBox("Настройки программы");
    settings->setObjectName("CollapsePanelOptions");
    auto* settingsLayout = new QVBoxLayout(settings);
    vleOptions_ = new OptionsGrid;
    vleOptions_->setMinimumHeight(8 * 20 + vleOptions_->horizontalHeader()->sizeHint().height() + 4);
    vleOptions_->SetValidate([this](int row, const std::string& value) { return ValidateOption(row, value); });
    settingsLayout->addWidget(vleOptions_, 1);
    auto* languageRow = new QHBoxLayout;
    auto* languageLabel = new QLabel("Language:");
    languageLabel->setObjectName("labelLanguage");
    cbLanguage_ = new QComboBox;
    cbLanguage_->setObjectName("cbLanguage");
    connect(cbLanguage_, &QComboBox::currentIndexChanged, this, [this] { cbLanguageChange(); });
    languageLabel->setBuddy(cbLanguage_);
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(cbLanguage_, 1);
    settingsLayout->addLayout(languageRow);
    auto* buttons = new QHBoxLayout;
    auto* btSetOption = new QPushButton("Установить");
    btSetOption->setObjectName("btSetOption");
    SetHint(btSetOption, "Установить значения|Установить новое значение параметра");
    // Pressing it takes the focus from the grid, which commits a changed cell.
    connect(btSetOption, &QPushButton::clicked, this, [this, btSetOption] {
        vleOptions_->setCurrentCell(-1, -1);
        btSetOption->setFocus();
    });
    auto* btDefaultOptions = new QPushButton("Сброс по умолчанию");
    btDefaultOptions->setObjectName("btDefaultOptions");
    SetHint(btDefaultOptions, "По умолчанию|Установить все параметры по умолчанию");
    connect(btDefaultOptions, &QPushButton::clicked, this, [this] {
        session::btDefaultOptionsClick(session_, *messageBox_, *messages_);
    });
    buttons->addWidget(btSetOption);
    buttons->addStretch();
    buttons->addWidget(btDefaultOptions);
    settingsLayout->addLayout(buttons);
    layout->addWidget(settings, 1);
    return page;
}

QAction* TMainForm::AddAction(QMenu* menu, const char* name, const QString& caption,
                              const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    menu->addAction(action);
    actions_[name] = action;
    return action;
}

void TMainForm::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("TBToolbarMainMenu");
    const auto submenu = [this](QMenu* parent, const char* name, const QString& caption) {
        QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        actions_[name] = menu->menuAction();
        return menu;
    };
    const auto later = [](QAction* action) { action->setEnabled(false); }; // comes with its window

    QMenu* file = submenu(nullptr, "mainMenuFile", "&Файл");
    connect(AddAction(file, "mainMenuNew", "&Новая задача", QKeySequence("Ctrl+N")), &QAction::triggered,
            this, [this] { geometry_->NewExecute([this] { return AskToSaveChangedTask(307); }); });
    connect(AddAction(file, "mainMenuOpenData", "&Открыть исходные данные", QKeySequence("Ctrl+O")),
            &QAction::triggered, this, [this] { OpenData(); });
    connect(AddAction(file, "mainMenuSaveData", "&Сохранить данные", QKeySequence("Ctrl+S")),
            &QAction::triggered, this, [this] { SaveData(); });
    file->addSeparator();
    connect(AddAction(file, "mainMenuSaveHTML", "Сохранить ре&зультат в html", QKeySequence("Ctrl+R")),
            &QAction::triggered, this, [this] { HTMLExecute(); });
    connect(AddAction(file, "mainMenuWord", "&Экспорт в Word (.docx)", QKeySequence("Ctrl+W")),
            &QAction::triggered, this, [this] { WordExecute(); });
    connect(AddAction(file, "mainMenuSavePDF", "Сохранить результат в PDF", QKeySequence("Ctrl+P")),
            &QAction::triggered, this, [this] { PdfExecute(); });
    file->addSeparator();
    connect(AddAction(file, "mainMenuExit", "&Выход"), &QAction::triggered, this, [this] { close(); });

    QMenu* edit = submenu(nullptr, "mainMenuEdit", Q(Txt(65300)));
    QAction* undo = AddAction(edit, "mainMenuUndo", Q(Txt(65301)), QKeySequence::Undo);
    QAction* redo = AddAction(edit, "mainMenuRedo", Q(Txt(65302)));
    redo->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    undo->setIcon(ToolIcon("undo"));
    redo->setIcon(ToolIcon("redo"));
    connect(undo, &QAction::triggered, this, [this] { session::Undo(session_, *messages_); });
    connect(redo, &QAction::triggered, this, [this] { session::Redo(session_, *messages_); });
    auto* tools = addToolBar(Q(Txt(65300)).remove('&'));
    editBar_ = tools;
    tools->setObjectName("TBToolbarEdit");
    tools->setIconSize({20, 20});
    tools->setMovable(false);
    tools->addAction(undo);
    tools->addAction(redo);
    insertToolBar(calcBar_, tools); // the calculator after it
    tools->widgetForAction(undo)->setObjectName("btUndo");
    tools->widgetForAction(redo)->setObjectName("btRedo");
    SetUndoHints();
    UpdateUndoActions();

    QMenu* view = submenu(nullptr, "mainMenuView", "&Вид");
    QMenu* windows = submenu(view, "mainMenuWindowAndPanel", "&Окна и панели");
    AddAction(windows, "TBItemTools", "Панель инструментов");
    connect(AddAction(windows, "TBItemConsole", "Консоль"), &QAction::triggered, this, [this] {
        consoleDock_->setVisible(!consoleDock_->isVisible());
        if (consoleDock_->isVisible())
            reConsole_->setFocus();
    });
    connect(AddAction(windows, "mainMenuFloatCalc", "Плавающий калькулятор"), &QAction::triggered,
            this, [this] {
                calcBar_->setVisible(!calcBar_->isVisible());
                if (calcBar_->isVisible())
                    calcMain_->setFocus();
            });
    QMenu* show = submenu(view, "mainMenuShow", "&Показывать");
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool checked;
    } shows[] = {{"mainMenuFShow", "Сосредоточенные силы", "Ctrl+F", true},
                 {"mainMenuMShow", "Крутящие моменты", "Ctrl+M", true},
                 {"mainMenuQShow", "Распределённые нагрузки", "Ctrl+Q", true},
                 {"mainMenuHatchShow", "Штриховку в эпюрах", "Ctrl+U", true},
                 {"mainMenuReportShortLong", "Коротко/Целиком", "", false},
                 {"mainMenuHintShow", "Значения эпюр в подсказке", "", false}};
    for (const auto& s : shows) {
        QAction* action = AddAction(show, s.name, s.caption, QKeySequence(s.shortcut));
        action->setCheckable(true);
        action->setChecked(s.checked);
    }
    connect(Action("mainMenuReportShortLong"), &QAction::toggled, this, [this](bool shortMode) {
        pageControlEpur_->setCurrentIndex(pageControlEpur_->count() - 1);
        const session::ChangeOutcome outcome = session::ApplySettingsChange(
            session_,
            [shortMode](state::ProgramOptions& options) {
                options.ShortReport = shortMode;
                return std::string();
            },
            *messages_, true);
        (void)outcome; // the report mode is never refused
    });
    view->addSeparator();
    later(AddAction(view, "mainMenuViewAll", "&Вписать в окно", QKeySequence("F3")));
    later(AddAction(view, "mainMenuOy1", "Перевернуть Oy", QKeySequence("F7")));

    QMenu* analysis = submenu(nullptr, "mainMenuAnalise", "Расчёт");
    connect(AddAction(analysis, "mainMenuNeedProfile", "Подобрать сечение"), &QAction::triggered, this,
            [this] { material_->NeedProfil()->click(); });
    connect(AddAction(analysis, "mainMenuUserElement", "Произвольный элемент"), &QAction::triggered, this,
            [this] { btUserElementClick(*pageContext_, this); });
    QMenu* coefficients = submenu(analysis, "mainMenuCoeff", "Параметры");
    connect(AddAction(coefficients, "mainMenuProgib", "Относительный прогиб"), &QAction::triggered, this,
            [this] { btProgibClick(*pageContext_, this); });
    connect(AddAction(coefficients, "mainMenuE", "Модуль упругости"), &QAction::triggered, this,
            [this] { btEClick(*pageContext_, this); });
    connect(AddAction(coefficients, "mainMenugC", "Условий работы"), &QAction::triggered, this,
            [this] { btgCClick(*pageContext_, this); });
    analysis->addSeparator();
    connect(AddAction(analysis, "mainMenuConvert", "&Конвертер величин"), &QAction::triggered, this,
            [this] { tbCalcEdIzmClick(*pageContext_, this); });

    QMenu* help = submenu(nullptr, "mainMenuHelp", "Помощь");
    connect(AddAction(help, "mainMenuCallHelp", "&Справка", QKeySequence("F1")), &QAction::triggered,
            this, [this] { ShowHelp("contents"); });
    connect(AddAction(help, "mainMenuShowHint", "Подсказка дня..."), &QAction::triggered, this,
            [this] { mainMenuShowHintClick(); });
    help->addSeparator();
    connect(AddAction(help, "mainMenuAbout", "&О программе"), &QAction::triggered, this,
            [this] { ShowAbout(); });
}

void TMainForm::BuildPopupMenus()
{
    const auto paneMenu = [this](RichTextPane* pane, const char* menuName, const char* prefix, bool withClear) {
        auto* menu = new QMenu(pane);
        menu->setObjectName(menuName);
        QAction* selectAll = menu->addAction("&Выделить всё");
        selectAll->setObjectName(QString(prefix) + "SelectAll");
        connect(selectAll, &QAction::triggered, pane, &QTextEdit::selectAll);
        QAction* copy = menu->addAction("&Копировать");
        copy->setObjectName(QString(prefix) + "Copy");
        connect(copy, &QAction::triggered, pane, &QTextEdit::copy);
        if (withClear) {
            QAction* clear = menu->addAction("&Очистить");
            clear->setObjectName(QString(prefix) + "Clear");
            connect(clear, &QAction::triggered, this, [this] { pmConsClearClick(); });
        }
        pane->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pane, &QWidget::customContextMenuRequested, pane,
                [pane, menu](const QPoint& at) { menu->popup(pane->viewport()->mapToGlobal(at)); });
    };
    paneMenu(reConsole_, "pMenuCons", "pmCons", true);
    paneMenu(reResult_, "pMenuResult", "pmResult", false);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees its keys before the focused control does.
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && HandleKey(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // While the options grid has the focus the report gives way to the warning.
        const QWidget* focus = QApplication::focusWidget();
        const bool inGrid = focus && (focus == vleOptions_ || vleOptions_->isAncestorOf(focus));
        reResult_->setVisible(!inGrid);
        labelWarn_->setVisible(inGrid);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::event(QEvent* event)
{
    // The long hint of the control (or menu item) under the mouse goes to the last panel.
    // Qt's own handling would show it as a message that hides the panels meanwhile.
    if (event->type() == QEvent::StatusTip) {
        ShowAppHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::ShowAppHint(const QString& hint)
{
    stBar_->SetPanelText(StatusBar::kPanelCount - 1, hint.section('|', -1));
}

bool TMainForm::HandleKey(int key)
{
    switch (key) {
    case Qt::Key_F4:
        pageControl_->setCurrentIndex((pageControl_->currentIndex() + 1) % pageControl_->count());
        FocusInto(pageControl_->currentWidget());
        return true;
    case Qt::Key_F5: {
        // Over the seven diagram pages only; from the last one and from the report, the first.
        const int diagrams = pageControlEpur_->count() - 1;
        const int next = pageControlEpur_->currentIndex() + 1;
        pageControlEpur_->setCurrentIndex(next >= diagrams ? 0 : next);
        FocusInto(pageControlEpur_->currentWidget());
        return true;
    }
    case Qt::Key_F6:
        pageControlEpur_->setCurrentIndex(pageControlEpur_->count() - 1);
        FocusInto(pageControlEpur_->currentWidget());
        return true;
    default:
        return false;
    }
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event->key()))
        QMainWindow::keyPressEvent(event);
}

} // namespace kolvar::ui
