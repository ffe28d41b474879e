#pragma once
// The dispatcher cases of buying published claims and of the investment orders:
//  13781 the offers: the investment view's list and pager;
//  13782 the buy's answer: RESMSG in a box over the investment view (success or not),
//        then on success the offers and the orders again;
//  13702 the unpaid orders: the orders pane's page;
//  13705 a cancellation's answer: a refusal's RESMSG, or the orders and the offers again;
//  13117 push: the offers again (no popup); 13125 push: the orders again, then the
//        pushed text in the news popup "系统提醒";
//  13758 the orders awaiting the transferee: the page of the financing orders pane,
//        when that pane exists;
//  13701 a payment's answer (while the investment view exists): the orders pane's
//        payment wait dialog, when there is one, then WM_APP_REFRESH to the active view.
// The detail, deal-record, claim-detail and disclosure replies (13708, 13710, 13752,
// 13735) reach the active view through the cases that already post them there.
#include <cstdint>
#include <vector>

void RegisterInvestReplies();

// The codes RegisterInvestReplies registers.
const std::vector<std::uint32_t>& InvestReplyCodes();
