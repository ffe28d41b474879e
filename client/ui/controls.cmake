# Custom controls of the feature windows: list controls, list boxes, picture
# controls and crop tracker, buttons, group box, link, tree, rich edit, tooltip
# combo box, tab sheet, numeric edit, the pager state, the checkable date edit and
# small window helpers. The skin palette is in app/Skin.h.
set(_qvui_controls
  CMyListCtrl CMyListCtrlEx CMyListBox CListBoxEx
  CRectTrackerEx CImgCtrl CImgCtrlEx CColorButton CMyTraButton CMyGroupBox CHyperLink2
  CMyTreeCtrl CMyMsgRichEdit CTTComboBox CTabSheet CXrNumericEdit CPager CCheckableDateEdit WidgetHelpers TextLimit)
set(_qvui_controls_sources ${CMAKE_CURRENT_LIST_DIR}/ListBoxExItem.h ${CMAKE_CURRENT_LIST_DIR}/CMyToolBarCtrl.h ${CMAKE_CURRENT_LIST_DIR}/CMyToolBarCtrl.cpp)
foreach(_c ${_qvui_controls})
  list(APPEND _qvui_controls_sources ${CMAKE_CURRENT_LIST_DIR}/${_c}.h ${CMAKE_CURRENT_LIST_DIR}/${_c}.cpp)
endforeach()
qv_client_library(qvui_controls
  SOURCES ${_qvui_controls_sources}
  DEPS qvapp qvwire qvtext qvres Qt6::Widgets)
