#pragma once
// "新增免确认受让的债权" (template 168): one new range of claim codes exempt from
// confirmation. 确定 checks the codes against the form and the listed ranges and sends
// the addition (13084); the parent closes the dialog when the server accepted it.
#include "security/NoConfirmRanges.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;

namespace com::quorvel::tc::common::buff {
class CustOpenSrvMsg_Response;
}

class CNoConfirmRecvAddDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNoConfirmRecvAddDlg(QWidget* parent = nullptr);
    ~CNoConfirmRecvAddDlg() override;

    // The ranges the parent lists, for the overlap check.
    void SetRanges(std::vector<NoConfirmRanges::Range> ranges) { m_ranges = std::move(ranges); }
    // 确定: the check, then 13084. False when the check stopped it.
    bool OnConfirm();
    // The check; a failure shows its message. On success the edits hold the codes to send.
    bool ValidateCodes();
    // A refused addition: the server's text.
    void ShowAddFailure(const com::quorvel::tc::common::buff::CustOpenSrvMsg_Response& reply);

    QLineEdit* StartEdit() const { return m_start; } // 1093
    QLineEdit* EndEdit() const { return m_end; } // 1094
    QPushButton* OkButton() const { return m_ok; } // 1095

private:
    std::vector<NoConfirmRanges::Range> m_ranges;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_end = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
