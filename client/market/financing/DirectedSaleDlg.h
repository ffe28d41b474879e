#pragma once
// The directed-sale dialog (class CSpecialDirectionDlg): the customers and groups a claim is offered to.
// "指定客户选择" (dialog 5011): up to ten customers, each a customer number and name,
// typed or picked from the frequent customers (13753 and the picker). 确定 refuses the
// customer's own number and a number given twice, then has the server check the list
// (13761) and closes only when it accepts; the result is m_reqResult's CUSTLIST.
//
// Contract with the publish pane: put the pane's current request in m_reqInitial, run
// the dialog; on Accepted take m_reqResult's CUSTLIST (in row order, possibly empty).
// The replies reach the open dialog as posted messages (OpenDialog()); while no such
// dialog is open they are dropped.
#include <QDialog>
#include <QPointer>

#include "market/financing/CSelRegularCustomDlg.h"

#include "MyTradeInfo.pb.h"

class AppEvent;
class QLineEdit;
class QPushButton;

class CSpecialDirectionDlg : public QDialog {
    Q_OBJECT
public:
    using Request = com::quorvel::tc::common::buff::SaleCrdMsg_Request;
    using CheckReply = com::quorvel::tc::common::buff::PublishCustMsg_Response;
    using Customers = com::quorvel::tc::common::buff::DirectionCustMsg_Response;
    static constexpr int kRows = 10;

    explicit CSpecialDirectionDlg(QWidget* parent = nullptr);
    ~CSpecialDirectionDlg() override;

    Request m_reqInitial;
    Request m_reqResult;
    CSelRegularCustomDlg m_regularPicker;

    // The directed-customers dialog now open, or null.
    static CSpecialDirectionDlg* OpenDialog();

    // Row k (1-10) edits.
    QLineEdit* NumberEdit(int k) const { return m_numbers[k - 1]; }
    QLineEdit* NameEdit(int k) const { return m_names[k - 1]; }
    QPushButton* RegularButton() const { return m_btnRegular; }
    QPushButton* OkButton() const { return m_btnOk; }
    QPushButton* CancelButton() const { return m_btnCancel; }

    // "从常用户客户中选择": 13753 {CUSTID}.
    void OnFromRegularCustomers();
    // "确定" (see above).
    void OnConfirm();
    // 13753: the frequent-customer picker; on 确定 its customers replace the rows.
    void OnRegularCustomersReply(const Customers& reply);
    // 13761: a refusal shows RESMSG and focuses row ERRROW (1-10); acceptance closes.
    void OnPublishCheckReply(const CheckReply& reply);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void FocusNumber(int k, bool selectAll);

    QLineEdit* m_numbers[kRows] = {}; // 1241-1250
    QLineEdit* m_names[kRows] = {}; // 1251-1260
    QPushButton* m_btnRegular = nullptr; // 1065
    QPushButton* m_btnOk = nullptr; // 1004
    QPushButton* m_btnCancel = nullptr; // 1056
};
