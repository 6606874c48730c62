#pragma once

// The English window entries of the shipped translation source against the windows' built-in
// Russian texts: a hint keeps its "short|long" split and a caption its accelerator.
#include "lang_source.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kolvar::testing {

// The text a window entry replaces, as the window shows it in Russian.
inline std::optional<QString> BuiltInText(QObject* target, const std::string& path)
{
    if (path == "Hint") {
        if (auto* w = qobject_cast<QWidget*>(target))
            return w->toolTip() == w->statusTip() ? w->toolTip() : w->toolTip() + "|" + w->statusTip();
        return std::nullopt;
    }
    if (path == "Caption") {
        if (auto* a = qobject_cast<QAction*>(target))
            return a->text();
        if (auto* m = qobject_cast<QMenu*>(target))
            return m->title();
        if (auto* b = qobject_cast<QAbstractButton*>(target))
            return b->text();
        if (auto* l = qobject_cast<QLabel*>(target))
            return l->text();
        if (auto* g = qobject_cast<QGroupBox*>(target))
            return g->title();
        if (auto* w = qobject_cast<QWidget*>(target)) {
            for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(up); tabs && tabs->indexOf(w) >= 0)
                    return tabs->tabText(tabs->indexOf(w));
            return w->windowTitle();
        }
    }
    if (path == "EditLabel.Caption")
        for (QLabel* label : target->parent()->findChildren<QLabel*>())
            if (label->buddy() == target)
                return label->text();
    return std::nullopt;
}

// Checks every English entry of the given window tables (class name in upper case → the
// window); a target that the window lacks is a failure. Returns how many were compared.
inline int CheckWindowEntries(const std::filesystem::path& langSource, const std::map<std::string, QWidget*>& windows)
{
    const lcfbuild::LangSource source = lcfbuild::ReadLangSource(langSource);
    int checked = 0;
    for (const lcfbuild::SourceWindow& window : source.windows) {
        const auto found = windows.find(window.className);
        if (found == windows.end())
            continue;
        if (!found->second) {
            ADD_FAILURE() << window.className << " is not open";
            continue;
        }
        for (const lcfbuild::SourceEntry& entry : window.entries) {
            const auto english = entry.values.find(1033);
            if (english == entry.values.end() || english->second == "#")
                continue;
            const std::string name = entry.target.substr(0, entry.target.find('-'));
            const std::string path = entry.target.substr(entry.target.find('-') + 1);
            QObject* target = found->second->objectName().toStdString() == name
                                  ? found->second
                                  : found->second->findChild<QObject*>(QString::fromStdString(name));
            if (!target) {
                ADD_FAILURE() << window.className << ": no component for " << entry.target;
                continue;
            }
            const std::optional<QString> russian = BuiltInText(target, path);
            if (!russian)
                continue;
            const QString value = QString::fromStdString(english->second);
            SCOPED_TRACE(window.className + ": " + entry.target + " = " + english->second);
            if (path == "Hint")
                EXPECT_EQ(value.count('|'), russian->count('|'));
            else
                EXPECT_EQ(value.count('&'), russian->count('&'));
            ++checked;
        }
    }
    return checked;
}

} // namespace kolvar::testing
