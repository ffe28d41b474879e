# Certificate signing for protected operations: the signer client (the CFCA TOOL
# component's place, on platform/sign) and the shared signing sequence.
qv_client_library(qvsecurity_cfca
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CfcaToolClient.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SignWithCertificate.cpp
  DEPS qvsign qvapp qvtext Qt6::Widgets)
