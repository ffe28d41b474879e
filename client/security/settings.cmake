# Account settings: the password page, the customer's own information with its QR code
# and avatar change, the security settings view with its setting dialogs, and their
# dispatcher cases.
qv_client_library(qvsecurity_rules
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ServiceStatus.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NoConfirmRanges.cpp
  DEPS qvapp Qt6::Core)
qv_client_library(qvsecurity_settings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SecurityUi.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ServiceRequests.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CPasswordPage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgUpdateLoginPass.h ${CMAKE_CURRENT_LIST_DIR}/CDlgUpdateLoginPass.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgUpdateTradePass.h ${CMAKE_CURRENT_LIST_DIR}/CDlgUpdateTradePass.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSetTradePwdDlg.h ${CMAKE_CURRENT_LIST_DIR}/CSetTradePwdDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewPassManager.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCustInfoQueryView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/AvatarUpload.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMyQQChangePic.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCustSettingNoPwdTransDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCustSettingNoPwdReceivedDlg.h ${CMAKE_CURRENT_LIST_DIR}/CCustSettingNoPwdReceivedDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CNetTransfeSingleDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CNoConfirmRecvAddDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CNoConfirmRecvDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSecuritySettingView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SettingsReplies.cpp
  DEPS qvsecurity_rules qvsecurity_identity qvsecurity_check qvsecurity_crypto qvui_controls qvui_docout qvapp qvwire
       qvtext qvqr qvword qvres qvschema Qt6::Widgets)
# RegisterSecurityReplies() registers the cases of the settings too.
target_link_libraries(qvsecurity_check PUBLIC qvsecurity_settings)
