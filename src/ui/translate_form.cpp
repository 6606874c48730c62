#include "ui/translate_form.h"

#include "localisation/lcf.h"
#include "model/sorted_text_list.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kolvar::ui {

namespace {

using PathItem = localisation::PropertyPathItem;

bool Is(const PathItem& item, const char* name, bool indexed)
{
    return model::CompareTextIgnoreCase(item.Name, name) == 0 && item.Index.has_value() == indexed;
}

// One text of one object: read and write.
struct TextSlot {
    std::function<QString()> Get;
    std::function<void(const QString&)> Set;
};

// The slot of a text property with a getter and a setter of the object's class.
template <typename Object, typename Class>
TextSlot Slot(Object* object, QString (Class::*get)() const, void (Class::*set)(const QString&))
{
    return {[=] { return (object->*get)(); }, [=](const QString& t) { (object->*set)(t); }};
}

QString HintText(const QString& toolTip, const QString& statusTip)
{
    return statusTip.isEmpty() || statusTip == toolTip ? toolTip : toolTip + '|' + statusTip;
}

// The page of a tab widget that holds `widget` (the widget itself or a scroll box around it).
std::optional<std::pair<QTabWidget*, QWidget*>> TabPageOf(QWidget* widget)
{
    for (int depth = 0; widget && depth < 4; ++depth, widget = widget->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(widget) >= 0)
            return std::pair{tabs, widget};
    }
    return std::nullopt;
}

std::optional<TextSlot> HeaderSection(QObject* object, int k)
{
    if (auto* table = qobject_cast<QTableWidget*>(object)) {
        if (k >= table->columnCount())
            return std::nullopt;
        return TextSlot{[=] { return table->horizontalHeaderItem(k) ? table->horizontalHeaderItem(k)->text() : QString(); },
                        [=](const QString& t) {
                            if (table->horizontalHeaderItem(k))
                                table->horizontalHeaderItem(k)->setText(t);
                            else
                                table->setHorizontalHeaderItem(k, new QTableWidgetItem(t));
                        }};
    }
    if (auto* tree = qobject_cast<QTreeWidget*>(object)) {
        if (k >= tree->columnCount())
            return std::nullopt;
        return TextSlot{[=] { return tree->headerItem()->text(k); }, [=](const QString& t) { tree->headerItem()->setText(k, t); }};
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(object); view && view->model()) {
        if (k >= view->model()->columnCount())
            return std::nullopt;
        return TextSlot{[=] { return view->model()->headerData(k, Qt::Horizontal).toString(); },
                        [=](const QString& t) { view->model()->setHeaderData(k, Qt::Horizontal, t); }};
    }
    return std::nullopt;
}

std::optional<TextSlot> ItemOf(QObject* object, int k)
{
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        if (k >= combo->count())
            return std::nullopt;
        return TextSlot{[=] { return combo->itemText(k); }, [=](const QString& t) { combo->setItemText(k, t); }};
    }
    if (auto* list = qobject_cast<QListWidget*>(object)) {
        if (k >= list->count())
            return std::nullopt;
        return TextSlot{[=] { return list->item(k)->text(); }, [=](const QString& t) { list->item(k)->setText(t); }};
    }
    QAbstractButton* button = nullptr;
    if (auto* group = qobject_cast<QButtonGroup*>(object)) {
        button = group->button(k);
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        const QList<QRadioButton*> radios = widget->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        if (k < radios.size())
            button = radios[k];
    }
    if (!button)
        return std::nullopt;
    return Slot(button, &QAbstractButton::text, &QAbstractButton::setText);
}

std::optional<TextSlot> CaptionOf(QObject* object, QWidget& window)
{
    if (object == &window)
        return Slot(&window, &QWidget::windowTitle, &QWidget::setWindowTitle);
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return Slot(button, &QAbstractButton::text, &QAbstractButton::setText);
    if (auto* label = qobject_cast<QLabel*>(object))
        return Slot(label, &QLabel::text, &QLabel::setText);
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return Slot(group, &QGroupBox::title, &QGroupBox::setTitle);
    if (auto* action = qobject_cast<QAction*>(object))
        return Slot(action, &QAction::text, &QAction::setText);
    if (auto* menu = qobject_cast<QMenu*>(object))
        return Slot(menu, &QMenu::title, &QMenu::setTitle);
    if (const auto page = TabPageOf(qobject_cast<QWidget*>(object))) {
        auto [tabs, widget] = *page;
        return TextSlot{[=] { return tabs->tabText(tabs->indexOf(widget)); },
                        [=](const QString& t) { tabs->setTabText(tabs->indexOf(widget), t); }};
    }
    // Any other widget (a dock, one of our collapsing panels): its title.
    if (auto* widget = qobject_cast<QWidget*>(object))
        return Slot(widget, &QWidget::windowTitle, &QWidget::setWindowTitle);
    return std::nullopt;
}

std::optional<TextSlot> TextOf(QObject* object)
{
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return Slot(edit, &QLineEdit::text, &QLineEdit::setText);
    if (auto* label = qobject_cast<QLabel*>(object))
        return Slot(label, &QLabel::text, &QLabel::setText);
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return Slot(button, &QAbstractButton::text, &QAbstractButton::setText);
    return std::nullopt;
}

// "short|long": the tool tip and the status tip, as SetHint gives them (actions and widgets).
template <typename Object>
TextSlot HintSlot(Object* object)
{
    return {[=] { return HintText(object->toolTip(), object->statusTip()); },
            [=](const QString& t) {
                object->setToolTip(t.section('|', 0, 0));
                object->setStatusTip(t.section('|', -1));
            }};
}

std::optional<TextSlot> HintOf(QObject* object)
{
    if (auto* action = qobject_cast<QAction*>(object))
        return HintSlot(action);
    if (auto* widget = qobject_cast<QWidget*>(object))
        return HintSlot(widget);
    return std::nullopt;
}

std::optional<TextSlot> LineOf(QObject* object, int k)
{
    std::function<QString()> get;
    std::function<void(const QString&)> set;
    if (auto* label = qobject_cast<QLabel*>(object)) {
        get = [=] { return label->text(); };
        set = [=](const QString& t) { label->setText(t); };
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(object)) {
        get = [=] { return plain->toPlainText(); };
        set = [=](const QString& t) { plain->setPlainText(t); };
    } else {
        return std::nullopt;
    }
    if (k >= get().split('\n').size())
        return std::nullopt;
    return TextSlot{[=] { return get().split('\n')[k]; },
                    [=](const QString& t) {
                        QStringList lines = get().split('\n');
                        lines[k] = t;
                        set(lines.join('\n'));
                    }};
}

QLabel* BuddyLabelOf(QWidget& window, QObject* object)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() == object)
            return label;
    return nullptr;
}

std::optional<TextSlot> Resolve(QWidget& window, QObject* object, const std::vector<PathItem>& path)
{
    if (path.size() == 1) {
        const PathItem& item = path.front();
        if (Is(item, "Caption", false))
            return CaptionOf(object, window);
        if (Is(item, "Hint", false))
            return HintOf(object);
        if (Is(item, "Text", false))
            return TextOf(object);
        if (Is(item, "Items", true))
            return ItemOf(object, *item.Index);
        if (Is(item, "Tabs", true)) {
            auto* tabs = qobject_cast<QTabWidget*>(object);
            const int k = *item.Index;
            if (!tabs || k >= tabs->count())
                return std::nullopt;
            return TextSlot{[=] { return tabs->tabText(k); }, [=](const QString& t) { tabs->setTabText(k, t); }};
        }
        if (Is(item, "TitleCaptions", true))
            return HeaderSection(object, *item.Index);
        if (Is(item, "Lines", true))
            return LineOf(object, *item.Index);
        return std::nullopt;
    }
    if (path.size() == 2 && Is(path[1], "Caption", false)) {
        if (Is(path[0], "Columns", true))
            return HeaderSection(object, *path[0].Index);
        if (Is(path[0], "EditLabel", false)) {
            QLabel* label = BuddyLabelOf(window, object);
            if (!label)
                return std::nullopt;
            return Slot(label, &QLabel::text, &QLabel::setText);
        }
    }
    return std::nullopt;
}

// A component of the window by name: the window itself, or an object below it that does not
// belong to another window (a dialog parented to this one has its own table). Menus are
// windows of their own to Qt but belong to the window that holds them.
QObject* FindComponent(QWidget& window, const QString& name)
{
    if (window.objectName().compare(name, Qt::CaseInsensitive) == 0)
        return &window;
    std::vector<QObject*> pending(window.children().begin(), window.children().end());
    while (!pending.empty()) {
        QObject* object = pending.back();
        pending.pop_back();
        const auto* widget = qobject_cast<QWidget*>(object);
        if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget))
            continue;
        if (object->objectName() == name)
            return object;
        pending.insert(pending.end(), object->children().begin(), object->children().end());
    }
    return nullptr;
}

// The dynamic property that keeps a component's built-in text of one path.
QByteArray RecordName(const std::string& path) { return QByteArray("kolvarBuiltin:") + path.c_str(); }

} // namespace

bool TranslateForm(QWidget& window)
{
    const auto language = localisation::ActiveLanguage();
    if (!language || window.objectName().isEmpty())
        return false;
    const std::optional<localisation::TProps> props =
        language->ReadProps(("T" + window.objectName()).toUpper().toStdString());
    if (!props)
        return false;
    for (const localisation::TProp& prop : *props) {
        if (prop.HasValue && prop.Value == "#")
            continue;
        QObject* component = FindComponent(window, QString::fromStdString(prop.ComponentName));
        const auto path = component ? localisation::ParsePropertyPath(prop.PropertyPath) : std::nullopt;
        const std::optional<TextSlot> slot = path ? Resolve(window, component, *path) : std::nullopt;
        if (!slot)
            continue;
        const QByteArray record = RecordName(prop.PropertyPath);
        const QVariant builtin = component->property(record.constData());
        QString wanted;
        if (prop.HasValue) {
            if (!builtin.isValid())
                component->setProperty(record.constData(), slot->Get());
            wanted = QString::fromStdString(prop.Value);
        } else if (builtin.isValid()) {
            wanted = builtin.toString();
        } else {
            continue;
        }
        if (slot->Get() != wanted)
            slot->Set(wanted);
    }
    return true;
}

WindowTranslator::WindowTranslator(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool WindowTranslator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget) && !widget->objectName().isEmpty())
            TranslateForm(*widget);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kolvar::ui
