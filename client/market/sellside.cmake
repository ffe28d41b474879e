# The seller's side after publishing: the financing orders pane with its pages and the
# yield calculator, the transferable holdings with the transfer-success dialog, the
# transferee's confirmation form, the offset-service dialog, and their cases.
qv_client_library(qvmarket_sellside
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CTransferingDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CHistoryFinanceDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CFinancingDownFormView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMyProfitTab.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewTransferHoldCrdEle.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgTransferSuccess.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewConfirmEle.cpp
          ${CMAKE_CURRENT_LIST_DIR}/COpenSrvDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FinancingOrderReplies.cpp
  DEPS qvmarket_financing qvmarket_invest qvmarket_incoming qvmarket_incoming_rules qvmarket_transfer qvmarket_calc
       qvmarket_kit qvmarket_rules qvsecurity_crypto qvframe qvui_lists qvui_controls qvapp qvwire qvtext qvres qvschema
       Qt6::Widgets)
