# Password digest (MD5) and Base64: self-contained coding routines, no Qt.
qv_client_library(qvsecurity_crypto
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Md5Context.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Base64.cpp
  DEPS)
