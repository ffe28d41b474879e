#pragma once
// "免确认受让" (template 167, service 113): step one switches the receipt without
// confirmation and its amount per claim (13043 / 13044); step two keeps the list of
// exempt claim-code ranges (listed with 13086, added through CNoConfirmRecvAddDlg with
// 13084, deleted with 13085). Every change needs the transfer password once per run
// (CCustSettingPwd); after the first passed check further changes act at once.
//
// Owner's use: construct with the security view as parent, SetService, DoModal(); the
// view hands it the replies (FillList, OnServiceChanged, OnRangeAdded, OnRangeDeleted).
#include "security/NoConfirmRanges.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class CCustSettingPwd;
class CMyListCtrl;
class CNoConfirmRecvAddDlg;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace com::quorvel::tc::common::buff {
class CustOpenSrvMsg_Response;
}

class CNoConfirmRecvDlg : public QDialog {
    Q_OBJECT
public:
    using Response = com::quorvel::tc::common::buff::CustOpenSrvMsg_Response;
    enum Action { SetAmount = 0, AddRange = 1, DeleteRanges = 2 };

    explicit CNoConfirmRecvDlg(QWidget* parent = nullptr);
    ~CNoConfirmRecvDlg() override;

    // "113", operation type (3 when the row showed the service open, else -1) and the
    // row amount.
    void SetService(const QString& serviceCode, int operationType, const QString& currentAmount);
    // The start: amounts, switch, list columns, then the list request (13086).
    void InitDialog();
    int DoModal();

    void OnSwitchToggled();
    void OnAmountSelected();
    void OnSelectAll();
    void OnConfirm(); // 确定
    void OnAdd(); // 新增
    void OnDelete(); // 删除
    // After a passed password check (or at once when already verified).
    void DoPendingAction();
    void ShowPasswordError(const QString& text);

    // Replies handed on by the security view.
    void FillList(const Response& reply);
    void OnServiceChanged(const Response& reply);
    void OnRangeAdded(const Response& reply);
    void OnRangeDeleted(const Response& reply);
    // 13086.
    static bool RequestRanges();

    QCheckBox* Switch() const { return m_switch; } // 1089
    QComboBox* AmountList() const { return m_amounts; } // 1088
    CMyListCtrl* List() const { return m_list; } // 1090
    QCheckBox* SelectAll() const { return m_selectAll; } // 1406
    QPushButton* OkButton() const { return m_ok; } // 1085
    QPushButton* AddButton() const { return m_add; } // 1091
    QPushButton* DeleteButton() const { return m_delete; } // 1093
    bool Verified() const { return m_bVerified; }
    CCustSettingPwd* IdentityDialog() const;
    CNoConfirmRecvAddDlg* AddDialog() const;
    // The range ids of the rows (kept as the server's texts).
    QString RangeId(int row) const;

private:
    // Sets the pending action and proves the identity first when not yet verified.
    void CheckIdentityThen(Action action);
    void RunPendingAction();
    int SelectedValue() const;
    std::vector<NoConfirmRanges::Range> ListedRanges() const;
    QList<int> ChosenRows() const;

    QString m_strServiceCode = QStringLiteral("113");
    int m_nOperType = -1;
    QString m_strAmount;
    bool m_bVerified = false;
    Action m_nPendingAction = SetAmount;
    bool m_bActionAfterCheck = false;
    bool m_bInitialized = false;
    QPointer<CCustSettingPwd> m_pPwdDlg;
    QPointer<CNoConfirmRecvAddDlg> m_pAddDlg;

    QCheckBox* m_switch = nullptr;
    QComboBox* m_amounts = nullptr;
    QLineEdit* m_password = nullptr; // 1087, kept hidden
    CMyListCtrl* m_list = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
};
