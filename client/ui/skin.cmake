# The skinned-dialog kit: dialog base, popup, the windowless controls drawn on it, and
# the skin's images (static and animated).
qv_client_library(qvui_skin
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SkinDraw.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSkinImage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CGifImage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CControlBase.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CImageButton.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCheckButton.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CLinkButton.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CEditEx.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CPhotoFrame.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgBase.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CWndPopup.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WindowDrag.cpp
  DEPS qvapp qvwire qvres Qt6::Widgets)
