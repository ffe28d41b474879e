#pragma once
// "添加银行卡" (template 5019): a new receiving bank account. The holder is the session's
// own name; the bank is recognised from the number by the server (13737 on every change
// of the number) or picked in "选择银行"; province and city come from the server's lists.
// "保存" runs the checks in order, shows "银行卡确认" and, once confirmed, sends the card
// (13725). The server's answer closes the dialog, or shows its refusal and keeps
// everything typed. Nothing can be pasted into the dialog (PasteGuard).
//
// The replies reach the dialog as posted application messages: WM_APP_REPLY_VALUE with
// the bank check, WM_APP_REPLY_OK with the add result. The province and city lists are
// filled by the dispatcher through Regions().
#include "MyTradeInfo.pb.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <string>

class CAddBankCardConfirmDlg;
class CSelectBankDlg;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RegionCombos;

class CAddBankCardDlg : public QDialog {
    Q_OBJECT
public:
    using CheckReply = com::quorvel::tc::common::buff::BankCardCheckMsg_Response;
    using AddReply = com::quorvel::tc::common::buff::CustBankCardAuthAddMsg_Response;
    using AddRequest = com::quorvel::tc::common::buff::CustBankCardAuthAddMsg_Request;

    explicit CAddBankCardDlg(QWidget* parent = nullptr);
    ~CAddBankCardDlg() override;

    // The dialog's start: the province list, the holder name, the focus on the number.
    void OnInitDialog();

    // Sends the number's bank check (13737); no length test.
    bool CheckCardNumber();
    // A recognised bank: its name and id become the chosen bank.
    void OnCardChecked(const CheckReply& reply);
    // "...": the bank picker; a pick becomes the chosen bank.
    void OnPickBank();
    // "保存": the checks, then SubmitCard. False when a check stopped it.
    bool OnSave();
    // The confirmation step; once confirmed, the add request (13725).
    void SubmitCard();
    // The server's answer to the add request.
    void OnAddResult(const AddReply& reply);

    RegionCombos* Regions() const { return m_regions; }
    // The picker while it is open, else null.
    CSelectBankDlg* OpenPicker() const;
    // The confirmation while it is open, else null.
    CAddBankCardConfirmDlg* OpenConfirmation() const;

    qint64 BankId() const { return m_bankId; }
    // The serialised add request of the last save.
    const std::string& LastRequest() const { return m_request; }

    QLineEdit* HolderEdit() const { return m_holder; } // 1002
    QLineEdit* NumberEdit() const { return m_number; } // 1007
    QLineEdit* BankEdit() const { return m_bank; } // 1011
    QPushButton* PickButton() const { return m_pick; } // 1008
    QComboBox* ProvinceCombo() const { return m_province; } // 1003
    QComboBox* CityCombo() const { return m_city; } // 1017
    QLineEdit* BranchEdit() const { return m_branch; } // 1012
    QRadioButton* YesRadio() const { return m_yes; } // 1111
    QRadioButton* NoRadio() const { return m_no; } // 1075
    QPushButton* SaveButton() const { return m_save; } // 1261
    QLabel* HintLabel() const { return m_hint; } // 1103

    // The number's longest length.
    static constexpr int kNumberLimit = 30;
    // The branch name's limit in GBK bytes.
    static constexpr int kBranchLimit = 32;

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void BuildControls();
    AddRequest BuildRequest() const;

    QLineEdit* m_holder = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_bank = nullptr;
    QPushButton* m_pick = nullptr;
    QComboBox* m_province = nullptr;
    QComboBox* m_city = nullptr;
    QLineEdit* m_branch = nullptr;
    QRadioButton* m_yes = nullptr;
    QRadioButton* m_no = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_hint = nullptr;
    RegionCombos* m_regions = nullptr;
    QFont m_hintFont;

    qint64 m_bankId = 0;
    com::quorvel::tc::common::buff::BankInfoBean m_pickedBank;
    // Texts read at save time.
    QString m_holderText, m_numberText, m_bankText, m_branchText, m_provinceText, m_cityText;
    qint64 m_provinceId = 0;
    qint64 m_cityId = 0;
    QString m_isMaster; // "1" or "0"
    QString m_isMasterLabel; // "是" or "否"
    std::string m_request;
    int m_submit = 0;
    QPointer<CSelectBankDlg> m_picker;
    QPointer<CAddBankCardConfirmDlg> m_confirm;
    QPoint m_dragOffset;
};
