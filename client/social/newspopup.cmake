# The news popup: the bottom-right tool window that shows the server's text pushes.
qv_client_library(qvsocial_newspopup
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MiniNewsPopup.cpp
  DEPS qvcore_common Qt6::Widgets)
