#pragma once
// "债务登记": the form in which the customer declares a payable as its debtor: the
// creditor (picked, or typed for a draft), the amount and due date, the basis with its
// particulars and one attachment. "保存" keeps a draft, "提交" sends it for review (13511).
// Opened only by the payables view (CPayApplyView), which hands it the save reply.
#include "ledger/declarations/CDeclarationFormBase.h"

class CCrdToPayDlg : public CDeclarationFormBase {
    Q_OBJECT
public:
    explicit CCrdToPayDlg(QWidget* parent = nullptr);

    // SetRecord: the record to show; a new declaration shows an empty record.

    void InitControls();
    void LoadRecord();

protected:
    void OnInitDialog() override;
    QString ExampleText(int type, DeclarationRules::ExampleMoment when) const override;
    bool RefusesIou() const override;
    bool RefusesPick(const PickResult& picked) const override;
    bool CheckInputs(bool submit) override;
    void FillRecord(Record& out, bool submit) override;
    std::uint32_t SaveCode() const override;
    // Closes as accepted on its own WM_APP_REPLY_TEXT.
    int CloseMessage() const override;
    int CloseResult() const override { return QDialog::Accepted; }
    QString SubmittedText() const override;
    void SetViewOnly(bool viewOnly) override;
};
