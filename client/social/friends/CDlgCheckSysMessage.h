#pragma once
// "会话消息": the messages exchanged with one friend (13937) or group (13938), all of the
// reply in one list without paging. Its holder sets the peer and the kind before each run;
// both stay set, so a push while it is open asks for the same conversation again.
#include <QDialog>
#include <string>

#include "MyGoodFriend.pb.h"

class CMyListCtrl;

class CDlgCheckSysMessage : public QDialog {
    Q_OBJECT
public:
    explicit CDlgCheckSysMessage(QWidget* parent = nullptr);

    // `peerId`: the sender's customer id; `kind`: "1" a friend, "2" a group.
    void SetPeer(const std::string& peerId, const std::string& kind);
    const std::string& PeerId() const { return m_peerId; }
    const std::string& Kind() const { return m_kind; }

    // Asks for the conversation; any other kind than "1" or "2" asks nothing.
    void QueryMessages();
    void FillList(com::quorvel::tc::common::buff::CustSendMessage_Response reply);
    CMyListCtrl* List() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CMyListCtrl* m_list;
    std::string m_peerId;
    std::string m_kind;
};
