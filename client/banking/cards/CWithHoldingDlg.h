#pragma once
// The withholding-account page (template 5015): the customer's bank card that the quick
// payment partner may debit ("银联电子快捷支付"), with its review state. Before any card
// exists it shows an introduction with "立即绑定"; afterwards the list with the status
// filter, "查询", "解除绑定", "查看授权书" and, for cards waiting for review,
// "重传银行卡照片". Rows keep their index in the kept reply, so two cards at one bank
// are told apart. The bank-card view holds the page without a tab.
#include "MyTradeInfo.pb.h"

#include <QPointer>
#include <QWidget>

class CBindWithholdAccDlg;
class CMyListCtrl;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class CWithHoldingDlg : public QWidget {
    Q_OBJECT
public:
    using CardList = com::quorvel::tc::common::buff::CustBankCardAuthMsg_Response;
    using Account = com::quorvel::tc::common::buff::CustBankAccountBean;
    enum Filter { Waiting = 1, Approved = 2, Refused = 3 };

    explicit CWithHoldingDlg(QWidget* parent = nullptr);
    ~CWithHoldingDlg() override;

    // 13721 for the current filter, only while the page is shown.
    bool QueryCards();
    // The 13721 reply (its result code is not examined).
    void FillCardList(const CardList& reply);

    // "查询": the chosen filter's list.
    bool OnQuery();
    // "立即绑定" checks, then the binding dialog.
    void OnBind();
    // "解除绑定": the first kept card after the transfer password, as 13724.
    bool OnUnbind();
    // "查看授权书": the letter request (13730) for the selected row's card.
    bool OnViewLetter();
    // "重传银行卡照片": the photo of the selected row's card again.
    void OnReuploadPhoto();
    // The hidden layout switch.
    void OnToggleLayout();

    // The binding dialog while it is open, else null.
    CBindWithholdAccDlg* OpenBindDlg() const;
    // The binding dialog (made on first use, reused).
    CBindWithholdAccDlg* BindDlg();

    const CardList& KeptReply() const { return m_kept; }
    int CurrentFilter() const { return m_filter; }
    bool ListLayout() const { return m_listLayout; }
    CMyListCtrl* List() const { return m_list; }
    QComboBox* FilterCombo() const { return m_combo; }
    QPushButton* ReuploadButton() const { return m_reupload; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool SendQuery(int filter);
    void SetupList();
    void Relayout();
    // The kept card of the selected row; null (after `noSelection`) when none.
    const Account* SelectedAccount(const QString& noSelection);

    int m_previousFilter = 0;
    int m_filter = Approved;
    bool m_introLayout = false;
    bool m_listLayout = false;
    CardList m_kept;

    QLabel* m_statusLabel;
    QComboBox* m_combo;
    QPushButton* m_query;
    QPushButton* m_unbind;
    QPushButton* m_letter;
    QPushButton* m_reupload;
    QPushButton* m_bind;
    CMyListCtrl* m_list;
    QLabel* m_intro;
    QGroupBox* m_group;
    QPushButton* m_feeLink;
    QPushButton* m_toggle;
    QPointer<CBindWithholdAccDlg> m_bindDlg;
};
