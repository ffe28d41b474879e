/*
 * Gives the fund-change dialog of one settlement its columns, header control ids and request type,
 * and turns a reply into rows. The base class sends the page requests and draws the result;
 * FillDetail only converts each change record to a list of cells and hands it to Fill with the
 * header and the total. Cells and columns are matched by position alone, so a change to one order
 * needs the same change to the other.
 */
#include "ledger/expiry/CExpireSecSetChangeDlg.h"

#include "app/AppHelpers.h"
#include "ledger/expiry/ExpiryRoles.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"

namespace {

QList<CExpireSecSetDlgBase::Column> ExpireSecSetChangeDlgColumns()
{
    // Widths are fractions of the base's 960-pixel list. They add up to 2.74, about 2630 pixels,
    // so the columns together are wider than the list.
    return {
        { QStringLiteral("序号"), 0.06 },
        { QStringLiteral("变动时间"), 0.2 },
        { QStringLiteral("业务类型"), 0.16 },
        { QStringLiteral("债权代码"), 0.22 },
        { QStringLiteral("债权数额（元）"), 0.19, Qt::AlignRight },
        { QStringLiteral("担保受让方式"), 0.19 },
        { QStringLiteral("初始登记日"), 0.19 },
        { QStringLiteral("债权到期日"), 0.19 },
        { QStringLiteral("初始债权人"), 0.19 },
        { QStringLiteral("债务人"), 0.19 },
        { QStringLiteral("债权依据（合同）"), 0.19 },
        { QStringLiteral("业务品种"), 0.19 },
        { QStringLiteral("债权管理公司"), 0.19 },
        { QStringLiteral("对方客户号"), 0.19 },
        { QStringLiteral("对方客户名"), 0.2 },
    };
}

// GUACUSTNAME, GUACUSTNO, GUACUSTTEL, GUACUSTMOBTILE, BANKNAME, BANKTEL, GUANUM, GUAAMOUNT,
// HOLDNUM, HOLDAMOUNT, ACCOUNTBALANCE, STTLTIME.
const CExpireSecSetDlgBase::HeaderIds kChangeIds
    = { { 1006, 1012, 1007, 1014, 1008, 1016, 1009, 1015, 1010, 1017, 1011, 1013 } };

} // namespace

CExpireSecSetChangeDlg::CExpireSecSetChangeDlg(const QString& settleId, QWidget* parent)
    : CExpireSecSetDlgBase(settleId, kExpireSecSettleChange_13559, QStringLiteral("担保受让人托管账户资金变动明细"),
        kChangeIds, ExpireSecSetChangeDlgColumns(), parent)
{
}

void CExpireSecSetChangeDlg::FillDetail(const Reply& reply)
{
    // Fourteen cells serve fifteen columns, because Fill writes 序号 itself: changetime, the first
    // cell, lands under 变动时间.
    QList<QStringList> rows;
    for (const auto& b : reply.expiresecchangelist())
        rows << QStringList { FromGbk(b.changetime()), FromGbk(b.bizname()), FromGbk(b.crdcode()),
            ExpiryAmount(b.crdamount()), FromGbk(b.guatypename()), FromGbk(b.crdlenddate()), FromGbk(b.backbuydate()),
            FromGbk(b.creditorcustname()), FromGbk(b.debtorcustname()), FromGbk(b.originalcontract()),
            FromGbk(b.biztypename()), FromGbk(b.orgname()), FromGbk(b.tradecustno()), FromGbk(b.tradecustname()) };
    // A reply without page info counts as a total of 0, even if it carries rows.
    Fill(reply.has_expiresecsettleinfo() ? &reply.expiresecsettleinfo() : nullptr, rows,
        reply.has_pageinfo() ? reply.pageinfo().total() : 0);
}

#include "moc_CExpireSecSetChangeDlg.cpp"
