# The claim ledger's registration: its reply cases and its views.
qv_client_library(qvledger_area
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LedgerArea.cpp
  DEPS qvledger_declarations qvledger_confirm qvledger_holdings qvledger_offsets qvledger_transfers qvledger_expiry qvapp Qt6::Widgets)
