#include "social/friends/FriendsArea.h"

#include "app/ViewRegistry.h"
#include "frame/CMainFrame.h"
#include "social/friends/CCustFriendGroup.h"
#include "social/friends/CCustGatherManager.h"
#include "social/friends/CMessageManagerDlg.h"
#include "social/friends/CqvMyFriendView.h"
#include "social/friends/qvMyFriendDlg.h"
#include "social/friends/qvMyFriendGatherDlg.h"

void InstallFriendsWindows()
{
    qvMyFriendDlg::SetFriendGroupsOpener([](qvMyFriendDlg& pane) {
        // The pane keeps one friend-group manager; each run starts with a fresh query.
        auto* dlg = qobject_cast<CCustFriendGroup*>(pane.m_friendGroupDlg.data());
        if (!dlg) {
            dlg = new CCustFriendGroup(&pane);
            pane.m_friendGroupDlg = dlg;
        }
        dlg->Run();
    });
    qvMyFriendGatherDlg::SetGatherManagerOpener([](qvMyFriendGatherDlg& pane) {
        if (pane.m_pGatherManager)
            pane.m_pGatherManager->deleteLater();
        auto* manager = new CCustGatherManager(&pane);
        // The pane keeps the manager after it closes: late replies reach it there.
        pane.m_pGatherManager = manager;
        manager->Run();
    });
}

void RegisterFriendsArea()
{
    if (!RegisterArea(QStringLiteral("friends")))
        return;
    RegisterView<CqvMyFriendView>();
    InstallFriendsWindows();
    // The frame's "消息" makes the message centre on first use (a window of its own).
    CMainFrame::SetMessageCenterFactory([] { return new CMessageManagerDlg; });
}
