# The funds view.
qv_client_library(qvbanking_funds
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CMyMoneyView.cpp
  DEPS qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
