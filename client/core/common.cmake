# Shared application plumbing used by every window: application events, the one
# message-box helper and the one web-address opener.
qv_client_library(qvcore_common
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AppMessage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MessageBox.cpp
          ${CMAKE_CURRENT_LIST_DIR}/OpenUrl.cpp
  DEPS Qt6::Widgets protobuf::libprotobuf)
