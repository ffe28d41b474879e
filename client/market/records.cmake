# The record views: deal records and the investment report, with their cases.
qv_client_library(qvmarket_records
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CViewDealRecord.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewInvestReport.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RecordReplies.cpp
  DEPS qvmarket_kit qvui_lists qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
