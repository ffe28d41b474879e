# Buying published claims: the figures without a window, then the investment view with
# its buy pane and confirmation, the orders pane with its pages, and the order and claim
# detail dialogs, with their dispatcher cases.
qv_client_library(qvmarket_investrules
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/InvestRules.cpp
  DEPS qvmarket_rules qvapp Qt6::Core)
qv_client_library(qvmarket_invest
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CMarketDetailDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCreditBaseInfoDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgDealRecord.cpp
          ${CMAKE_CURRENT_LIST_DIR}/COrderInfoDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CInvestEnsure.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CBuyInDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CBuyOkDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CInvestmentFormView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/COrderQueryPage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CBuyinOrderInfoDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CInCompleteOrderDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CHistoryInvestmentDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CWaitReceiveDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CInvestmentDownFormView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CPayInfoDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/OrderDetailMessages.cpp
          ${CMAKE_CURRENT_LIST_DIR}/InvestReplies.cpp
  DEPS qvmarket_investrules qvmarket_kit qvmarket_rules qvsecurity_tradepwd qvsecurity_check qvsecurity_crypto
       qvui_lists qvui_controls qvui_skin qvapp qvwire qvtext qvschema Qt6::Widgets)
