# Document output of the feature windows: the printing helper, the receipt viewer
# and the client's side of the Word calls.
qv_client_library(qvui_docout
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CPrintRX.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CPdfReadeDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PrintModule.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WordAutomationUi.cpp
  DEPS qvapp qvwire qvtext qvword qvqr qvschema qvmodule Qt6::Widgets)
add_dependencies(qvui_docout qvprint_engine)

# Printers, print dialogs and PDF pages (Qt Print Support, Qt PDF) are made in a shared
# library of their own (qvprint_engine, written beside the programs) that qvui_docout loads
# with the first print or receipt (platform/module), so that programs do not load those
# Qt modules at start-up.
add_library(qvprint_engine SHARED ${CMAKE_CURRENT_LIST_DIR}/QtPrintJob.cpp ${CMAKE_CURRENT_LIST_DIR}/QtPdfPages.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/PrintEngineEntries.cpp)
target_include_directories(qvprint_engine PRIVATE ${PROJECT_SOURCE_DIR}/client)
target_compile_options(qvprint_engine PRIVATE ${QV_WARNINGS})
target_link_libraries(qvprint_engine PRIVATE Qt6::PrintSupport Qt6::Pdf Qt6::PdfWidgets Qt6::Widgets)
set_target_properties(qvprint_engine PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
