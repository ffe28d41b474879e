#pragma once
// "我的银行卡" (page 2885): the bank-card view. One bold tab on top, "收款账户", holding the
// settlement page. Entering the page asks for the receiving accounts (13722). The view is
// also how the dispatcher's cases find the bank-card dialogs that are open.
#include "app/CViewBase.h"

class CBindWithholdAccDlg;
class CSettlementAccDlg;
class CWithHoldingDlg;
class QTabWidget;
class RegionCombos;

class CMyBankCardFormView : public CViewBase {
    Q_OBJECT
public:
    explicit CMyBankCardFormView(QWidget* parent = nullptr);

    // Page 2885: the receiving accounts.
    void OnViewQuery(int commandId) override;
    // The main frame's tab choice: 0 selects "收款账户"; there is no other tab, so any
    // other index changes nothing.
    Q_INVOKABLE void SelectTab(int index);

    CSettlementAccDlg* SettlementPage() const { return m_settlement; }
    // The withholding page: held without a tab, shown only by its owner.
    CWithHoldingDlg* WithholdingPage() const { return m_withholding; }
    // The binding dialog of the withholding page while it is open, else null.
    CBindWithholdAccDlg* OpenBindDlg() const;

    // The photo upload's answer (13076): the first running upload tip shows it.
    static QString PhotoUploadText(int status);
    // A letter of authorisation to show (WM_APP_REPLY_TEXT).
    void OnShowLetter(const QString& html);
    QTabWidget* Tabs() const { return m_tabs; }
    // The province and city lists of the dialog that is open and waits for them (the
    // add-card or the binding dialog); null when none is.
    RegionCombos* OpenRegionCombos() const;

protected:
    bool event(QEvent* e) override;

private:
    QTabWidget* m_tabs = nullptr;
    CSettlementAccDlg* m_settlement = nullptr;
    CWithHoldingDlg* m_withholding = nullptr;
};
