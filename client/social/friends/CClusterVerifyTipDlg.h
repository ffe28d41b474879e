#pragma once
// "接受群": answers an invitation into a group (13992): "接受" with a show name (preset to
// the customer's own name), "拒绝", or "取消" without answering. The group system-message
// page keeps one and runs it for the invitation message the customer opened.
#include <QDialog>

#include "Bean.pb.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CClusterVerifyTipDlg : public QDialog {
    Q_OBJECT
public:
    using Invitation = com::quorvel::tc::common::buff::CustClusterMsgInfobean;

    explicit CClusterVerifyTipDlg(QWidget* parent = nullptr);

    void SetMessage(const Invitation& message);
    // Shows the invitation and presets the show name.
    void InitDialog();
    int Run();
    void OnAccept();
    void OnReject();

    QPlainTextEdit* MessageEdit() const { return m_message; }
    QLineEdit* TimeEdit() const { return m_time; }
    QLineEdit* ShowNameEdit() const { return m_showName; }
    QPushButton* AcceptButton() const { return m_btnAccept; }
    QPushButton* RejectButton() const { return m_btnReject; }
    QPushButton* CancelButton() const { return m_btnCancel; }

private:
    void SendAnswer(bool accept);

    Invitation m_record;
    QPlainTextEdit* m_message = nullptr;
    QLineEdit* m_time = nullptr;
    QLineEdit* m_showName = nullptr;
    QPushButton* m_btnAccept = nullptr;
    QPushButton* m_btnReject = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
