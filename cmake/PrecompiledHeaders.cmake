# Precompiled headers. The generated schema headers are megabytes each and most units
# reach them, with Qt Widgets and the standard library, through their own headers; parsing
# them again in every unit was most of the build. They are compiled once per configuration
# into one of two headers and reused by every library and program:
#   qvpch_lib   static libraries (position-independent code)
#   qvpch_test  test programs: the same headers plus GoogleTest and gmock
# qv_use_pch(<target> LIB|TEST) makes a target reuse one. GCC takes a precompiled header
# only where the -D, -f and -m options it was made with still hold, so the lib header serves
# libraries that link Qt Widgets and every test program links Qt Widgets; -Winvalid-pch (set
# by CMake) reports a unit where it is not taken.
option(QV_PCH "Precompile the schema, Qt and standard headers shared by most units" ON)

set(QV_PCH_HEADERS
  # standard library
  <algorithm> <array> <atomic> <cstddef> <cstdint> <cstdio> <cstdlib> <deque> <functional> <map>
  <memory> <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>
  # Qt Core, Gui and Widgets
  <QApplication> <QByteArray> <QCheckBox> <QColor> <QComboBox> <QCoreApplication> <QDate> <QDateEdit>
  <QDateTime> <QDialog> <QDir> <QElapsedTimer> <QEvent> <QFile> <QFileInfo> <QFont> <QFontMetrics>
  <QGridLayout> <QGuiApplication> <QHBoxLayout> <QHeaderView> <QImage> <QKeyEvent> <QLabel>
  <QLineEdit> <QList> <QMouseEvent> <QObject> <QPainter> <QPixmap> <QPlainTextEdit> <QPoint>
  <QPointer> <QPushButton> <QRadioButton> <QRegularExpressionValidator> <QScreen> <QSettings>
  <QString> <QStringList> <QTabBar> <QTabWidget> <QTableWidget> <QTemporaryDir> <QTimer>
  <QToolButton> <QVBoxLayout> <QWidget>
  # protobuf and the generated schema
  <google/protobuf/message.h>)
foreach(_proto ${QV_PROTO_FILES})
  get_filename_component(_stem ${_proto} NAME_WE)
  list(APPEND QV_PCH_HEADERS "<${_stem}.pb.h>")
endforeach()

if(QV_PCH)
  set(_qv_pch_dir ${CMAKE_CURRENT_BINARY_DIR}/pch)
  # Written only when they change, so that a new configure does not rebuild the hosts.
  file(CONFIGURE OUTPUT ${_qv_pch_dir}/PchHost.cpp CONTENT "// Host unit of a precompiled header.\n")
  file(CONFIGURE OUTPUT ${_qv_pch_dir}/PchTestHost.cpp CONTENT "int main() { return 0; }\n")

  # Hosts: built only for their precompiled header. The test host is a program so that
  # it is compiled with the same position-independence options as the test programs.
  add_library(qvpch_lib STATIC ${_qv_pch_dir}/PchHost.cpp)
  target_link_libraries(qvpch_lib PRIVATE qvschema Qt6::Widgets)
  target_precompile_headers(qvpch_lib PRIVATE ${QV_PCH_HEADERS})
  # The hosts have no classes for moc; an empty moc unit would still load the header.
  set_target_properties(qvpch_lib PROPERTIES AUTOMOC OFF)

  if(QV_BUILD_TESTS)
    add_executable(qvpch_test ${_qv_pch_dir}/PchTestHost.cpp)
    target_link_libraries(qvpch_test PRIVATE qvschema Qt6::Widgets GTest::gtest GTest::gmock)
    # Not QtTest: its headers test QT_TESTCASE_BUILDDIR, which differs between test folders.
    target_precompile_headers(qvpch_test PRIVATE ${QV_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    set_target_properties(qvpch_test PROPERTIES AUTOMOC OFF)
  endif()
endif()

function(qv_use_pch target kind)
  if(NOT QV_PCH)
    return()
  endif()
  # Where GCC cannot use the precompiled header it reads the headers themselves.
  target_compile_options(${target} PRIVATE ${QV_SCHEMA_INCLUDE_OPTION})
  # Each class's .cpp includes its moc output, so the target's moc collection unit is empty:
  # loading the header there would cost more than the unit itself.
  get_target_property(_bin ${target} BINARY_DIR)
  set_source_files_properties(${_bin}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  if(kind STREQUAL "TEST")
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
    target_precompile_headers(${target} REUSE_FROM qvpch_test)
  else()
    target_precompile_headers(${target} REUSE_FROM qvpch_lib)
  endif()
endfunction()
