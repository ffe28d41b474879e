/*
 * Lists the sell orders that belong to a chosen source, one page at a time. SetSourceAndQuery
 * stores the source and asks at once, while QueryPage can be called again alone to ask with the
 * same source and the pager's current page. FillList then replaces the rows and gives the pager
 * the new total.
 */
#include "social/friends/CMyPublishInfoDlg.h"

#include "app/CclaimdeskApp.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/SocialCommon.h"
#include "ui/CMyListCtrl.h"

namespace {
CPagedListView::Options PublishOptions()
{
    CPagedListView::Options o;
    o.pageSize = CMyPublishInfoDlg::kPageSize;
    o.serialFraction = 0.04;
    return o;
}
} // namespace

CMyPublishInfoDlg::CMyPublishInfoDlg(QWidget* parent)
    : CPagedListView(parent,
        { { QStringLiteral("债权代码"), 0.13 }, { QStringLiteral("债权数额(元)"), 0.13, Qt::AlignRight },
            { QStringLiteral("转让价(元)"), 0.13, Qt::AlignRight }, { QStringLiteral("债权到期日期"), 0.11 },
            { QStringLiteral("出让人"), 0.18 }, { QStringLiteral("截止日期（含当天）"), 0.13 } },
        PublishOptions())
{
    setObjectName(QStringLiteral("CMyPublishInfoDlg"));
    TopArea()->hide();
}

void CMyPublishInfoDlg::SetSourceAndQuery(const std::string& first, const std::string& second, int kind)
{
    m_first = first;
    m_second = second;
    m_nKind = kind;
    QueryPage();
}

void CMyPublishInfoDlg::QueryPage()
{
    com::quorvel::tc::common::buff::MySellOrderBuf_Request req;
    req.set_showcount(kPageSize);
    req.set_currentpage(Pager().RequestPage());
    req.set_custno(social::OwnCustNo());
    req.set_custid("");
    req.set_crdcode("");
    req.set_isfriend("");
    req.set_createuser(social::OwnCustId());
    // The first id goes into the same field for both kinds; the second is a friend group id for
    // kind 2 and a group id for kind 3. Any other kind adds no source to the request.
    if (m_nKind == 2) {
        req.set_isfromcustid(m_first);
        req.set_isfromgroupid(m_second);
    } else if (m_nKind == 3) {
        req.set_isfromcustid(m_first);
        req.set_isfromclusterid(m_second);
    }
    // The shared source kind changes only for kinds 2 and 3 and keeps its earlier value otherwise.
    if ((m_nKind == 2 || m_nKind == 3) && theAppPtr())
        theAppPtr()->m_nListSourceKind = m_nKind;
    social::Send(req, kMySellOrderBuf_13018);
}

void CMyPublishInfoDlg::FillList(const Reply& reply)
{
    KeepReply(reply);
    BeginFill();
    // Each row carries the order's id as its key, apart from the visible columns.
    for (const auto& o : reply.sellorderlist())
        AddRow({ FromGbk(o.crdcode()), FromGbk(o.plantransamount()), FromGbk(o.plantransmoney()),
                   FromGbk(o.backbuydate()), FromGbk(o.custname()), FromGbk(o.enddate()) },
            FromGbk(o.id()));
    EndFill(reply.has_pageinfo() ? reply.pageinfo().total() : 0);
}

void CMyPublishInfoDlg::ClearList()
{
    if (List()->GetItemCount() > 0)
        List()->DeleteAllItems();
}

#include "moc_CMyPublishInfoDlg.cpp"
