/*
 * Lists the messages exchanged with one chosen source, page by page. SetSource only stores who is
 * meant; QueryMessages builds the request from that and from the pager, and FillList puts the
 * reply into rows. A caller therefore sets the source first and then calls OnRefresh to start at
 * the first page, or QueryMessages to stay on the current one.
 */
#include "social/friends/CMyInfoMsgDlg.h"

#include "app/CclaimdeskApp.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/MessageContentConverter.h"
#include "social/friends/SocialCommon.h"
#include "ui/CMyListCtrl.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
CPagedListView::Options MessageOptions()
{
    CPagedListView::Options o;
    o.pageSize = 12; // 10 from the first query on
    o.serialFraction = 0.04;
    return o;
}
} // namespace

CMyInfoMsgDlg::CMyInfoMsgDlg(QWidget* parent)
    : CPagedListView(parent,
        { { QStringLiteral("内容"), 0.68 }, { QStringLiteral("发送人"), 0.14 }, { QStringLiteral("发送时间"), 0.14 } },
        MessageOptions())
{
    setObjectName(QStringLiteral("CMyInfoMsgDlg"));
    m_btnRefresh = new QPushButton(QStringLiteral("刷新"), TopArea());
    m_btnRefresh->setObjectName(QStringLiteral("btn1024"));
    m_btnRefresh->setAccessibleName(QStringLiteral("刷新"));
    auto* row = new QHBoxLayout(TopArea());
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_btnRefresh);
    row->addStretch(1);
    connect(m_btnRefresh, &QPushButton::clicked, this, &CMyInfoMsgDlg::OnRefresh);
}

void CMyInfoMsgDlg::SetSource(
    long long custId, const QString& displayName, int kind, const QString& second, long long groupId)
{
    m_custId = custId;
    m_displayName = displayName;
    m_nKind = kind;
    m_second = second;
    m_groupId = groupId;
}

void CMyInfoMsgDlg::QueryMessages()
{
    // The kind decides which ids narrow the request: 1 sends the customer id, 2 the customer and
    // group ids, 3 the group id with an empty customer id.
    com::quorvel::tc::common::buff::SessionMsgInfoMsg_Request req;
    req.set_custid(social::OwnCustId());
    req.set_currentpage(Pager().RequestPage());
    req.set_showcount(10);
    CclaimdeskApp* app = theAppPtr();
    switch (m_nKind) {
    case 1:
        req.set_sendcustid(std::to_string(m_custId));
        break;
    case 2:
        req.set_sendcustid(std::to_string(m_custId));
        req.set_clusterid(std::to_string(m_groupId));
        break;
    case 3:
        req.set_clusterid(std::to_string(m_groupId));
        req.set_sendcustid("");
        break;
    default:
        break;
    }
    if (m_nKind >= 1 && m_nKind <= 3) {
        // The application keeps 2 as the source for a friend (kind 1) and 3 for a member or a
        // whole group (kinds 2 and 3).
        if (app)
            app->m_nListSourceKind = m_nKind == 1 ? 2 : 3;
        Pager().SetPageSize(10);
    }
    social::Send(req, kSessionMsgInfo_13934);
}

void CMyInfoMsgDlg::FillList(const Reply& reply)
{
    KeepReply(reply);
    BeginFill();
    for (const auto& m : reply.sessionmsglist())
        AddRow({ FromGbk(MessageContentConverter(m.msgcontent())), FromGbk(m.showname()), FromGbk(m.receivetime()) },
            QString());
    // A reply without page info counts as a total of 0, whatever rows it carried.
    EndFill(reply.has_pageinfo() ? reply.pageinfo().total() : 0);
}

void CMyInfoMsgDlg::OnRefresh()
{
    // The index goes back to 0 before the query, because QueryMessages takes its page number from
    // the pager.
    Pager().SetPageIndex(0);
    // A whole group is asked for by its group id (it has no customer id).
    if (m_custId > 0 || (m_nKind == 3 && m_groupId > 0))
        QueryMessages();
    else
        List()->DeleteAllItems();
}

void CMyInfoMsgDlg::resizeEvent(QResizeEvent* e)
{
    // The base handler runs first so that the width set below is the last one applied. At a
    // contents width of 705 the column gets 451 pixels, the fraction being dropped.
    CPagedListView::resizeEvent(e);
    // After a resize the content column takes 64 % (of the same width as the others).
    List()->SetColumnWidth(2, static_cast<int>(contentsRect().width() * 0.64));
}

#include "moc_CMyInfoMsgDlg.cpp"
