/*
 * Sets CConfirmViewBase up for the creditor's side: it passes kCreditorSide, puts the customer
 * into the creditor field of the list request and hands out a row's id unchanged, leaving the rest
 * to the base.
 */
#include "ledger/confirm/CReceivableConfirmView.h"

#include "ledger/confirm/ConfirmRules.h"
#include "ui/CMyListCtrl.h"

#include <QHeaderView>

CReceivableConfirmView::CReceivableConfirmView(QWidget* parent)
    : CConfirmViewBase(parent, kCreditorSide, 0.2, 0.15)
{
    setObjectName(QStringLiteral("CReceivableConfirmView"));
    // Column 0 stays at width 0: its divider neither drags nor fits to contents.
    List()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
}

void CReceivableConfirmView::SetPartyField(ListRequest& req, const std::string& custId) const
{
    req.set_creditorcustid(custId);
}

QString CReceivableConfirmView::RecordIdOfRow(int row) const
{
    return RowId(row);
}

#include "moc_CReceivableConfirmView.cpp"
