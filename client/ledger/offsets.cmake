# Closed-loop offsets: the confirmation view and window (password, certificate signature),
# the offset records with their document downloads, the offset rules and their reply cases.
qv_client_library(qvledger_offsets
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/OffsetRules.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCrdOffSetConfirmDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCrdOffSetConfirmView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCrdOffsetRecordDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCrdOffsetRecordView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/OffsetReplies.cpp
  DEPS qvledger_confirm qvsecurity_tradepwd qvsecurity_cfca qvfiles qvframe qvui_lists qvui_controls qvapp qvwire
       qvtext qvschema Qt6::Widgets)
