# Publishing a claim for financing: the deadline and signed-text rules (no widgets) and
# the financing view's publish pane.
qv_client_library(qvmarket_publish_rules
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PublishRules.cpp
  DEPS qvmarket_rules qvapp Qt6::Core)
qv_client_library(qvmarket_publish
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CDistributeFinancingDlg.cpp
  DEPS qvmarket_publish_rules qvmarket_financing qvmarket_invest qvmarket_kit qvmarket_rules qvsecurity_cfca
       qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
# The order payment confirmation and its payment-gateway request.
qv_client_library(qvmarket_gateway
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PaymentGateway.cpp
  DEPS qvtext Qt6::Network)
qv_client_library(qvmarket_pay
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CPayConfirmDlg.cpp
  DEPS qvmarket_gateway qvmarket_invest qvmarket_financing qvmarket_rules qvsecurity_cfca qvsecurity_check
       qvsecurity_crypto qvui_controls qvapp qvwire qvtext qvres qvschema Qt6::Widgets)
