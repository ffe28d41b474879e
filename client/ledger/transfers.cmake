# Transfer registration records and electronic receipts: the two views, their rules, the
# receipt downloads and their reply cases.
qv_client_library(qvledger_transfers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TransferRecordRules.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ReceiptDownload.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCustTranferRegView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCustStockReceiptView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TransferRecordReplies.cpp
  DEPS qvledger_holdings qvframe qvui_export qvui_lists qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
