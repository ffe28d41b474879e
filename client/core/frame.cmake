# The main frame: navigation, bars and notice ticker, busy / download / alert windows,
# the GIF control, the HTML viewer, the start page and the session-wide requests.
qv_client_library(qvcore_frame
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CSkinImage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CGifImage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgAlert.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgWait.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDownLoadTipDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/COfflineBrowser.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgHtml.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewStartPage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CTextFrame.h
          ${CMAKE_CURRENT_LIST_DIR}/CScrollLink.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMyStatusBar.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMyMenuBar.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMyToolBarCtrl.h
          ${CMAKE_CURRENT_LIST_DIR}/FramePages.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CNavigationBar.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMainFrame.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SessionRequests.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameReplies.cpp
  DEPS qvcore_app qvcore_wire qvcore_common qvui_text qvres qvschema Qt6::Widgets)
