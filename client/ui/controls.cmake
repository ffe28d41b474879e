# Custom controls of the feature windows: list controls, list boxes, picture
# controls and crop tracker, buttons, group box, link, tree, rich edit, tooltip
# combo box, tab sheet and numeric edit. The skin palette is in Skin.h.
set(_qvui_controls
  CMyListCtrl CMyListCtrlEx CMyListBox CListBoxEx
  CRectTrackerEx CImgCtrl CImgCtrlEx CColorButton CMyTraButton CMyGroupBox CHyperLink2
  CMyTreeCtrl CMyMsgRichEdit CTTComboBox CTabSheet CXrNumericEdit)
set(_qvui_controls_sources ${CMAKE_CURRENT_LIST_DIR}/Skin.h ${CMAKE_CURRENT_LIST_DIR}/ListBoxExItem.h)
foreach(_c ${_qvui_controls})
  list(APPEND _qvui_controls_sources ${CMAKE_CURRENT_LIST_DIR}/${_c}.h ${CMAKE_CURRENT_LIST_DIR}/${_c}.cpp)
endforeach()
qv_client_library(qvui_controls
  SOURCES ${_qvui_controls_sources}
  DEPS qvcore_common qvui_text qvres Qt6::Widgets)
