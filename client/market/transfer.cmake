# The outgoing point-to-point transfer: its fee rules (no widgets), the transfer dialog
# with the favourite-customer picker, the dialog's run for the holdings view, and the
# transfer's dispatcher cases.
qv_client_library(qvmarket_transfer_rules
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TransferFee.cpp
  DEPS qvmarket_rules qvapp Qt6::Core)
qv_client_library(qvmarket_transfer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CDlgCustSel.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgTransferregEleConfirm.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TransferDialogRunner.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TransferReplies.cpp
  DEPS qvmarket_transfer_rules qvmarket_calc qvmarket_kit qvmarket_rules qvlogin qvfiles qvframe qvsecurity_cfca
       qvsecurity_check qvsecurity_crypto qvui_controls qvapp qvwire qvtext qvres qvschema Qt6::Widgets)
