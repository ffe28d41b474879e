# The bank-card area's registration: its reply cases and its views.
qv_client_library(qvbanking_area
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BankingArea.cpp
  DEPS qvbanking_cards qvbanking_funds qvbanking_customers qvapp Qt6::Widgets)
