#pragma once
// The base of the two declaration forms: the claim registration form (CrdRecordAdd, the
// customer is the creditor and picks the debtor) and the debt registration form
// (CCrdToPayDlg, the customer is the debtor and picks the creditor). It builds the
// controls both share (the parties, the claim's amount, due date and basis with its
// layouts, example texts and summary, the attachment with its choice and download, the
// processing information, "保存" and "提交") and runs what they do alike; the forms add
// their own checks, request fields, texts and reply handling.
//
// Modes, chosen by the opening view: new (empty record), stored record (drafts editable,
// others view-only), re-declaration (saved as a new record whose attachment entry refers
// to the old one). One modal run per form object (DoModal). Enter moves the focus to the
// next control instead of closing the form.
#include <QDialog>
#include <QString>
#include <functional>

#include "Bean.pb.h"
#include "MyRecvAndPay.pb.h"
#include "ledger/declarations/CDlgSelectCustInfo.h"
#include "ledger/declarations/DeclarationRules.h"

class AppEvent;
class CCheckableDateEdit;
class CMyGroupBox;
class CXrNumericEdit;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class CDeclarationFormBase : public QDialog {
    Q_OBJECT
public:
    using Record = com::quorvel::tc::common::buff::RecvAndPayBean;
    using SaveRequest = com::quorvel::tc::common::buff::SaveRecvAndPayMsg_Request;
    using SaveReply = com::quorvel::tc::common::buff::SaveRecvAndPayMsg_Response;
    using PickResult = CDlgSelectCustInfo::Result;

    ~CDeclarationFormBase() override;

    // Runs the opening steps once, then the modal loop.
    int DoModal();
    // The opening steps without the modal loop (tests drive a shown form).
    void EnsureInitialized();

    // The dispatcher's save reply (13522 / 13511): a refusal shows RESMSG and keeps the
    // form open; a success closes it from a posted message, then tells a submit.
    void OnSaveResult(const SaveReply& reply);
    // The stored record to show (from a detail reply).
    virtual void SetRecord(const Record& record) { m_record = record; }

    // "保存" (draft) and "提交" (submit).
    void OnSave() { SaveRecord(false); }
    void OnSubmit() { SaveRecord(true); }
    void OnChooseCounterparty();
    void OnClearCounterparty();
    void OnBasisChange();
    void OnChooseFile();
    void OnDownload();
    void BuildSummary();

    // Test hooks: the open-file dialog (returns the chosen path, empty on cancel), the
    // download (id, stored name, original name).
    static void SetFileChooser(std::function<QString(QWidget*)> chooser);
    static void SetDownloader(std::function<void(const QString&, const QString&, const QString&)> download);

    // ---- State ----
    Record m_record; // the record shown
    bool m_bRedeclare = false; // declaring a stored record again
    int m_nAction = 0; // 0 after "保存", 1 after "提交"
    QString m_strFilePath; // full path of a newly chosen attachment
    // The picked counterparty (the claim form's debtor, the debt form's creditor); "-1"
    // in the ids and the type when none is set.
    struct Party {
        QString type, custId, orgId, orgName, mobile;
    };
    Party m_party;

    int BasisType() const;
    bool IsViewOnly() const { return m_bViewOnly; }

    // ---- Controls, by their template ids ----
    QLineEdit* CreditorNoEdit() const { return m_edit1395; }
    QLineEdit* CreditorNameEdit() const { return m_edit1504; }
    QLineEdit* DebtorNoEdit() const { return m_edit1505; }
    QLineEdit* DebtorNameEdit() const { return m_edit1334; }
    QLineEdit* MobileEdit() const { return m_edit1396; }
    QPushButton* PickButton() const { return m_btn1326; }
    QPushButton* ClearPartyButton() const { return m_btn1327; }
    CXrNumericEdit* AmountEdit() const { return m_amount; }
    CCheckableDateEdit* DueDate() const { return m_dueDate; }
    QComboBox* BasisCombo() const { return m_basis; }
    CCheckableDateEdit* SignDate() const { return m_signDate; }
    QLabel* DateLabel() const { return m_label1514; }
    QLabel* Field1Label() const { return m_label1515; }
    QLabel* Field2Label() const { return m_label1516; }
    QLineEdit* Field1Edit() const { return m_edit1335; }
    QLineEdit* Field2Edit() const { return m_edit1336; }
    QPlainTextEdit* SummaryEdit() const { return m_summary; }
    QPlainTextEdit* DescriptionEdit() const { return m_description; }
    QLineEdit* ExampleEdit() const { return m_example; }
    QLineEdit* AttachNameEdit() const { return m_attachName; }
    QPushButton* ChooseFileButton() const { return m_btn1328; }
    QPushButton* DownloadButton() const { return m_btn1331; }
    QPlainTextEdit* RemarkEdit() const { return m_remark; }
    QPushButton* SaveButton() const { return m_btn1499; }
    QPushButton* SubmitButton() const { return m_btn1500; }
    bool MarkerShown(int id) const;

signals:
    // A save went out; `newFilePath` is the path of a newly chosen attachment (empty when
    // none): the only local file its reply may upload.
    void saveSent(const QString& newFilePath);

protected:
    enum class Side { Creditor, Debtor }; // the logged-in customer's side
    explicit CDeclarationFormBase(Side side, QWidget* parent);

    // The form's opening steps (called once).
    virtual void OnInitDialog() = 0;
    // Example text of a basis type at a moment.
    virtual QString ExampleText(int type, DeclarationRules::ExampleMoment when) const = 0;
    // Whether choosing "借条借据" is refused now (both parties enterprises).
    virtual bool RefusesIou() const = 0;
    // Whether the picked customer is refused (an enterprise while an enterprise customer
    // has "借条借据" chosen). A refused pick changes nothing.
    virtual bool RefusesPick(const PickResult& picked) const = 0;
    // The form's checks in order (the first failure shows its message and returns false).
    virtual bool CheckInputs(bool submit) = 0;
    // The record of the request (RECVANDPAYLIST).
    virtual void FillRecord(Record& out, bool submit) = 0;
    virtual std::uint32_t SaveCode() const = 0;
    virtual bool IsRedeclaring() const { return m_bRedeclare; }
    // After a successful save: what the form keeps of the reply, the message it posts to
    // itself to close, how it ends and what it tells after a submit.
    virtual void OnSaved(const SaveReply& reply) { }
    virtual int CloseMessage() const = 0;
    virtual int CloseResult() const = 0;
    virtual QString SubmittedText() const = 0;
    void OnAppMessage(AppEvent& e);

    // ---- Shared steps ----
    void SaveRecord(bool submit);
    // Applies a basis type's labels, markers and field visibility and the example text.
    void ApplyBasisLayout(int type, DeclarationRules::ExampleMoment when);
    // Selects the combo entry of `type` and applies its layout.
    void SelectBasis(int type, DeclarationRules::ExampleMoment when);
    // Takes the picked counterparty into the form.
    void TakeParty(const PickResult& picked);
    // The counterparty's name and mobile edits.
    QLineEdit* PartyNameEdit() const;
    QLineEdit* PartyNoEdit() const;
    // Shared checks: the due date, the basis type and the basis's date and names.
    bool CheckDueDate();
    bool CheckBasisType();
    bool CheckBasisDetails();
    // A non-empty mobile number must be valid (the application shows its own message).
    bool CheckMobile();
    // The amount: empty shows `emptyText` (the focus going to the amount when
    // `focusWhenEmpty`); one not above zero "请输入有效的债权数额".
    bool CheckAmount(const QString& emptyText, bool focusWhenEmpty);
    // On submitting, the question whether the record is accurate (`text` under `title`):
    // true when it is answered yes; a save without submitting asks nothing.
    bool ConfirmSubmission(bool submit, const QString& text, const QString& title);
    // Empty: `emptyText`; only blanks: `blankText` (empty blank text: blank counts as empty).
    bool CheckText(QLineEdit* edit, const QString& emptyText, const QString& blankText);
    void Warn(const QString& text, QWidget* focus = nullptr);
    // Enables or disables the inputs of a stored record shown view-only.
    virtual void SetViewOnly(bool viewOnly);
    // Texts of the request: trimmed edits, "%Y-%m-%d" dates.
    static QString Trimmed(const QWidget* w);
    static QString DateText(const CCheckableDateEdit* picker);
    // Loads a "%Y-%m-%d[...]" text into a picker (ticked) when it reads as a date.
    static void LoadDate(CCheckableDateEdit* picker, const std::string& text);
    // The attachment entry of the request (a new file, or the stored file on re-declaring).
    void FillAttachment(SaveRequest& request);
    // The basis fields of the record (type 1: number and name; 3: name and authority; 4: name).
    void FillBasisFields(Record& out) const;
    // Selects the record's basis type (when it is one), then fills its basis fields.
    void LoadBasisFields(const Record& record);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Every end of the run (close box, Esc, a successful save) ends a re-declaration.
    void done(int result) override;

    const Side m_side;
    bool m_bInitialized = false;
    bool m_bViewOnly = false;
    QVBoxLayout* m_layout = nullptr; // the groups, top to bottom
    CMyGroupBox* m_partyGroup = nullptr;
    CMyGroupBox* m_claimGroup = nullptr;
    CMyGroupBox* m_attachGroup = nullptr;
    QLabel* m_partyTip = nullptr; // the debt form's "温馨提示：" line (hidden in the claim form)
    QLabel* m_partyTipText = nullptr;
    QLabel* m_fileHint1 = nullptr; // 1512
    QLabel* m_fileHint2 = nullptr; // 1517
    QLabel* m_businessLine1 = nullptr; // 1520
    QLabel* m_businessLine2 = nullptr; // 1525
    QLabel* m_exampleLabel = nullptr; // 1121 / 1118

private:
    void BuildControls();
    QLabel* Marker(int id, bool shown);

    QLineEdit* m_edit1395 = nullptr;
    QLineEdit* m_edit1504 = nullptr;
    QLineEdit* m_edit1505 = nullptr;
    QLineEdit* m_edit1334 = nullptr;
    QLineEdit* m_edit1396 = nullptr;
    QPushButton* m_btn1326 = nullptr;
    QPushButton* m_btn1327 = nullptr;
    CXrNumericEdit* m_amount = nullptr;
    CCheckableDateEdit* m_dueDate = nullptr;
    QComboBox* m_basis = nullptr;
    CCheckableDateEdit* m_signDate = nullptr;
    QLabel* m_label1514 = nullptr;
    QLabel* m_label1515 = nullptr;
    QLabel* m_label1516 = nullptr;
    QLineEdit* m_edit1335 = nullptr;
    QLineEdit* m_edit1336 = nullptr;
    QPlainTextEdit* m_summary = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLineEdit* m_example = nullptr;
    QLineEdit* m_attachName = nullptr;
    QPushButton* m_btn1328 = nullptr;
    QPushButton* m_btn1331 = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QPushButton* m_btn1499 = nullptr;
    QPushButton* m_btn1500 = nullptr;
    QHash<int, QLabel*> m_markers;
};
