/*
 * Sizes a Qt file dialog to its screen and then widens its detail columns and side bar, reaching
 * those inner widgets by the object names Qt gives them.
 */
#include "qt_shared/file_dialog.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace kolvar::qt_shared {

void FitFileDialog(QFileDialog& dialog)
{
    const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // At most 860 by 540 pixels, shrunk to 90% of the available width and 80% of its height: on an
    // area 1000 wide the width is 860, on one 800 wide it is 720.
    const int width = std::min(860, area.width() * 9 / 10);
    dialog.resize(width, std::min(540, area.height() * 8 / 10));
    // The parts by the names Qt gives them; a dialog without them keeps its own layout.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        // The name column takes the spare width, and the columns after it fit their texts.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // The side bar gets a quarter of the width, up to 180; the splitter spreads its space in
    // proportion to the two sizes.
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")); splitter && splitter->count() == 2)
        splitter->setSizes({std::min(180, width / 4), width});
}

} // namespace kolvar::qt_shared
