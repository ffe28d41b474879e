# Login-password reset dialog (three steps: account and captcha, SMS code, new password).
qv_client_library(qvsecurity_resetpwd
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CResetPwdDlg.cpp
  DEPS qvsecurity_crypto qvapp qvwire qvui_controls qvtext qvschema Qt6::Widgets)
