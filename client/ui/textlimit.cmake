# Edit text limits counted in GBK bytes.
qv_client_library(qvui_textlimit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GbkByteLimit.h ${CMAKE_CURRENT_LIST_DIR}/GbkByteLimit.cpp
  DEPS qvtext Qt6::Widgets)
