#pragma once
// Base of the two application-held claim windows that the UI thread's message filter
// runs with a pushed claim reply (record information 1464, held claim 1467): the
// filter delivers the reply to the window just before its modal run (the message
// number with the reply), the window shows the reply's first record and keeps the reply
// it was handed until the run ends.
#include <QDialog>
#include <initializer_list>
#include <memory>

#include "ledger/confirm/DetailFields.h"

#include "MyRecvAndPay.pb.h"

class AppEvent;
class QPushButton;

class CClaimReplyDlg : public QDialog {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::MyRecvAndPayMsg_Response;
    using Record = com::quorvel::tc::common::buff::RecvAndPayBean;

    // `replyMessage`: the message number that hands this window its reply. The window is
    // titled "债权详情" and starts with the parties' group (m_partiesGroup, id 1521).
    CClaimReplyDlg(int replyMessage, QWidget* parent = nullptr);

    // Takes the reply to show (null clears) and shows it.
    void SetReply(std::unique_ptr<Reply> reply);
    const Reply* ReplyShown() const { return m_pReply.get(); }
    // The record shown: the reply's first, empty when it has none.
    const Record& RecordShown() const { return m_record; }

    void done(int result) override;

protected:
    // The groups one below the other and the close button "关闭" (template id `closeId`,
    // the default button) centred below them; returns the button.
    QPushButton* LayOut(std::initializer_list<QWidget*> groups, int closeId);
    // Empties every field, then fills them from m_record when m_bHasRecord.
    virtual void FillDetail() = 0;
    bool event(QEvent* e) override;

    std::unique_ptr<Reply> m_pReply;
    PartyFields m_parties; // 1395, 1504, 1505, 1334
    CMyGroupBox* m_partiesGroup = nullptr;
    Record m_record;
    bool m_bHasRecord = false;

private:
    int m_nReplyMessage;
};
