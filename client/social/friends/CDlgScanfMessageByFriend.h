#pragma once
// "查看消息" for a message from a friend.
#include "social/friends/CDlgScanfMessage.h"

class CDlgScanfMessageByFriend : public CDlgScanfMessage {
    Q_OBJECT
public:
    explicit CDlgScanfMessageByFriend(QWidget* parent = nullptr);
};
