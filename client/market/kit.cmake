# Shared pieces of the market windows: the form building blocks, Enter moving the focus,
# the one order-details dialog, and the service-fee payment steps with their cases.
qv_client_library(qvmarket_kit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MarketForm.cpp
          ${CMAKE_CURRENT_LIST_DIR}/EnterMovesFocus.cpp
          ${CMAKE_CURRENT_LIST_DIR}/OrderInfoOwner.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FeePaymentSteps.cpp
  DEPS qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
