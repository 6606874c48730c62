# Precompiled headers for the test programs: most of a test program's compile time went into
# parsing GoogleTest, the standard library and Qt again for each program. One holder target
# per kind, with the test programs' flags, makes the header once; every program of that kind
# reuses it. Only kinds with many programs have one: the libraries and the few Qt Gui and
# catalog editor test programs are unity-built in ./test, where a header of their own costs
# more than it saves. A header that does not fit a file's flags is simply parsed.
option(KOLVAR_PCH "Precompile the headers common to the test programs" ON)

set(KOLVAR_PCH_STD
  <algorithm> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <sstream> <string> <string_view> <utility> <vector> <gtest/gtest.h>)
set(KOLVAR_PCH_WIDGETS
  ${KOLVAR_PCH_STD}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHBoxLayout>
  <QHeaderView> <QImage> <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMessageBox> <QPainter>
  <QPushButton> <QScrollArea> <QScrollBar> <QString> <QTableWidget> <QTest> <QTimer>
  <QVBoxLayout> <QWidget>)

# kind: std (no Qt) or widgets (Qt Widgets and Qt Test). Qt's test library defines the test's
# build folder, so a widgets holder serves the programs of its own folder only.
function(kolvar_add_test_pch_holder holder kind)
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${holder}.cpp)
  file(CONFIGURE OUTPUT ${anchor} CONTENT "// Only carries the precompiled header.\n")
  add_library(${holder} OBJECT ${anchor})
  target_link_libraries(${holder} PRIVATE GTest::gtest Kolvar::Warnings)
  target_compile_options(${holder} PRIVATE -O0)
  if(kind STREQUAL "widgets")
    target_link_libraries(${holder} PRIVATE Qt6::Widgets Qt6::Test)
    target_precompile_headers(${holder} PRIVATE ${KOLVAR_PCH_WIDGETS})
  else()
    target_precompile_headers(${holder} PRIVATE ${KOLVAR_PCH_STD})
  endif()
endfunction()

# Gives a test program the precompiled header of its kind, making the holder on first use.
function(kolvar_test_precompiled target kind)
  if(NOT KOLVAR_PCH)
    return()
  endif()
  if(kind STREQUAL "widgets")
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(holder kolvar_test_pch_widgets_${folder})
  else()
    set(holder kolvar_test_pch_std)
  endif()
  if(NOT TARGET ${holder})
    kolvar_add_test_pch_holder(${holder} ${kind})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()
