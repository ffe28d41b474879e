/*
 * Completes an order-details dialog with data that arrives after it was created. Two of the
 * messages change the dialog's order and let it run through OrderInfoOwner::RunWaiting; the third
 * opens the deal records from the dialog.
 */
#include "market/invest/OrderDetailMessages.h"

#include "market/OrderInfoOwner.h"
#include "market/invest/CDlgDealRecord.h"
#include "market/invest/COrderInfoDlg.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"

#include "MyTradeInfo.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

bool RunOrderDetailMessage(AppEvent& e)
{
    switch (e.msg()) {
    case WM_APP_REPLY_DETAIL: {
        const auto* r = e.replyAs<qvpb::CanSaleCrdDetailMsg_Response>();
        // With no dialog, or one already showing, the message is left to the caller.
        if (!r || !OrderInfoOwner::Current() || OrderInfoOwner::IsShowing())
            return false;
        // A reference into the message's own data, captured by the lambda below, so that lambda
        // must not outlive this call.
        const qvpb::CanSaleCrdDetailBean& b = r->rspbean();
        return OrderInfoOwner::RunWaiting([&b](QDialog& d) {
            if (auto* info = qobject_cast<COrderInfoDlg*>(&d)) {
                // Works on a copy and sets it back whole: six fields take the claim's values and
                // the others keep what the order list supplied.
                qvpb::PayOrderBean order = info->m_order;
                order.set_crdcode(b.crdcode());
                order.set_backbuydate(b.buybackdate());
                order.set_creditor(b.creditor());
                order.set_debitor(b.debitor());
                order.set_contract(b.contract());
                order.set_orgname(b.managercompany());
                info->SetOrder(order);
            }
        });
    }
    case WM_APP_REPLY_RECORD: {
        const auto* r = e.replyAs<qvpb::GetOrderDetailMsg_Response>();
        if (!r)
            return false;
        return OrderInfoOwner::RunWaiting([r](QDialog& d) {
            if (auto* info = qobject_cast<COrderInfoDlg*>(&d))
                info->SetOrder(r->mypayorder());
        });
    }
    case WM_APP_REPLY_RECORDS: {
        const auto* r = e.replyAs<qvpb::DealRecordMsg_Response>();
        // The cast gives null both for no dialog and for a dialog of another class, so one test
        // covers both.
        auto* info = qobject_cast<COrderInfoDlg*>(OrderInfoOwner::Current());
        if (!r || !info)
            return false;
        info->DealRecords()->RunWith(*r);
        return true;
    }
    default:
        return false;
    }
}
