# The funds view with its case, and the area's registration.
qv_client_library(qvbanking_funds
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CMyMoneyView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/BankingArea.cpp
  DEPS qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
