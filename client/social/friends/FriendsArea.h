#pragma once
// The friends page: registers CqvMyFriendView with the frame and gives its panes the
// windows they open. Call at start-up, beside the other view registrations (before the
// frame exists).
void RegisterFriendsArea();
// The windows the friend and group panes open: "分组" runs the friend-group manager,
// "群管理" a new group manager (the one before it goes with deleteLater).
void InstallFriendsWindows();
