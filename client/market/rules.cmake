# The market's shared amount rules and figures (no widgets).
qv_client_library(qvmarket_rules
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MarketRules.cpp
  DEPS qvapp Qt6::Core)
