/*
 * Fixes the source text to the friend one and leaves out the group name.
 */
#include "social/friends/CDlgScanfMessageByFriend.h"

CDlgScanfMessageByFriend::CDlgScanfMessageByFriend(QWidget* parent)
    : CDlgScanfMessage(QStringLiteral("来至好友"), false, parent)
{
    setObjectName(QStringLiteral("CDlgScanfMessageByFriend"));
}

#include "moc_CDlgScanfMessageByFriend.cpp"
