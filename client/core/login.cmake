# The skinned dialog kit (dialog base, popup, windowless controls), the login dialog,
# its server drop-down, the login flow and the login/version/connection reply cases.
qv_client_library(qvcore_login
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SkinDraw.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CControlBase.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CImageButton.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCheckButton.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CLinkButton.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CEditEx.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CPhotoFrame.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgBase.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CWndPopup.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CLoginList.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CLoginDlgEx.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LoginReplies.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LoginFlow.cpp
  DEPS qvsecurity_resetpwd qvsecurity_crypto qvcore_frame qvcore_app qvcore_wire qvcore_common qvui_text qvres
       qvschema Qt6::Widgets)
