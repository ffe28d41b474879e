#pragma once
// "受让确认" as a form: one incoming point-to-point transfer in read-only fields, its
// electronic contract, and the transferee's two buttons, whose meaning follows the
// action mode (1 accept / refuse, 2 fee payment key / cancel "5", 3 cancel "4" / refuse).
// Above the password-free receiving limit the acceptance asks for the transfer password.
// The replies of its requests (13804, 13809, 13810, 13812, 13813) reach the incoming
// transfers view (CCViewConfirmTransfer); no page of the frame shows this form, and what
// it shows is set with SetTransfer and SetMode.
#include "app/CViewBase.h"

#include "market/incoming/CCrdPwdAcceptDlg.h"

#include "Bean.pb.h"
#include "MyTransferInfo.pb.h"

#include <QPointer>

class CCrdPwdAcceptDlg;
class CHyperLink2;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CViewConfirmEle : public CViewBase {
    Q_OBJECT
public:
    using Transfer = com::quorvel::tc::common::buff::HoldTransferSignBean;

    explicit CViewConfirmEle(QWidget* parent = nullptr);
    ~CViewConfirmEle() override;

    // The transfer the form shows, with its fields.
    void SetTransfer(const Transfer& transfer);
    void SetMode(int mode) { m_nMode = mode; }
    int Mode() const { return m_nMode; }

    // 同意受让 and 不同意受让 as the mode says.
    void OnAgree();
    void OnRefuse();
    // Accept: the checks, the level, the password when needed, then 13810.
    void AcceptTransfer();
    // "0" password-free (NOPWDINAMOUNT >= 0 and amount <= it), else "2".
    void UpdateConfirmLevel();
    QString ConfirmLevel() const { return m_strLevel; }
    // The contract link: 13809, or "请选择一条记录！" without a claim code.
    void OnContractLink();
    // The offset-debt link: its explanation.
    void OnOffsetLink();

    QLineEdit* CodeEdit() const { return m_editCode; } // 1056
    QLineEdit* AmountEdit() const { return m_editAmount; } // 1067
    QCheckBox* AgreeCheck() const { return m_checkAgree; } // 1347
    QCheckBox* OffsetCheck() const { return m_checkOffset; } // 1550
    QPushButton* AgreeButton() const { return m_btnAgree; } // 1354
    QPushButton* RefuseButton() const { return m_btnRefuse; } // 1355
    CCrdPwdAcceptDlg* PasswordDialog() const { return m_pPwdDlg.data(); }

signals:
    // The password dialog has been built and is about to run (tests drive it from here).
    void passwordDialogOpened(CCrdPwdAcceptDlg* dialog);

protected:
    bool event(QEvent* e) override;

private:
    void OpenPasswordDialog();
    void Cancel(const char* state);
    bool NoSelection();

    Transfer m_transfer;
    int m_nMode = 0;
    QString m_strLevel = QStringLiteral("2");
    bool m_bAccepted = false;
    QString m_strPassword;
    QPointer<CCrdPwdAcceptDlg> m_pPwdDlg;

    QLineEdit* m_editCode = nullptr; // 1056
    QLineEdit* m_editDue = nullptr; // 1063
    QLineEdit* m_editAmount = nullptr; // 1067
    QLineEdit* m_editOutNo = nullptr; // 1351
    QLineEdit* m_editOutName = nullptr; // 1352
    QLineEdit* m_editPrice = nullptr; // 1068
    QLineEdit* m_editInNo = nullptr; // 1353
    QLineEdit* m_editInName = nullptr; // 1061
    QCheckBox* m_checkOffset = nullptr; // 1550
    CHyperLink2* m_linkOffset = nullptr; // 1557
    QPlainTextEdit* m_editMessage = nullptr; // 1077
    QCheckBox* m_checkAgree = nullptr; // 1347
    CHyperLink2* m_linkContract = nullptr; // 1360
    QPushButton* m_btnAgree = nullptr; // 1354
    QPushButton* m_btnRefuse = nullptr; // 1355
    QLabel* m_note = nullptr; // 1357
};
