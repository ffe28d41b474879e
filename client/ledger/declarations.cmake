# Claim and debt declarations: the registered-customer picker, the claim and debt forms,
# the receivable records and payables views, their rules and their reply cases.
qv_client_library(qvledger_declarations
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeclarationRules.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgSelectCustInfo.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDeclarationFormBase.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CrdRecordAdd.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCrdToPayDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDeclarationListView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ViewCrdRecord.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CPayApplyView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DeclarationReplies.cpp
  DEPS qvlogin qvfiles qvframe qvui_lists qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
