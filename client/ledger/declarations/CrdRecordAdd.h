#pragma once
// "债权登记": the form in which the customer declares a receivable as its creditor: the
// debtor (picked, or typed for a draft), the amount and due date, the basis with its
// particulars, the purposes of the declaration (credit-enhanced circulation, offset of
// debts) and one attachment. "保存" keeps a draft, "提交" sends it for review (13522).
// Opened only by the receivable records view (ViewCrdRecord), which hands it the save
// reply.
#include "ledger/declarations/CDeclarationFormBase.h"

class QCheckBox;

class CrdRecordAdd : public CDeclarationFormBase {
    Q_OBJECT
public:
    explicit CrdRecordAdd(QWidget* parent = nullptr);

    // Also takes the record's ID as the record being edited.
    void SetRecord(const Record& record) override;

    // The record being edited; empty for a new declaration and for a re-declaration.
    QString m_strRecordId;
    // The creditor's values sent but not shown.
    QString m_strCreditorType, m_strCreditorCustId, m_strCreditorMobile;

    QCheckBox* TransferCheck() const { return m_check1509; }
    CXrNumericEdit* TransferAmountEdit() const { return m_edit1339; }
    QPlainTextEdit* TransferRemarkEdit() const { return m_edit1467; }
    QCheckBox* OffsetCheck() const { return m_check1510; }
    CXrNumericEdit* OffsetAmountEdit() const { return m_edit1338; }
    QPlainTextEdit* OffsetRemarkEdit() const { return m_edit1466; }

    void InitControls();
    void ResetForNew();
    void LoadRecord();

protected:
    void OnInitDialog() override;
    QString ExampleText(int type, DeclarationRules::ExampleMoment when) const override;
    bool RefusesIou() const override;
    bool RefusesPick(const PickResult& picked) const override;
    bool CheckInputs(bool submit) override;
    void FillRecord(Record& out, bool submit) override;
    std::uint32_t SaveCode() const override;
    // Keeps the saved record's ID; closes as cancelled on WM_APP_REPLY_OK.
    void OnSaved(const SaveReply& reply) override;
    int CloseMessage() const override;
    int CloseResult() const override { return QDialog::Rejected; }
    QString SubmittedText() const override;
    void SetViewOnly(bool viewOnly) override;

private:
    void SetPurpose(QCheckBox* check, CXrNumericEdit* amount, QPlainTextEdit* remark, bool on);

    QCheckBox* m_check1509 = nullptr;
    CXrNumericEdit* m_edit1339 = nullptr;
    QPlainTextEdit* m_edit1467 = nullptr;
    QCheckBox* m_check1510 = nullptr;
    CXrNumericEdit* m_edit1338 = nullptr;
    QPlainTextEdit* m_edit1466 = nullptr;
};
