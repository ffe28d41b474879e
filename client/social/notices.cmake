# Platform notices (the notices view and the notice dialog) and the contact page.
qv_client_library(qvsocial_notices
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CDlgNoticeInfo.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewNoticeInfomation.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewContactUs.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NoticesArea.cpp
  DEPS qvcore_frame qvcore_app qvcore_wire qvui_controls qvui_text qvschema Qt6::Widgets)
