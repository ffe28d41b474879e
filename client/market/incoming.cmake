# The incoming transfers: the list of transfers awaiting confirmation, the confirmation
# dialog, the acceptance with password, and their dispatcher cases.
qv_client_library(qvmarket_incoming
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CCViewConfirmTransfer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgInTransferConfirm.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCrdPwdAcceptDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/IncomingTransferReplies.cpp
          ${CMAKE_CURRENT_LIST_DIR}/IncomingTransferRequests.cpp
  DEPS qvmarket_incoming_rules qvmarket_transfer qvmarket_calc qvmarket_kit qvmarket_rules qvsecurity_check qvsecurity_crypto qvframe
       qvui_lists qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
# Which actions a transfer allows, the page size, the withdrawal state (no widgets).
qv_client_library(qvmarket_incoming_rules
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/IncomingTransferRules.cpp
  DEPS qvapp Qt6::Core)
