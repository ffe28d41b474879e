# The core's replies: the UI-thread message filter, the file-transfer workers, the
# file, modal, cached and pushed reply cases, and the screen lock.
qv_client_library(qvcore_replies
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CAppMessageFilter.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FileSaving.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FileWorker.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SaveLogoThread.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SaveAttachThread.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SaveDownloadThread.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ViewReceiptThread.cpp
          ${CMAKE_CURRENT_LIST_DIR}/UploadAttachThread.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CLockDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CLockDlgChildEx.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CoreReplies.cpp
  DEPS qvcore_frame qvcore_app qvcore_wire qvcore_common qvsecurity_crypto qvui_text qvres qvschema Qt6::Widgets)
