#pragma once
// "应收账款债权详情" of one holding (template 593): twenty read-only fields shown exactly as
// the server sent them, and a link that asks for the claim's disclosure text (13735),
// which the holdings view shows when it arrives. Enter and Esc do not close it: only
// its close button and the frame's close box do. Built by the holdings view for one
// modal run.
#include <QDialog>

#include "MyHoldCredit.pb.h"

class CHyperLink2;
class QLineEdit;
class QPushButton;

class CHoldDetailDlg : public QDialog {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::CustHoldDetailMsg_Response;

    explicit CHoldDetailDlg(QWidget* parent = nullptr);

    // Takes a copy of the reply (none when it is the window's own) and shows its record;
    // a reply without HOLDDETAIL shows empty fields.
    void SetDetail(const Reply& reply);
    const Reply& Detail() const { return m_reply; }

    // Sends the disclosure request {CRDCODE, CRDNUMBER = HOLDAMOUNT} as 13735, busy.
    bool RequestDisclosure();

    QLineEdit* Field(int id) const;
    CHyperLink2* Link() const { return m_link; }
    QPushButton* CloseButton() const { return m_btnClose; }

    // The template ids of the twenty fields, in the order they are laid out.
    static const int kFieldIds[20];

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FillDetail();

    Reply m_reply;
    CHyperLink2* m_link = nullptr; // 1100
    QPushButton* m_btnClose = nullptr; // 1578
};
