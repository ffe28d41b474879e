/*
 * Hosts four message pages in one tabbed window and starts their queries when the window is first
 * shown. FillSysMsgCounts turns a reply into three labels and three counts, keeps them here and
 * hands both to the system message page. ResetPages and SetTabLabels work on pages that already
 * exist and send nothing themselves.
 */
#include "social/friends/CMessageManagerDlg.h"

#include "platform/text/TextCodec.h"
#include "social/friends/CContactPeopleDlg.h"
#include "social/friends/CLookClusterMsgDlg.h"
#include "social/friends/CSysMessageDlg.h"
#include "social/friends/CTempSessionMsgDlg.h"
#include "social/friends/MessageCentreQueries.h"
#include "social/friends/SocialCommon.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

// The four pages are made without a parent; addTab below gives them to the tab widget, which then
// owns them and deletes them with the window.
CMessageManagerDlg::CMessageManagerDlg(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_tabs(new QTabWidget(this))
    , m_contacts(new CContactPeopleDlg)
    , m_cluster(new CLookClusterMsgDlg)
    , m_temp(new CTempSessionMsgDlg)
    , m_sys(new CSysMessageDlg)
{
    setObjectName(QStringLiteral("CMessageManagerDlg"));
    setWindowTitle(QStringLiteral("消息管理"));
    setFixedSize(kWidth, kHeight);
    social::StyleDialog(this);
    // The labels still hold their header defaults here, so the page's buttons show "(0)" until the
    // first counts arrive.
    m_sys->SetLabels(m_sysLabels[0], m_sysLabels[1], m_sysLabels[2]);
    m_tabs->setObjectName(QStringLiteral("tab1027"));
    m_tabs->setAccessibleName(windowTitle());
    // The order of these calls fixes the tab indexes. SetTabLabels takes its texts in the same
    // order and ResetPages relies on index 0 being the friends' page, so a reordering must change
    // all three.
    m_tabs->addTab(m_contacts, QStringLiteral("好友消息"));
    m_tabs->addTab(m_cluster, QStringLiteral("群消息"));
    m_tabs->addTab(m_temp, QStringLiteral("临时会话"));
    m_tabs->addTab(m_sys, QStringLiteral("系统消息"));
    QFont bold = m_tabs->tabBar()->font();
    bold.setBold(true);
    m_tabs->tabBar()->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_tabs);
}

void CMessageManagerDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_bQueried)
        return;
    // The first show asks for the four lists; later shows rebuild from the kept replies.
    m_bQueried = true;
    QueryContactsInfo();
    QueryClusterInfo();
    QuerySysMsgInfo();
    QueryTemporaryInfo();
}

void CMessageManagerDlg::SetTabLabels(
    const QString& friends, const QString& groups, const QString& temporary, const QString& sys)
{
    const QString labels[4] = { friends, groups, temporary, sys };
    for (int i = 0; i < 4; ++i) {
        m_tabs->setTabText(i, labels[i]);
        m_tabs->widget(i)->update();
    }
}

void CMessageManagerDlg::ResetPages()
{
    m_tabs->setCurrentIndex(0);
    m_contacts->ResetView();
    m_cluster->ResetView();
    m_temp->ResetView();
    m_sys->ResetView();
}

void CMessageManagerDlg::FillSysMsgCounts(const pb::SysMsgInfoMsg_Response& reply)
{
    static const char* const kTypes[3] = { "1", "2", "3" };
    static const QString kCounted[3]
        = { QStringLiteral("好友验证消息(%1)"), QStringLiteral("群系统消息(%1)"), QStringLiteral("业务消息(%1)") };
    // Labels and counts start afresh with each reply, so a kind that the reply leaves out ends
    // with a plain label and a count of 0.
    m_sysLabels[0] = QStringLiteral("验证消息");
    m_sysLabels[1] = QStringLiteral("群系统消息");
    m_sysLabels[2] = QStringLiteral("业务消息");
    for (int k = 0; k < 3; ++k)
        m_sysCounts[k] = 0;
    for (const auto& bean : reply.sysmsginfolist())
        for (int k = 0; k < 3; ++k) {
            // The type picks the slot: a bean of type "2" whose count reads 5 sets m_sysCounts[1]
            // to 5 and the second label to "群系统消息(5)". A bean of another type matches no slot and
            // changes nothing.
            if (bean.sysmsgtype() != kTypes[k])
                continue;
            // A later bean of the kind replaces the count, and the label only when it
            // has a count above 0 (4 then 0 keeps "(4)" with a count of 0).
            m_sysCounts[k] = social::UnreadCount(bean.sysmsgcount());
            if (m_sysCounts[k] > 0)
                m_sysLabels[k] = kCounted[k].arg(FromGbk(bean.sysmsgcount()));
        }
    // The page labels its buttons and marks its unread entries with these.
    m_sys->SetLabels(m_sysLabels[0], m_sysLabels[1], m_sysLabels[2]);
    m_sys->SetCounts(m_sysCounts[0], m_sysCounts[1], m_sysCounts[2]);
}

#include "moc_CMessageManagerDlg.cpp"
