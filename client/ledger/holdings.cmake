# Holdings and claim change details: the two views with their export descriptions, the
# change-details print, and their reply cases.
qv_client_library(qvledger_holdings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LedgerViewHelpers.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewAccountDetail.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewIamInvestor.cpp
          ${CMAKE_CURRENT_LIST_DIR}/HoldingsReplies.cpp
  DEPS qvledger_confirm qvsecurity_identity qvlogin qvfiles qvframe qvui_export qvui_lists qvui_docout qvui_controls
       qvapp qvwire qvtext qvschema Qt6::Widgets Qt6::PrintSupport)
