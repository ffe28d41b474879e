# Favourite customers, the merchant search with its details, and the merchant's coupons:
# the list, issue and details windows, their usage with the merchant's remarks, their
# comments, and the dispatcher cases of all of them. The coupon rules have no window.
qv_client_library(qvbanking_couponrules
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CouponRules.cpp
  DEPS qvapp Qt6::Core)
qv_client_library(qvbanking_customers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/EnterQueryFilter.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CFCustAddDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CFavoriteCustView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMerchantDetailDlg.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMerchantQueryView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CouponPreview.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCouponFields.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CVoucherIssue.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CVoucherissueLook.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CCouponListView.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewVocherLook.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CMerchBz.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewVoucherFinancial.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CViewVoucherEvaluation.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CustomerReplies.cpp
  DEPS qvbanking_couponrules qvbanking_cards qvsecurity_settings qvframe qvui_lists qvui_controls qvapp qvwire qvtext qvschema Qt6::Widgets)
