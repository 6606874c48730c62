# Precompiled headers: most of the build's time went into parsing the same standard, Qt and
# GoogleTest headers again for each file. Each library precompiles the headers of its kind;
# the test programs of one kind share one precompiled header made by a small holder target
# with the test programs' flags. A header that does not fit a file's flags is simply parsed.
option(KOLVAR_PCH "Precompile the common headers" ON)

set(KOLVAR_PCH_STD
  <algorithm> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <sstream> <string> <string_view> <utility> <vector>)
set(KOLVAR_PCH_QT_GUI
  ${KOLVAR_PCH_STD}
  <QColor> <QFont> <QFontMetricsF> <QImage> <QPainter> <QPainterPath> <QPen> <QPixmap>
  <QString>)
set(KOLVAR_PCH_QT_WIDGETS
  ${KOLVAR_PCH_QT_GUI}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHBoxLayout>
  <QHeaderView> <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMessageBox> <QPushButton>
  <QScrollArea> <QScrollBar> <QTableWidget> <QTimer> <QVBoxLayout> <QWidget>)

# kind: std, gui or widgets.
function(kolvar_precompile target kind)
  if(NOT KOLVAR_PCH)
    return()
  endif()
  string(TOUPPER "${kind}" kind)
  if(kind STREQUAL "STD")
    target_precompile_headers(${target} PRIVATE ${KOLVAR_PCH_STD})
  else()
    target_precompile_headers(${target} PRIVATE ${KOLVAR_PCH_QT_${kind}})
  endif()
endfunction()

# The holder of the test programs' precompiled header of one kind (std, gui, or widgets_<folder>);
# the programs take it with kolvar_test_precompiled().
function(kolvar_add_test_pch_holder kind)
  if(NOT KOLVAR_PCH)
    return()
  endif()
  set(holder kolvar_test_pch_${kind})
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${holder}.cpp)
  file(CONFIGURE OUTPUT ${anchor} CONTENT "// Only carries the precompiled header.\n")
  add_library(${holder} OBJECT ${anchor})
  target_link_libraries(${holder} PRIVATE ${ARGN} GTest::gtest Kolvar::Warnings)
  target_compile_options(${holder} PRIVATE -O0)
  if(kind STREQUAL "std")
    target_precompile_headers(${holder} PRIVATE ${KOLVAR_PCH_STD} <gtest/gtest.h>)
  elseif(kind STREQUAL "gui")
    target_precompile_headers(${holder} PRIVATE ${KOLVAR_PCH_QT_GUI} <gtest/gtest.h>)
  else()
    target_precompile_headers(${holder} PRIVATE ${KOLVAR_PCH_QT_WIDGETS} <QTest> <gtest/gtest.h>)
  endif()
endfunction()

function(kolvar_test_precompiled target kind)
  if(KOLVAR_PCH)
    target_precompile_headers(${target} REUSE_FROM kolvar_test_pch_${kind})
  endif()
endfunction()
