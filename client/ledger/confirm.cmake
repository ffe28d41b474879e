# Declaration confirmations and claim details: the confirmation views and dialog, the
# claim detail windows, the confirmation rules and their dispatcher cases.
qv_client_library(qvledger_confirm
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClaimBasis.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ConfirmRules.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DetailFields.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CClaimReplyDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCrdRecordInfoDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCrdCustStockInfoDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CHoldDetailDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgCommonConfirm.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CConfirmViewBase.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CAccountConfirmView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CReceivableConfirmView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ConfirmReplies.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ConfirmArea.cpp
  DEPS qvui_lists qvframe qvapp qvwire qvui_controls qvtext qvschema Qt6::Widgets)
