# Expiry management: the expiry views by role against the loopback peer (requests, page,
# totals, filter, Enter, screenshot) and the guarantor export read back by xlrd and
# LibreOffice.
qv_add_test(test_ledger_expiry
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExpiryViewTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ExpiryExportTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ExpiryPairTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ExpiryTestSupport.h ${CMAKE_CURRENT_LIST_DIR}/ExportTestSupport.h ${CMAKE_CURRENT_LIST_DIR}/LedgerTestSupport.h
          ${PROJECT_SOURCE_DIR}/tests/support/QtTestMain.cpp
  DEPS qvledger_area qvledger_expiry qvsecurity_check qvtestpeer qvtest_xlsreadback qvtest_support qvschema
  LABELS ledger screenshot)
