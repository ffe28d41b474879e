# Receiving bank cards: the bank-card view with its settlement page, the add-card dialog
# with its confirmation and bank picker, the province and city lists, and their
# dispatcher cases.
qv_client_library(qvbanking_cards
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BankCardRequests.cpp
          ${CMAKE_CURRENT_LIST_DIR}/BankingUi.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PasteGuard.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RegionCombos.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CAddBankCardConfirmDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSelectBankDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CAddBankCardDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSettlementAccDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMyBankCardFormView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/BankCardReplies.cpp
  DEPS qvbanking_rules qvsecurity_settings qvui_controls qvapp qvwire qvtext qvres qvschema Qt6::Widgets)
