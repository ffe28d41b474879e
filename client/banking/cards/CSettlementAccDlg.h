#pragma once
// The page "收款账户" of the bank-card view (template 5016): the customer's receiving bank
// accounts (settlement accounts) with "添加银行卡", "删除银行卡" and "设置默认账户". The list
// shows the last 13722 reply; its rows keep their index in the kept reply. Numbers are
// masked but for their last four characters. Delete (13726) and the default change
// (13733) ask first; the list is asked again by the dispatcher once the server accepts.
#include "MyTradeInfo.pb.h"

#include <QPointer>
#include <QWidget>

class CAddBankCardDlg;
class CMyListCtrl;
class QPushButton;

class CSettlementAccDlg : public QWidget {
    Q_OBJECT
public:
    using AccountList = com::quorvel::tc::common::buff::CustBankCardAuthMsg_Response;

    explicit CSettlementAccDlg(QWidget* parent = nullptr);
    ~CSettlementAccDlg() override;

    // The 13722 reply (its result code is not examined).
    void FillAccountList(const AccountList& reply);
    const AccountList& KeptReply() const { return m_kept; }

    // "添加银行卡": opens the add-card dialog (window-modal); its result is not used.
    void OnAddCard();
    // "删除银行卡": the question, then 13726. False when nothing was sent.
    bool OnDeleteCard();
    // "设置默认账户": the checks and the question, then 13733. False when nothing was sent.
    bool OnSetDefault();

    // "重传银行卡照片" (hidden): the selected card's photo again.
    void OnReuploadPhoto();

    // The add-card dialog while it is open, else null (replies for a closed one are dropped).
    CAddBankCardDlg* OpenAddCardDlg() const;

    CMyListCtrl* List() const { return m_list; } // 1025
    QPushButton* AddButton() const { return m_add; } // 1004
    QPushButton* DeleteButton() const { return m_delete; } // 1008
    QPushButton* DefaultButton() const { return m_default; } // 1086

    // The list's columns: titles and width fractions of the page's width.
    static constexpr int kColumns = 8;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupList();
    void ApplyColumnWidths();
    // The kept entry of the first selected row; null (after `noSelection`) when none.
    const com::quorvel::tc::common::buff::CustBankAccountBean* SelectedEntry(const QString& noSelection);

    AccountList m_kept;
    CMyListCtrl* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_default = nullptr;
    QPushButton* m_reupload = nullptr;
    QPointer<CAddBankCardDlg> m_addDlg;
};
