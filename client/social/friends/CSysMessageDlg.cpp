#include "social/friends/CSysMessageDlg.h"

#include "social/NamedButton.h"
#include "social/friends/CFriendVerifyDlg.h"
#include "social/friends/CGroupVerifyDlg.h"
#include "social/friends/CTradeMsgDlg.h"
#include "social/friends/SocialCommon.h"

#include <QPushButton>

CSysMessageDlg::CSysMessageDlg(QWidget* parent)
    : QWidget(parent)
    , m_friend(new CFriendVerifyDlg(this))
    , m_group(new CGroupVerifyDlg(this))
    , m_trade(new CTradeMsgDlg(this))
{
    setObjectName(QStringLiteral("CSysMessageDlg"));
    social::StyleDialog(this);
    const int ids[3] = { 1004, 1008, 1019 };
    const QString captions[3]
        = { QStringLiteral("验证消息"), QStringLiteral("群系统消息"), QStringLiteral("业务消息") };
    for (int k = 0; k < 3; ++k) {
        m_buttons[k] = social::NamedButton<QPushButton>(this, ids[k], captions[k]);
        m_buttons[k]->setFlat(true);
        m_buttons[k]->setCheckable(true);
        m_buttons[k]->setCursor(Qt::PointingHandCursor);
        m_buttons[k]->setGeometry(0, k * (kButtonHeight + 2), kButtonWidth, kButtonHeight);
        m_buttons[k]->setStyleSheet(
            QStringLiteral("QPushButton { border: none; color: rgb(28,67,119); text-align: left; padding-left: 8px; }"
                           "QPushButton:checked { background: white; font-weight: bold; }"));
    }
    connect(m_buttons[0], &QPushButton::clicked, this, &CSysMessageDlg::OnFriendVerifyButton);
    connect(m_buttons[1], &QPushButton::clicked, this, &CSysMessageDlg::OnGroupVerifyButton);
    connect(m_buttons[2], &QPushButton::clicked, this, &CSysMessageDlg::OnBusinessButton);
    m_buttons[0]->setChecked(true);
    LayoutPages();
}

void CSysMessageDlg::SetLabels(const QString& friendVerify, const QString& groupSystem, const QString& business)
{
    const QString labels[3] = { friendVerify, groupSystem, business };
    for (int k = 0; k < 3; ++k) {
        m_buttons[k]->setText(labels[k]);
        m_buttons[k]->setAccessibleName(labels[k]);
    }
}

void CSysMessageDlg::SetCounts(int friendVerify, int groupSystem, int business)
{
    const int counts[3] = { friendVerify, groupSystem, business };
    for (int k = 0; k < 3; ++k)
        m_counts[k] = counts[k] < 0 ? 0 : counts[k];
}

void CSysMessageDlg::OpenPage(int page)
{
    m_current = page;
    LayoutPages();
    for (int k = 0; k < 3; ++k)
        m_buttons[k]->setChecked(k == page - 1);
    CSysMsgListPage* pages[3] = { m_friend, m_group, m_trade };
    pages[page - 1]->SetMarker(m_counts[page - 1]);
    pages[page - 1]->QueryMessages();
}

void CSysMessageDlg::OnFriendVerifyButton()
{
    OpenPage(1);
}

void CSysMessageDlg::OnGroupVerifyButton()
{
    OpenPage(2);
}

void CSysMessageDlg::OnBusinessButton()
{
    OpenPage(3);
}

void CSysMessageDlg::ResetView()
{
    m_current = 1;
    LayoutPages();
    m_buttons[0]->setFocus();
    for (int k = 0; k < 3; ++k)
        m_buttons[k]->setChecked(k == 0);
    m_friend->ResetView();
    m_group->ResetView();
    m_trade->ResetView();
}

void CSysMessageDlg::LayoutPages()
{
    CSysMsgListPage* pages[3] = { m_friend, m_group, m_trade };
    const int left = m_buttons[0]->geometry().right() + 1;
    for (int k = 0; k < 3; ++k) {
        if (k == m_current - 1) {
            pages[k]->setGeometry(left, 0, qMax(0, width() - left), height());
            pages[k]->show();
        } else {
            pages[k]->hide();
        }
    }
}

void CSysMessageDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPages();
}

#include "moc_CSysMessageDlg.cpp"
