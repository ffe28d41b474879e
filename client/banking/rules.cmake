# The receiving-account rules without a window: masking, ids, question texts, save checks.
qv_client_library(qvbanking_rules
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BankCardRules.cpp
  DEPS Qt6::Core)
