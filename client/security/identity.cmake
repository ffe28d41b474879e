# Identity check by transfer password ("身份验证") and the certificate-verified
# transfer setting ("CFCA证书验证转让").
qv_client_library(qvsecurity_identity
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CCustSettingPwd.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCustSettingCFCADlg.cpp
  DEPS qvsecurity_check qvsecurity_settings qvsecurity_cfca qvsecurity_crypto qvui_controls qvapp qvtext Qt6::Widgets)
