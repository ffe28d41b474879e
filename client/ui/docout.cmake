# Document output of the feature windows: the printing helper, the receipt viewer
# and the client's side of the Word calls.
qv_client_library(qvui_docout
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CPrintRX.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CPdfReadeDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WordAutomationUi.cpp
  DEPS qvapp qvwire qvtext qvword qvqr qvschema
       Qt6::PrintSupport Qt6::Pdf Qt6::PdfWidgets Qt6::Widgets)
