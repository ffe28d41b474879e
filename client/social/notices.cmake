# Platform notices (the notices view and the notice dialog) and the contact page.
qv_client_library(qvsocial_notices
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CDlgNoticeInfo.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewNoticeInfomation.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewContactUs.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NoticesArea.cpp
  DEPS qvframe qvapp qvwire qvui_controls qvtext qvschema Qt6::Widgets)
