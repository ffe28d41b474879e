# Expiry management: the expiry views by role with their export, the guaranteed transferee's
# claims and settlements with the escrow-account dialogs, and their reply cases.
qv_client_library(qvledger_expiry
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExpiryRoles.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CExpireRoleView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CExpireMyIsSecTFView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CExpireSecSetDlgBase.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CExpireSecSetDetailDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CExpireSecSetChangeDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CExpireSecSettleView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ExpiryReplies.cpp
  DEPS qvledger_holdings qvframe qvui_export qvui_lists qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
