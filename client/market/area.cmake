# The market's start-up wiring: its application dialogs and its dispatcher cases.
qv_client_library(qvmarket_area
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MarketArea.cpp
  DEPS qvmarket_sellside qvmarket_publish qvmarket_pay qvmarket_qrcode qvmarket_incoming qvmarket_transfer qvmarket_invest qvmarket_financing qvmarket_records qvmarket_calc qvmarket_kit qvapp Qt6::Widgets)
