#pragma once
// "订单已生成" (dialog 133): the result of a purchase: the order's number, claim code,
// amount, price and payment deadline, and a close button. It keeps a copy of the reply.
#include <QDialog>

#include "MyTradeInfo.pb.h"

class QLabel;
class QPushButton;

class CBuyOkDlg : public QDialog {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::BuyCrdMsg_Response;

    explicit CBuyOkDlg(QWidget* parent = nullptr);

    void SetBuyResult(Reply reply);
    const Reply& BuyResult() const { return m_reply; }
    QLabel* Summary() const { return m_summary; }
    QPushButton* CloseButton() const { return m_btnClose; }

private:
    Reply m_reply;
    QLabel* m_summary = nullptr;
    QPushButton* m_btnClose = nullptr;
};
