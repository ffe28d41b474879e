#pragma once
// The message centre "消息管理": one window of its own (own taskbar entry) with the
// friends', groups' and temporary sessions' chat histories and the system messages.
// Made by the main frame on first use and kept for the run; closing it only hides it.
#include <QString>
#include <QWidget>

#include "MessageInfo.pb.h"

class CContactPeopleDlg;
class CLookClusterMsgDlg;
class CSysMessageDlg;
class CTempSessionMsgDlg;
class QTabWidget;

class CMessageManagerDlg : public QWidget {
    Q_OBJECT
public:
    // 470 x 290 dialog units.
    static constexpr int kWidth = 705, kHeight = 471;

    explicit CMessageManagerDlg(QWidget* parent = nullptr);

    CContactPeopleDlg* ContactsPage() const { return m_contacts; }
    CLookClusterMsgDlg* ClusterPage() const { return m_cluster; }
    CTempSessionMsgDlg* TempSessionPage() const { return m_temp; }
    // The system messages' tab.
    CSysMessageDlg* SysMessagePage() const { return m_sys; }
    QTabWidget* Tabs() const { return m_tabs; }

    // The three labels of the system-message kinds (friend verification, group system,
    // business) and their unread counts, from the last 13987.
    const QString& SysMsgLabel(int kind) const { return m_sysLabels[kind]; }
    int SysMsgCount(int kind) const { return m_sysCounts[kind]; }
    void FillSysMsgCounts(const com::quorvel::tc::common::buff::SysMsgInfoMsg_Response& reply);

public slots:
    void SetTabLabels(const QString& friends, const QString& groups, const QString& temporary, const QString& sys);
    // Shown again: tab 0, then each page back to its start.
    void ResetPages();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTabWidget* m_tabs;
    CContactPeopleDlg* m_contacts;
    CLookClusterMsgDlg* m_cluster;
    CTempSessionMsgDlg* m_temp;
    CSysMessageDlg* m_sys;
    QString m_sysLabels[3]
        = { QStringLiteral("好友验证消息(0)"), QStringLiteral("群系统消息(0)"), QStringLiteral("业务消息(0)") };
    int m_sysCounts[3] = { 0, 0, 0 };
    bool m_bQueried = false;
};
