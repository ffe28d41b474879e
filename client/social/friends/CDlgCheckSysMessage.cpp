/*
 * Shows one conversation as a read-only table. SetPeer has to come before the dialog is shown,
 * because showing it empties the list and sends the query for the stored peer. The rows appear
 * later, when FillList is called with the reply and rebuilds the list from it.
 */
#include "social/friends/CDlgCheckSysMessage.h"

#include "app/Skin.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/SocialCommon.h"
#include "ui/CMyListCtrl.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

CDlgCheckSysMessage::CDlgCheckSysMessage(QWidget* parent)
    : QDialog(parent)
    , m_list(new CMyListCtrl(this))
{
    setObjectName(QStringLiteral("CDlgCheckSysMessage"));
    setWindowTitle(QStringLiteral("会话消息"));
    social::StyleDialog(this);
    m_list->setObjectName(QStringLiteral("list1031"));
    m_list->setAccessibleName(windowTitle());
    // Column 0 has no title and zero width, so the visible columns start at 1; each row filled
    // below therefore begins with an empty text.
    m_list->InsertColumn(0, QString(), Qt::AlignCenter, 0);
    m_list->InsertColumn(1, QStringLiteral("序号"), Qt::AlignLeft, 40);
    m_list->InsertColumn(2, QStringLiteral("消息分类"), Qt::AlignLeft, 60);
    m_list->InsertColumn(3, QStringLiteral("消息内容"), Qt::AlignLeft, 535);
    m_list->InsertColumn(4, QStringLiteral("发送人"), Qt::AlignLeft, 120);
    m_list->InsertColumn(5, QStringLiteral("发送时间"), Qt::AlignLeft, 120);
    m_list->SetRowHeight(45);
    m_list->SetTextColor(QColor(social::kTextR, social::kTextG, social::kTextB));
    m_list->SetBkColor(Skin::Current());
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_list);
    resize(920, 480);
}

// Stores the values without asking for anything: a change made while the dialog is open shows no
// effect until QueryMessages runs again.
void CDlgCheckSysMessage::SetPeer(const std::string& peerId, const std::string& kind)
{
    m_peerId = peerId;
    m_kind = kind;
}

// The kind picks the message number alone; the request body is built the same way for both, with
// the customer as sender and the peer as receiver.
void CDlgCheckSysMessage::QueryMessages()
{
    std::uint32_t type = 0;
    if (m_kind == "1")
        type = kCustSendMessage_13937;
    else if (m_kind == "2")
        type = kCustSendMessage_13938;
    else
        return;
    pb::CustSendMessage_Request req;
    req.set_sendcustid(social::OwnCustId());
    req.set_recvcustid(m_peerId);
    social::Send(req, type);
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. They are skipped, so the list is reloaded just when the program itself shows the
// dialog.
void CDlgCheckSysMessage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        m_list->DeleteAllItems();
        QueryMessages();
    }
}

void CDlgCheckSysMessage::FillList(pb::CustSendMessage_Response reply)
{
    // Painting is held back while the rows are rebuilt, and has to be switched on again at the end
    // or the list would stay frozen.
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    for (int i = 0; i < reply.custsendmessagelist_size(); ++i) {
        const auto& bean = reply.custsendmessagelist(i);
        const int row = m_list->AppendRow({ QString(), QString::number(i + 1), FromGbk(bean.messagetypename()),
            FromGbk(bean.msgcontent()), FromGbk(bean.sendcustname()), FromGbk(bean.senddate()) });
        // An id that is not a number is stored as 0.
        m_list->SetItemData(row, social::ParseId(bean.id()).value_or(0));
    }
    m_list->setUpdatesEnabled(true);
}

#include "moc_CDlgCheckSysMessage.cpp"
