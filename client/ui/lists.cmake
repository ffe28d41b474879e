# The paged list view base of the main frame's list views and its pager row (also used
# by dialogs that page through a list).
qv_client_library(qvui_lists
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CPagerBar.h ${CMAKE_CURRENT_LIST_DIR}/CPagerBar.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CPagedListView.h ${CMAKE_CURRENT_LIST_DIR}/CPagedListView.cpp
  DEPS qvui_controls qvapp qvwire qvschema Qt6::Widgets)
