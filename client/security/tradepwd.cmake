# The shared transfer-password dialog (5020) in all its layouts.
qv_client_library(qvsecurity_tradepwd
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CTradePwdDlg.cpp
  DEPS qvsecurity_check qvsecurity_crypto qvui_controls qvui_skin qvapp qvtext Qt6::Widgets)
