# The spreadsheet export of the list views: the description a view gives, the workbook
# built from it (no widgets) and the export steps with the save dialog and messages.
qv_client_library(qvui_export
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/XlsExportDescription.h
          ${CMAKE_CURRENT_LIST_DIR}/XlsExportBuilder.h ${CMAKE_CURRENT_LIST_DIR}/XlsExportBuilder.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CListExport.h ${CMAKE_CURRENT_LIST_DIR}/CListExport.cpp
  DEPS qvxls qvapp qvtext qvschema Qt6::Widgets)
