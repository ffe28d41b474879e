# The calculators: the value calculator with its two cash-out pages, the four yield
# pages, and the claim value calculator.
qv_client_library(qvmarket_calc
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CCashCalculatorPage.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCrdCashCalculatorDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCrdCashCalculatorInterestDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCalculatorTabDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CProfitPageBase.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgCalValue.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgOutProfit.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgHoldProfit.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgBackDayProfit.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CDlgCalc.cpp
  DEPS qvmarket_kit qvmarket_rules qvfiles qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
