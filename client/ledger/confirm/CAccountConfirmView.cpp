#include "ledger/confirm/CAccountConfirmView.h"

#include "ledger/confirm/ConfirmRules.h"
#include "platform/text/TextCodec.h"

CAccountConfirmView::CAccountConfirmView(QWidget* parent)
    : CConfirmViewBase(parent, kDebtorSide, 0.15, 0.2)
{
    setObjectName(QStringLiteral("CAccountConfirmView"));
}

void CAccountConfirmView::SetPartyField(ListRequest& req, const std::string& custId) const
{
    req.set_debtorcustid(custId);
}

QString CAccountConfirmView::RecordIdOfRow(int row) const
{
    // The record must still be in the kept reply; the id is sent as that record has it.
    const ListReply* kept = KeptReply<ListReply>();
    const QString id = RowId(row);
    if (!kept || id.isEmpty())
        return {};
    const auto* record = FindById(kept->recvandpaylist(), id, [](const auto& r) { return FromGbk(r.id()); });
    return record ? FromGbk(record->id()) : QString();
}

#include "moc_CAccountConfirmView.cpp"
