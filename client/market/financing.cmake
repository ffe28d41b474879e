# The financing view with its publish pane slot, the fee description, the account-binding
# prompt, the directed-sale pickers, and their cases.
qv_client_library(qvmarket_financing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CFinancingFormView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PublishPane.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CFinanceFeeDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CAccBindDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCheckListPicker.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSelRegularCustomDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSelectGroupDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DirectedSaleDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FinancingReplies.cpp
  DEPS qvmarket_invest qvmarket_kit qvframe qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets Qt6::Network)
