# The chat text converter (no widgets): wrapped JSON notices of the mobile application
# become a fixed sentence.
qv_client_library(qvsocial_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MessageContentConverter.h ${CMAKE_CURRENT_LIST_DIR}/MessageContentConverter.cpp
  DEPS qvtext PkgConfig::JSONCPP)
