# The transfer-password check and its verdicts (13731, 13820), the trade SMS-code
# request (13507) and its countdown button.
qv_client_library(qvsecurity_check
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TradePasswordCheck.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SecurityReplies.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TradeSmsCode.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SmsCodeButton.cpp
  DEPS qvapp qvwire qvtext qvschema Qt6::Widgets)
