/*
 * Builds and runs the catalog editor's one window: two name fields above a grid with one row per
 * profile, a status count, a menu bar and a grid pop-up menu. Opening reads the file's bytes,
 * parses them with the catalog reader and fills the grid, keeping the rows read before a failure.
 * Saving checks every cell into a catalog structure before the file is written. Each command that
 * reshapes or reads the grid first calls FinishEditing, so text still in an open editor is not
 * lost. Dialogs and message boxes go through the replaceable OpenDialog, SaveDialog and MsgBox
 * members, and the constructor ends by running "Новый", so the window starts with one sample row.
 */
#include "catalog_editor/main_form.h"

#include "catalog_editor/command_line.h"
#include "design/catalog_file.h"
#include "model/decimal_separator.h"
#include "model/error.h"
#include "model/file_io.h"
#include "model/format.h"
#include "model/number_text.h"
#include "qt_shared/file_dialog.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace kolvar::profilnik {

// Remembers the editor it made last, so the window can commit typed text before it moves rows.
class TrackingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Records every editor it creates, so CatalogGrid::FinishEditing can find the one that is
    // open.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        last_ = editor;
        return editor;
    }
    QWidget* LastEditor() const { return last_; }

private:
    // QPointer turns null once the editor widget is deleted, so LastEditor never hands back a
    // dangling pointer; it is mutable because createEditor is a const override.
    mutable QPointer<QWidget> last_;
};

namespace {

// Number, name, the five numbers, then the geometry columns (empty where unknown).
constexpr int kFirstNumberColumn = 2;
// Column layout: 0 is the number, 1 the name, 2 to 6 the five numbers, and from 7 on the geometry.
constexpr int kFirstGeometryColumn = kFirstNumberColumn + 5;
constexpr int kColumns = kFirstGeometryColumn + static_cast<int>(model::kGeometryColumnCount);
// The list holds 18 widths and the title string below holds 18 titles, one for each column in
// order; any array slot past the initializers would be zero.
constexpr std::array<int, kColumns> kColumnWidths{30, 158, 56, 64, 60, 54, 53, 46, 46, 46, 46,
                                                  50, 56, 56, 46, 46, 50, 64};
// The titles are joined by CR LF and split on it when they become the grid's header labels.
const QString kColumnTitles = QStringLiteral("№\r\nЭлемент\r\nq,кг/м\r\nJx,см4\r\nWx,см3\r\nSx,см3\r\ntст,мм"
                                             "\r\nh,мм\r\nb,мм\r\ntf,мм\r\nR,мм\r\nA,см2\r\nIy,см4\r\nWy,см3"
                                             "\r\niy,см\r\nix,см\r\nIt,см4\r\nIw,см6");

const QString kCaption = QStringLiteral("Kolvar - Редактор сортаментов");
const QString kCountPrefix = QStringLiteral("Количество элементов = ");
const QString kFilter = QStringLiteral("Файлы сортамента (*.srt);;Все файлы (*)");

// The eight menu images, drawn rather than shipped as bitmaps.
QIcon MenuImage(int index)
{
    // Each image is a transparent 16 by 16 pixmap, with antialiasing off so lines fall on whole
    // pixels.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(40, 40, 40);
    p.setPen(ink);
    // Shared by images 4 to 6: a small white table in the top-left, leaving the lower right free
    // for a sign, after which the pen is reset to ink.
    const auto gridImage = [&p, &ink] {
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 11, 11);
        p.drawLine(1, 5, 12, 5);
        p.drawLine(1, 9, 12, 9);
        p.drawLine(5, 2, 5, 13);
        p.setPen(ink);
    };
    switch (index) {
    case 0: // new: a blank page with a folded corner
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14),
                                QPoint(3, 14)}));
        p.drawPolyline(QPolygon({QPoint(10, 1), QPoint(10, 4), QPoint(13, 4)}));
        break;
    case 1: // open: a yellow folder
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygon({QPoint(1, 3), QPoint(6, 3), QPoint(7, 5), QPoint(14, 5),
                                QPoint(14, 13), QPoint(1, 13)}));
        p.setBrush(QColor(250, 225, 130));
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
        break;
    case 2: // save: a diskette
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(1, 1, 13, 13);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(3, 9, 9, 5);
        break;
    case 3: // exit: a door with an arrow out
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(2, 1, 7, 13);
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawLine(8, 8, 14, 8);
        p.drawLine(12, 5, 14, 8);
        p.drawLine(12, 11, 14, 8);
        break;
    case 4: // add row: a grid with a green plus
        gridImage();
        p.setPen(QPen(QColor(20, 150, 20), 2));
        p.drawLine(12, 9, 12, 15);
        p.drawLine(9, 12, 15, 12);
        break;
    case 5: // delete row: a grid with a red minus
        gridImage();
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawLine(9, 12, 15, 12);
        break;
    case 6: // clear table: a grid crossed out
        gridImage();
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawLine(9, 9, 15, 15);
        p.drawLine(15, 9, 9, 15);
        break;
    // Index 7 and any other index not handled above draw this image.
    default: { // about: a question mark in a blue disc
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(QColor(50, 100, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    }
    return QIcon(pixmap);
}

// Why a catalog file could not be read, in the editor's words.
QString ReadFaultText(const model::FileRead& read)
{
    switch (read.Fault) {
    case model::ReadFault::NotRegularFile:
        return QStringLiteral("это не обычный файл");
    case model::ReadFault::TooLarge:
        // The byte limit is shifted right by 20 to give whole megabytes, with any fraction
        // dropped.
        return QStringLiteral("файл больше %1 МБ").arg(model::kMaxInputFileBytes >> 20);
    case model::ReadFault::System:
        return QString::fromStdString(model::SystemErrorText(read.SystemError));
    case model::ReadFault::None:
        break;
    }
    // ReadFault::None has no reason to show, so its text is empty.
    return {};
}

// How many lines the bytes hold, with the catalog reader's line ends (CR LF, LF or CR).
int LineCount(std::string_view bytes)
{
    // A CR directly followed by LF counts as one line end; each other CR or LF counts as one.
    int lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            ++lines;
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        }
    }
    // A last line without a line end still counts, so "a\r\nb\rc" gives 3 and an empty text gives
    // 0.
    const bool unterminated = !bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n';
    return lines + (unterminated ? 1 : 0);
}

// Grid rows for an opened catalog: its profiles, and after a failure also rows for the
// profiles that the rest of the file can still hold (a name line and a number line each),
// never more than its count promises. A damaged count thus costs no memory for profiles the
// file does not have.
int RowsFor(std::string_view bytes, const design::CatalogReadResult& read)
{
    // The line count minus the five header lines, halved, gives how many profiles the rest of the
    // file can hold.
    constexpr int kHeaderLines = 5;
    const int complete = static_cast<int>(read.File.Profiles.size());
    // A complete read shows exactly the profiles it returned.
    if (read.Status == design::CatalogReadStatus::Loaded)
        return complete;
    // The +1 rounds up, so a trailing name line without its number line still gets a row: 16 lines
    // give (11 + 1) / 2 = 6.
    const int held = (std::max(0, LineCount(bytes) - kHeaderLines) + 1) / 2;
    // The upper bound is raised to at least `complete` because std::clamp needs lo not above hi;
    // with 3 profiles read, a count of 100 and room for 6, the grid gets 6 rows, and the outer max
    // keeps at least one row.
    return std::max(1, std::clamp(held, complete, std::max(complete, read.Count)));
}

} // namespace

// The profile grid; it commits a cell being typed into before rows move or the file is saved.
class CatalogGrid final : public QTableWidget {
public:
    explicit CatalogGrid(QWidget* parent) : QTableWidget(parent), delegate_(new TrackingDelegate(this))
    {
        setItemDelegate(delegate_);
    }
    void FinishEditing()
    {
        // Only while a cell is in edit mode: commitData writes the editor's text into the item,
        // and closeEditor with NoHint closes it without moving the current cell.
        if (state() != QAbstractItemView::EditingState)
            return;
        if (QWidget* editor = delegate_->LastEditor()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

private:
    TrackingDelegate* delegate_;
};

// Derives the dialogs' start folder and sidebar places from the program folder, then builds the
// window with them.
TMainForm::TMainForm(const std::filesystem::path& programFolder, QWidget* parent)
    : TMainForm(design::CatalogEditingPlaces(programFolder, design::CatalogFoldersOf(programFolder),
                                             design::ShippedCatalogsWritable(programFolder)),
                parent)
{
}

TMainForm::TMainForm(design::EditingPlaces places, QWidget* parent)
    : QMainWindow(parent), places_(std::move(places))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kCaption);
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);
    setMinimumSize(200, 250);
    // Wide enough for the five numbers at once; the geometry columns scroll into view.
    resize(760, 448);
    // Centres the window on the primary screen's free area; without a screen it keeps the default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelUp_ = new QWidget(central);
    PanelUp_->setObjectName(QStringLiteral("PanelUp"));
    // The fixed height fits the two label and edit pairs placed at tops 24 and 64.
    PanelUp_->setFixedHeight(97);
    // Each label sits 16 pixels above its edit and is made the edit's buddy.
    const auto labelledEdit = [this](const char* name, const QString& label, int top) {
        auto* caption = new QLabel(label, PanelUp_);
        caption->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        caption->setGeometry(8, top - 16, 300, 14);
        auto* edit = new QLineEdit(PanelUp_);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(8, top, 300, 21);
        caption->setBuddy(edit);
        return edit;
    };
    lbeSortNameRus_ = labelledEdit("lbeSortNameRus", QStringLiteral("Наименование сортамента - рус"), 24);
    lbeSortNameEng_ = labelledEdit("lbeSortNameEng", QStringLiteral("Наименование сортамента - eng"), 64);
    // The filter catches the panel's resize events, so the edits stretch with the window through
    // PanelUpResize.
    PanelUp_->installEventFilter(this);
    layout->addWidget(PanelUp_);

    sgSort_ = new CatalogGrid(central);
    sgSort_->setObjectName(QStringLiteral("sgSort"));
    sgSort_->setToolTip(QStringLiteral("Правая кнопка - контекстное меню"));
    sgSort_->setColumnCount(kColumns);
    sgSort_->setHorizontalHeaderLabels(kColumnTitles.split(QStringLiteral("\r\n")));
    sgSort_->verticalHeader()->hide();
    sgSort_->verticalHeader()->setMinimumSectionSize(16);
    sgSort_->verticalHeader()->setDefaultSectionSize(16);
    sgSort_->horizontalHeader()->setDefaultSectionSize(30);
    sgSort_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < kColumns; ++column)
        sgSort_->setColumnWidth(column, kColumnWidths[static_cast<std::size_t>(column)]);
    sgSort_->setShowGrid(true);
    sgSort_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sgSort_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key or click on a cell starts editing, which is why commands must call FinishEditing
    // before they move rows or read cells.
    sgSort_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgSort_->setTabKeyNavigation(true);
    // Right clicks then emit customContextMenuRequested, which BuildMenus connects to the pop-up
    // menu.
    sgSort_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(sgSort_, 1);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("stBar"));
    // This first text is replaced when menuNewFileClick runs at the end of the constructor.
    statusPanel_ = new QLabel(QStringLiteral("Количество элементов: 1"), bar);
    statusPanel_->setMinimumWidth(50);
    bar->addWidget(statusPanel_, 1);
    setStatusBar(bar);

    BuildMenus();

    // The default message box is modal, titled with the window caption, and returns the button
    // pressed, taken from exec's result.
    const auto warnWith = [this](QMessageBox::Icon icon, const QString& text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton) {
        QMessageBox box(icon, windowTitle(), text, buttons, this);
        box.setDefaultButton(defaultButton);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    MsgBox = warnWith;

    // Runs last, once every widget it writes to exists.
    menuNewFileClick();
}

void TMainForm::BuildMenus()
{
    struct Item {
        const char* name;
        QString caption;
        QKeySequence keys;
        int image;
        void (TMainForm::*handler)();
    };
    // Each item becomes an action with its drawn image, object name and shortcut, connected to the
    // member handler it names.
    const auto addItems = [this](QMenu* menu, std::initializer_list<Item> items) {
        for (const Item& item : items) {
            QAction* action = menu->addAction(MenuImage(item.image), item.caption);
            action->setObjectName(QString::fromLatin1(item.name));
            action->setShortcut(item.keys);
            connect(action, &QAction::triggered, this, item.handler);
        }
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    addItems(file, {{"menuNewFile", QStringLiteral("Новый"), QKeySequence(Qt::CTRL | Qt::Key_N), 0,
                     &TMainForm::menuNewFileClick},
                    {"menuOpenFile", QStringLiteral("Открыть"), QKeySequence(Qt::CTRL | Qt::Key_O), 1,
                     &TMainForm::menuOpenFileClick},
                    {"menuSaveFile", QStringLiteral("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S), 2,
                     &TMainForm::menuSaveFileClick},
                    {"menuExit", QStringLiteral("Выход"), QKeySequence(Qt::CTRL | Qt::Key_X), 3,
                     &TMainForm::menuExitClick}});
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Правка"));
    // "Очистить таблицу" runs the same handler as "Новый", so clearing also forgets the current
    // file and resets both names.
    addItems(edit, {{"menuAddRow", QStringLiteral("Добавить строку"), QKeySequence(Qt::CTRL | Qt::Key_U), 4,
                     &TMainForm::menuAddClick},
                    {"menuDelRow", QStringLiteral("Удалить строку"), QKeySequence(Qt::CTRL | Qt::Key_I), 5,
                     &TMainForm::menuDelClick},
                    {"menuClearTable", QStringLiteral("Очистить таблицу"), QKeySequence(Qt::CTRL | Qt::Key_D),
                     6, &TMainForm::menuNewFileClick}});
    // A menu bar shows an icon instead of the title, so "Помощь" keeps its text only.
    QMenu* help = menuBar()->addMenu(QStringLiteral("Помощь"));
    addItems(help, {{"menuAbout", QStringLiteral("О программе"), QKeySequence(Qt::CTRL | Qt::Key_H), 7,
                     &TMainForm::menuAboutClick}});

    // The pop-up's keys work only while it is open, so they do not clash with the main menu.
    auto* pmSort = new QMenu(this);
    pmSort->setObjectName(QStringLiteral("pmSort"));
    addItems(pmSort, {{"menuAdd", QStringLiteral("Добавить"), QKeySequence(Qt::CTRL | Qt::Key_U), 4,
                       &TMainForm::menuAddClick},
                      {"menuDel", QStringLiteral("Удалить"), QKeySequence(Qt::CTRL | Qt::Key_I), 5,
                       &TMainForm::menuDelClick},
                      {"menuClear", QStringLiteral("Очистить"), QKeySequence(Qt::CTRL | Qt::Key_D), 6,
                       &TMainForm::menuNewFileClick}});
    // The signal gives a point in viewport coordinates; mapToGlobal turns it into the screen point
    // that popup needs.
    connect(sgSort_, &QWidget::customContextMenuRequested, this, [this, pmSort](const QPoint& at) {
        pmSort->popup(sgSort_->viewport()->mapToGlobal(at));
    });
}

QTableWidget* TMainForm::Grid() const { return sgSort_; }

int TMainForm::ProfileCount() const { return sgSort_->rowCount(); }

QString TMainForm::StatusText() const { return statusPanel_->text(); }

void TMainForm::SetStatus(const QString& text) { statusPanel_->setText(text); }

// Rows here count profiles from 0; the grid's title row is its header.
void TMainForm::SetCell(int row, int column, const QString& text)
{
    // An existing item is reused; otherwise a new item is made and handed to the table.
    if (QTableWidgetItem* item = sgSort_->item(row, column))
        item->setText(text);
    else
        sgSort_->setItem(row, column, new QTableWidgetItem(text));
}

QString TMainForm::CellText(int row, int column) const
{
    const QTableWidgetItem* item = sgSort_->item(row, column);
    // A cell that never got an item reads as empty text.
    return item ? item->text() : QString();
}

void TMainForm::SetProfileRows(int count)
{
    // Dropping to zero rows first discards every old item, so no text from the previous catalog
    // survives into rows that are kept.
    sgSort_->setRowCount(0);
    sgSort_->setRowCount(count);
    for (int row = 0; row < count; ++row)
        for (int column = 0; column < kColumns; ++column)
            SetCell(row, column, QString());
}

void TMainForm::RenumberFrom(int row)
{
    // Column 0 shows the 1-based position: row 0 reads "1".
    for (int r = row; r < sgSort_->rowCount(); ++r)
        SetCell(r, 0, QString::number(r + 1));
}

void TMainForm::menuNewFileClick()
{
    // An editor still open would otherwise write its text into the fresh row.
    sgSort_->FinishEditing();
    currentFile_.clear();
    SetProfileRows(1);
    // Seven cells: the number, a sample name and 1 for each of the five numbers; the geometry
    // cells stay empty.
    const QStringList cells =
        QStringLiteral("1\r\nМой Элемент\r\n1\r\n1\r\n1\r\n1\r\n1").split(QStringLiteral("\r\n"));
    for (int column = 0; column < static_cast<int>(cells.size()); ++column)
        SetCell(0, column, cells[column]);
    lbeSortNameRus_->setText(QStringLiteral("Мой сортамент"));
    lbeSortNameEng_->setText(QStringLiteral("My dimension"));
    SetStatus(kCountPrefix + QStringLiteral(" 1"));
}

void TMainForm::menuOpenFileClick()
{
    const QString chosen = RunFileDialog(false, QStringLiteral("Открытие файла сортамента"));
    if (!chosen.isEmpty())
        OpenCatalog(chosen);
}

void TMainForm::OpenCatalog(const QString& chosen)
{
    sgSort_->FinishEditing();
    const std::filesystem::path path = chosen.toStdString();
    const model::FileRead file = model::ReadInputFile(path);
    // On any read fault there are no bytes; the grid and names keep their old contents.
    if (!file.Bytes) {
        ReportError(QStringLiteral("Не удалось прочитать файл сортамента: ") + chosen + " (" +
                    ReadFaultText(file) + ")");
        return;
    }
    const design::CatalogReadResult read = design::ReadCatalogFile(*file.Bytes, design::NameLine::English);
    // A file with an overlong line is not opened at all: nothing of it was read.
    if (read.Status == design::CatalogReadStatus::LongLine) {
        ReportError(QStringLiteral("Не удалось прочитать файл сортамента: ") + chosen + " (" +
                    QString::fromStdString(design::CatalogLineText(read)) + ")");
        return;
    }
    lbeSortNameRus_->setText(QString::fromStdString(read.File.NameRu));
    lbeSortNameEng_->setText(QString::fromStdString(read.File.NameEn));
    if (read.Status == design::CatalogReadStatus::Skipped) {
        menuNewFileClick();
        return;
    }
    // The path is kept only once rows are shown, and SaveStart uses it to propose a save target.
    currentFile_ = path;

    // A failed read keeps the rows before the failure, the rest numbered and empty.
    const int rows = RowsFor(*file.Bytes, read);
    // Every row, including the empty ones kept after a failure, gets its number.
    SetProfileRows(rows);
    RenumberFrom(0);
    int row = 0;
    // Profiles fill rows from 0 in file order; rows past the last profile read stay empty.
    for (const model::TS& profile : read.File.Profiles) {
        SetCell(row, 1, QString::fromStdString(profile.Name));
        const std::array<model::Fixed, 5> numbers{profile.Q, profile.Jx, profile.Wx, profile.Sx,
                                                   profile.Tst};
        for (std::size_t k = 0; k < numbers.size(); ++k)
            SetCell(row, kFirstNumberColumn + static_cast<int>(k),
                    QString::fromStdString(model::FormatGeneral(numbers[k].ToReal())));
        // An unknown geometry value leaves its cell empty, matching how SaveCatalog writes an
        // empty cell back as unknown.
        for (std::size_t k = 0; k < model::kGeometryColumnCount; ++k)
            if (const std::optional<model::Fixed>& value = profile.Geometry.Values[k])
                SetCell(row, kFirstGeometryColumn + static_cast<int>(k),
                        QString::fromStdString(model::FormatGeneral(value->ToReal())));
        ++row;
    }
    // The count is of grid rows, so after a failure it includes the empty rows.
    SetStatus(kCountPrefix + QString::number(rows));

    const QString fileName = QString::fromStdString(path.filename().string());
    // The error is shown after the grid is filled, so the part that was read is already in the
    // window; a successful read reports nothing.
    switch (read.Status) {
    case design::CatalogReadStatus::BadNumber:
        ReportError(QString::fromStdString(design::CatalogLineText(read)) +
                    QStringLiteral("Ошибка чтения элемента: %1, Позиция элемента: %2, Файл сортамента: %3")
                        .arg(QString::fromStdString(read.FailedName))
                        .arg(read.FailedProfile)
                        .arg(fileName));
        break;
    case design::CatalogReadStatus::Truncated:
        ReportError(QString::fromStdString(design::CatalogTruncatedMessage()) + fileName);
        break;
    case design::CatalogReadStatus::BadText:
        ReportError(QString::fromStdString(design::CatalogBadByteMessage()) + fileName);
        break;
    default:
        break;
    }
}

void TMainForm::menuSaveFileClick()
{
    (void)SaveCatalog();
}

bool TMainForm::SaveCatalog()
{
    // The dialog comes first: if it is cancelled nothing is read from the grid and any open editor
    // stays open.
    const QString chosen = RunFileDialog(true, QStringLiteral("Сохранение файла сортамента"));
    if (chosen.isEmpty())
        return false;
    sgSort_->FinishEditing();

    // Every cell is checked before the file is touched, so a typing slip cannot cost the old file.
    design::CatalogFile file;
    file.NameRu = lbeSortNameRus_->text().toStdString();
    file.NameEn = lbeSortNameEng_->text().toStdString();
    const char separator = model::DecimalSeparator();
    for (int row = 0; row < sgSort_->rowCount(); ++row) {
        model::TS profile;
        profile.Name = CellText(row, 1).toStdString();
        // One pointer per number column: the first five point into the local `five`, the rest into
        // the profile's geometry, so one loop fills both.
        std::array<std::optional<model::Fixed>*, kColumns - kFirstNumberColumn> numbers{};
        std::array<std::optional<model::Fixed>, 5> five;
        for (std::size_t k = 0; k < five.size(); ++k)
            numbers[k] = &five[k];
        for (std::size_t k = 0; k < model::kGeometryColumnCount; ++k)
            numbers[five.size() + k] = &profile.Geometry.Values[k];
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            const int column = kFirstNumberColumn + static_cast<int>(k);
            const QString cell = CellText(row, column);
            // A geometry number may be left empty: the catalog then does not know it.
            if (column >= kFirstGeometryColumn && cell.trimmed().isEmpty())
                continue;
            const std::string text = cell.toStdString();
            const std::optional<model::Fixed> value = model::ParseFixed(text, separator);
            // A geometry value must also not be negative.
            if (!value || (column >= kFirstGeometryColumn && value->Raw() < 0)) {
                // The bad cell becomes current so the user lands on it once the message is closed.
                sgSort_->setCurrentCell(row, column);
                // The row is shown counted from 1 and the column as its grid index, so a slip in
                // Jx of the first row reads "строке 1 в столбце 3"; CR LF is turned into LF for
                // the box.
                RunMessageBox(QMessageBox::Critical,
                              QStringLiteral("Ошибка сохранения файла сортамента!\n\n") +
                                  QString::fromStdString(model::Format(
                                      "Данные в строке %d в столбце %d\r\nневозможно конвертировать в "
                                      "числовое значение!",
                                      {row + 1, column}))
                                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                              QMessageBox::Ok, QMessageBox::Ok);
                // Leaving here writes nothing, so the file on disk keeps its old contents.
                return false;
            }
            *numbers[k] = *value;
        }
        // Each of the five is set here, since the loop above either filled them all or returned.
        profile.Q = *five[0];
        profile.Jx = *five[1];
        profile.Wx = *five[2];
        profile.Sx = *five[3];
        profile.Tst = *five[4];
        file.Profiles.push_back(std::move(profile));
    }
    // Failures of the write arrive as Error exceptions; the current file changes only after a
    // successful write.
    try {
        design::WriteCatalogFileTo(chosen.toStdString(), file);
        currentFile_ = chosen.toStdString();
        return true;
    } catch (const Error& error) {
        ReportError(QString::fromStdString(error.what()));
        return false;
    }
}

void TMainForm::menuAddClick()
{
    sgSort_->FinishEditing();
    // Without a current cell the new row goes first and the selection lands on column 0.
    const int row = sgSort_->currentRow() < 0 ? 0 : sgSort_->currentRow();
    const int column = sgSort_->currentColumn() < 0 ? 0 : sgSort_->currentColumn();
    // The new row takes the current row's place and pushes it down.
    sgSort_->insertRow(row);
    for (int c = 0; c < kColumns; ++c)
        SetCell(row, c, QString());
    // Rows from the insertion point down move one place, so their numbers are rewritten.
    RenumberFrom(row);
    // The new row is the highlighted one, not the row it pushed down.
    sgSort_->setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
    SetStatus(kCountPrefix + QString::number(sgSort_->rowCount()));
}

void TMainForm::menuDelClick()
{
    sgSort_->FinishEditing();
    // The last remaining row is never removed: it is blanked and numbered 1, and the status is
    // left as it was.
    if (sgSort_->rowCount() <= 1) {
        for (int c = 0; c < kColumns; ++c)
            SetCell(0, c, QString());
        SetCell(0, 0, QStringLiteral("1"));
        return;
    }
    const int row = sgSort_->currentRow() < 0 ? 0 : sgSort_->currentRow();
    const int column = sgSort_->currentColumn() < 0 ? 0 : sgSort_->currentColumn();
    // Rows below the removed one move up one place and are renumbered.
    sgSort_->removeRow(row);
    RenumberFrom(row);
    // Deleting the bottom row leaves `row` equal to the new count, so min selects the new last
    // row: with 3 rows, removing row 2 selects row 1.
    sgSort_->setCurrentCell(std::min(row, sgSort_->rowCount() - 1), column,
                            QItemSelectionModel::ClearAndSelect);
    SetStatus(kCountPrefix + QString::number(sgSort_->rowCount()));
}

// close goes through closeEvent, so "Выход" also asks whether to save.
void TMainForm::menuExitClick() { close(); }

void TMainForm::menuAboutClick()
{
    RunMessageBox(QMessageBox::Question, kCaption + QStringLiteral("\nВерсия ") + QString::fromLatin1(kProfilnikVersion),
                  QMessageBox::Ok, QMessageBox::Ok);
}

void TMainForm::PanelUpResize()
{
    // The edits sit 8 pixels from the panel's left edge, so 16 leaves the same margin on the
    // right.
    const int width = PanelUp_->width() - 16;
    for (QLineEdit* edit : {lbeSortNameRus_, lbeSortNameEng_})
        edit->resize(width, edit->height());
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PanelUp_ && event->type() == QEvent::Resize)
        PanelUpResize();
    // The event is passed on, not consumed, so the panel still handles its own resize.
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::FormClose()
{
    // Cancel is the default button, so Enter alone keeps the window.
    const QMessageBox::StandardButton answer =
        RunMessageBox(QMessageBox::Warning, QStringLiteral("Сохранить исходные данные?"),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    // A save that did not happen (cancelled, a bad cell, a failed write) keeps the window
    // and the catalog being edited.
    if (answer == QMessageBox::Yes)
        return SaveCatalog();
    // Only an explicit No closes without saving; Cancel or a closed box keeps the window.
    return answer == QMessageBox::No;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open.
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

QString TMainForm::StartFolder() const
{
    return QString::fromStdString(places_.StartFolder.string());
}

QString TMainForm::SaveStart() const
{
    // The proposal is worked out from the editing places and the last file opened or saved.
    return QString::fromStdString(design::SaveProposal(places_, currentFile_).string());
}

QString TMainForm::RunFileDialog(bool save, const QString& title)
{
    const QString start = save ? SaveStart() : StartFolder();
    // When a test has set the matching hook, it answers in place of the real dialog.
    if (save && SaveDialog)
        return SaveDialog(title, start, kFilter);
    if (!save && OpenDialog)
        return OpenDialog(title, start, kFilter);

    QFileDialog dialog(this, title, start, kFilter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only an existing file; saving accepts a new name.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    qt_shared::FitFileDialog(dialog);
    // A name typed without a suffix gets ".srt".
    dialog.setDefaultSuffix(QStringLiteral("srt"));
    QList<QUrl> places = dialog.sidebarUrls();
    // The catalog folders are added after the sidebar places the dialog already offers.
    for (const std::filesystem::path& folder : places_.SideBar)
        places.append(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
    dialog.setSidebarUrls(places);
    // A cancelled dialog, or one with no selected file, gives an empty result, which callers treat
    // as Cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QMessageBox::StandardButton TMainForm::RunMessageBox(QMessageBox::Icon icon, const QString& text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    // Every box in the window goes through MsgBox, so a test that replaces it sees each message
    // and chooses each answer.
    return MsgBox(icon, text, buttons, defaultButton);
}

void TMainForm::ReportError(const QString& text)
{
    RunMessageBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace kolvar::profilnik
