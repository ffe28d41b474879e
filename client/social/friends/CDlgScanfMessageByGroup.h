#pragma once
// "查看消息" for a message from a group.
#include "social/friends/CDlgScanfMessage.h"

class CDlgScanfMessageByGroup : public CDlgScanfMessage {
    Q_OBJECT
public:
    explicit CDlgScanfMessageByGroup(QWidget* parent = nullptr);
};
