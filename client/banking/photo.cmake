# The bank-card photo: the crop dialog with its free crop frame, the upload to the file
# server with its countdown tip, and the way a re-upload runs on screen.
qv_client_library(qvbanking_photo
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BankingModal.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CBankRectTracker.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CBankImgCtrl.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CBankImgDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CSendCardImgTip.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CardPhotoUpload.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CardPhotoFlow.cpp
  DEPS qvui_controls qvapp qvwire qvschema Qt6::Widgets)

# The withholding page and its binding dialog belong to the bank-card view, which holds
# them and through which the dispatcher reaches them.
target_sources(qvbanking_cards PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WithholdingRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLookWithHoldAuthorDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CBindWithholdAccDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CWithHoldingDlg.cpp)
target_link_libraries(qvbanking_cards PUBLIC qvbanking_photo qvsecurity_tradepwd qvframe)
