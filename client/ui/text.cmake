# Text encodings (no widgets): GBK on the wire, UTF-8 inside, UTF-16 for the QR and .xls paths.
qv_client_library(qvui_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextCodec.cpp
  DEPS Qt6::Core)
