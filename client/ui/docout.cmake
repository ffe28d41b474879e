# Document output of the feature windows: the printing helper and the receipt viewer.
qv_client_library(qvui_docout
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CPrintRX.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CPdfReadeDlg.cpp
  DEPS qvcore_common qvcore_wire qvui_text qvschema Qt6::PrintSupport Qt6::Pdf Qt6::PdfWidgets Qt6::Widgets)
