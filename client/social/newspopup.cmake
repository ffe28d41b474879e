# The news popup: the bottom-right tool window that shows the server's text pushes, and
# its place in the application (created at start-up, shown by ShowNewsPopup).
qv_client_library(qvsocial_newspopup
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MiniNewsPopup.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NewsPopupInstall.cpp
  DEPS qvapp qvwire Qt6::Widgets)
