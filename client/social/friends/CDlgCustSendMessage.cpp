/*
 * Lists the senders of new messages and opens the conversation behind a row. A row stores just the
 * sender's numeric id, while the kept reply holds the rest, so FillMessages replaces both together
 * and OnOpenRow goes from the row's id back to the reply. From there it passes the peer and the
 * kind to the dialog m_check, which loads the messages itself.
 */
#include "social/friends/CDlgCustSendMessage.h"

#include "frame/SessionRequests.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/CDlgCheckSysMessage.h"
#include "social/friends/CDlgScanfMessageByFriend.h"
#include "social/friends/CDlgScanfMessageByGroup.h"
#include "social/friends/SocialCommon.h"
#include "ui/CMyListCtrlEx.h"

#include <string>

namespace pb = com::quorvel::tc::common::buff;

CDlgCustSendMessage::CDlgCustSendMessage(QWidget* parent)
    : CSysMsgTablePage(QStringLiteral("会话消息"), 1028,
        { { QStringLiteral("序号"), 40 }, { QStringLiteral("提示信息"), 495 }, { QString(), 50 } }, parent)
    , m_check(new CDlgCheckSysMessage(this))
    , m_friendViewer(new CDlgScanfMessageByFriend(this))
    , m_groupViewer(new CDlgScanfMessageByGroup(this))
{
    setObjectName(QStringLiteral("CDlgCustSendMessage"));
    AddDeleteAllButton();
    connect(List(), &CMyListCtrlEx::rowOpenClicked, this, &CDlgCustSendMessage::OnOpenRow);
    // A double click on any cell does the same as the row's button; the column is dropped.
    connect(List(), &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OnOpenRow(row); });
}

void CDlgCustSendMessage::SendQuery(int currentPage)
{
    pb::CustSendMessage_Request req;
    req.set_showcount(kPageSize);
    req.set_currentpage(currentPage);
    req.set_recvcustid(social::OwnCustId());
    social::Send(req, kCustSendMessage_13930);
}

// Source "1", name "Li" and count "3" give "来自好友Li的新消息(3)"; source "2" starts with "来自群" instead.
// Any other source gives an empty text, though FillMessages still adds the row.
QString CDlgCustSendMessage::SummaryText(const pb::CustSendMessageBean& bean)
{
    QString from;
    if (bean.msgsource() == "1")
        from = QStringLiteral("来自好友");
    else if (bean.msgsource() == "2")
        from = QStringLiteral("来自群");
    else
        return QString();
    return from + FromGbk(bean.sendcustname()) + QStringLiteral("的新消息(") + FromGbk(bean.messagecount())
        + QStringLiteral(")");
}

void CDlgCustSendMessage::FillMessages(const Reply& reply)
{
    m_reply = reply;
    BeginFill();
    for (int i = 0; i < m_reply.custsendmessagelist_size(); ++i) {
        const auto& bean = m_reply.custsendmessagelist(i);
        const int row = List()->AppendRow({ QString(), QString::number(i + 1), SummaryText(bean), QString() });
        // -1 marks a sender id that is not a number; OnOpenRow refuses negative ids, so such a row
        // opens nothing.
        List()->SetItemData(row, social::ParseId(bean.sendcustid()).value_or(-1));
    }
    ApplyTotal(m_reply.has_pageinfo() ? m_reply.pageinfo().total() : 0);
    // The button's id carries the row: row 2 gets kOpenButtonBase + 2. The buttons are added after
    // the rows, over the count the list really holds.
    for (int i = 0; i < List()->GetItemCount(); ++i)
        List()->AddRowButton(CMyListCtrlEx::kOpenButtonBase + i, 3, QStringLiteral("查看"));
    EndFill();
    RequestSysMessageCount();
}

// Ids are compared as numbers. A kept id that cannot be parsed gives an empty optional, which is
// unequal to any number, so that entry is skipped.
void CDlgCustSendMessage::OnOpenRow(int row)
{
    if (row < 0 || row >= List()->GetItemCount())
        return;
    const qint64 sender = List()->GetItemData(row);
    if (sender < 0)
        return;
    for (const auto& bean : m_reply.custsendmessagelist()) {
        if (social::ParseId(bean.sendcustid()) != sender)
            continue;
        // The peer has to be set before exec, since showing the dialog sends the query. While exec
        // runs, a new reply may replace m_reply and leave `bean` and the loop invalid, so the
        // method returns straight afterwards without touching either.
        m_check->SetPeer(std::to_string(sender), bean.msgsource());
        m_check->exec();
        return;
    }
}

// The request names the customer and no page, so it is not tied to the rows on display.
void CDlgCustSendMessage::OnDeleteAll()
{
    if (Total() < 1)
        return;
    pb::CustSendMessage_Request req;
    req.set_recvcustid(social::OwnCustId());
    social::Send(req, kCustSendMessage_13932);
}

#include "moc_CDlgCustSendMessage.cpp"
