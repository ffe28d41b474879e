/*
 * Gives the claim-detail dialog of one settlement its columns, header control ids and request
 * type, and turns a reply into rows. Paging, sending and drawing belong to the base class;
 * FillDetail prepares the cells of each claim in column order and passes them to Fill.
 */
#include "ledger/expiry/CExpireSecSetDetailDlg.h"

#include "app/AppHelpers.h"
#include "ledger/expiry/ExpiryRoles.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"

namespace {

QList<CExpireSecSetDlgBase::Column> ExpireSecSetDetailDlgColumns()
{
    return {
        { QStringLiteral("序号"), 0.06 },
        { QStringLiteral("担保受让方式"), 0.2 },
        { QStringLiteral("债权代码"), 0.16 },
        { QStringLiteral("债权数额（元）"), 0.19, Qt::AlignRight },
        { QStringLiteral("初始登记日"), 0.2 },
        { QStringLiteral("债权到期日"), 0.22 },
        { QStringLiteral("初始债权人"), 0.19 },
        { QStringLiteral("债务人"), 0.19 },
        { QStringLiteral("债权依据（合同）"), 0.19 },
        { QStringLiteral("业务品种"), 0.19 },
        { QStringLiteral("债权管理公司"), 0.19 },
    };
}

// GUACUSTNAME, GUACUSTNO, GUACUSTTEL, GUACUSTMOBTILE, BANKNAME, BANKTEL, GUANUM, GUAAMOUNT,
// HOLDNUM, HOLDAMOUNT, ACCOUNTBALANCE, STTLTIME.
const CExpireSecSetDlgBase::HeaderIds kIds
    = { { 1006, 1012, 1007, 1013, 1008, 1014, 1009, 1015, 1010, 1016, 1011, 1017 } };

} // namespace

// The control ids are this dialog's own: 1013 is the mobile number here but the settlement time in
// the fund-change dialog, so a Field(id) lookup has to use the numbering of the dialog it asks.
CExpireSecSetDetailDlg::CExpireSecSetDetailDlg(const QString& settleId, QWidget* parent)
    : CExpireSecSetDlgBase(
        settleId, kExpireSecSettleDatile_13558, QStringLiteral("担保受让人托管账户资金明细"), kIds, ExpireSecSetDetailDlgColumns(), parent)
{
}

void CExpireSecSetDetailDlg::FillDetail(const Reply& reply)
{
    // Ten cells for eleven columns; the row number is left out because Fill adds it.
    QList<QStringList> rows;
    for (const auto& b : reply.expireseccrdlist())
        rows << QStringList { FromGbk(b.guatypename()), FromGbk(b.crdcode()), ExpiryAmount(b.crdamount()),
            FromGbk(b.crdlenddate()), FromGbk(b.backbuydate()), FromGbk(b.creditorcustname()),
            FromGbk(b.debtorcustname()), FromGbk(b.originalcontract()), FromGbk(b.biztypename()),
            FromGbk(b.orgname()) };
    // The header pointer leads into the reply. Fill copies its texts into the fields and keeps no
    // pointer, so the reply need not outlive this call.
    Fill(reply.has_expiresecsettleinfo() ? &reply.expiresecsettleinfo() : nullptr, rows,
        reply.has_pageinfo() ? reply.pageinfo().total() : 0);
}

#include "moc_CExpireSecSetDetailDlg.cpp"
