#pragma once
// The dispatcher cases of the financing orders pane and the transferable holdings:
//  13757 the claims in transfer, 13760 the financing history: the orders pane's pages;
//  13756 a cancellation's answer: RESMSG in an information box, or the orders pane and
//        then the financing view asked again;
//  13815 the transferable holdings: the holdings view's list;
//  pushes (the payload is the text): 13118 "债权锁定提醒", 13121 and 13123 "订单取消提醒",
//        13126 "系统提醒" refresh the orders pane; 13122 "融资过期提醒" and 13124
//        "系统提醒" refresh the financing view and then the orders pane; each then shows
//        the text in the news popup with its title.
// A reply whose window does not exist is dropped.
#include <cstdint>
#include <vector>

void RegisterFinancingOrderReplies();
// The codes RegisterFinancingOrderReplies registers.
const std::vector<std::uint32_t>& FinancingOrderReplyCodes();
