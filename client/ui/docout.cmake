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
qv_program_module(qvprint_engine
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QtPrintJob.cpp ${CMAKE_CURRENT_LIST_DIR}/QtPdfPages.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PrintEngineEntries.cpp
  DEPS Qt6::PrintSupport Qt6::Pdf Qt6::PdfWidgets Qt6::Widgets)
