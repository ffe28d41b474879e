#pragma once
// The base of the two declaration list views: the receivable records (ViewCrdRecord,
// the customer's declarations as creditor) and the payables (CPayApplyView, as debtor).
// Both list the customer's declarations twelve to a page, filtered by declaration date
// and status, and add, edit, delete, revoke and re-declare them through their form.
//
// The form: at most one per view, created on demand (a detail reply, the re-declare
// path, "新增"), run modally from the posted WM_APP_REPLY_DETAIL and released after its
// run. While it runs, further detail replies and service-check continuations are
// dropped, so nothing changes the record under the customer's eyes.
//
// Record actions take the first selected row and find its record in the kept reply by
// its id text; the status rules are DeclarationRules'. The detail request uses the same
// row.
#include <QPointer>
#include <memory>

#include "MyRecvAndPay.pb.h"
#include "ui/CPagedListView.h"

class CCheckableDateEdit;
class CDeclarationFormBase;
class CHyperLink2;
class CTTComboBox;
class QPushButton;

class CDeclarationListView : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::MyRecvAndPayMsg_Response;
    using Record = com::quorvel::tc::common::buff::RecvAndPayBean;
    using SaveReply = com::quorvel::tc::common::buff::SaveRecvAndPayMsg_Response;

    // What differs between the two views.
    struct Profile {
        const char* fromFlag; // "1" receivables, "2" payables
        bool selfIsCreditor; // the list request's customer field: CREDITORCUSTID or DEBTORCUSTID
        std::uint32_t listCode, detailCode, deleteCode, revokeCode;
        int requester; // of the offset-service check before a re-declaration
        QString counterpartyHeader; // column 5: "债务人" or "债权人"
        bool fillChecksResult; // a refused list reply shows RESMSG (else it is shown as it is)
        bool detailBusy; // the detail request shows the busy indicator
        bool detailWithoutSelection; // double-click with no row asks for ID "0"
        bool detailMessages; // a refused or empty detail reply is told
        QString editRefused, revokeRefused;
    };

    // ---- Requests ----
    void QueryPage() override;
    // Asks for the record of the first selected row (13524 / 13513).
    void RequestDetail();
    // Double-click on the list: the detail of the row, whatever its status.
    void OnListDoubleClicked() override;
    // "新增", "编辑", "重新申报", "删除", "撤销".
    void OnAdd();
    void OnEdit();
    void OnRedeclare();
    void OnDelete();
    void OnRevoke();

    // ---- Replies ----
    void FillList(const Reply& reply);
    // The detail reply: gives its first record to the form (created when none). False when
    // nothing was loaded (refused, no record, or a form is running).
    bool LoadDetail(const Reply& reply);
    // A positive service check for a re-declaration: the state check, then the detail.
    void ReDeclareSelected();
    // The save reply of the form (13522 / 13511): the form's result, the list again, the
    // upload of the attachment entries the form chose for this save.
    void OnSaveReply(std::unique_ptr<SaveReply> reply, bool fromFirstPage);
    // Starts the upload worker with the entries of `reply` that may be sent: files already
    // on the server, and a new local file only when it is `chosenPath`.
    static void StartUploads(std::unique_ptr<SaveReply> reply, const QString& chosenPath);

    // ---- State ----
    CDeclarationFormBase* Form() const;
    bool IsFormRunning() const { return m_bFormRunning; }
    // The new local file of the save in flight (empty when none).
    QString UploadPath() const { return m_strUploadPath; }
    const Reply* Kept() const { return KeptReply<Reply>(); }
    // The record of the first selected row; null (after "请选择一条记录") when none.
    const Record* SelectedRecord();

    CCheckableDateEdit* StartDate() const { return m_start; }
    CCheckableDateEdit* EndDate() const { return m_end; }
    CTTComboBox* StatusCombo() const { return m_status; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    QPushButton* AddButton() const { return m_btnAdd; }
    QPushButton* EditButton() const { return m_btnEdit; }
    QPushButton* RedeclareButton() const { return m_btnRedeclare; }
    QPushButton* DeleteButton() const { return m_btnDelete; }
    QPushButton* RevokeButton() const { return m_btnRevoke; }
    CHyperLink2* IntroLink() const { return m_linkIntro; }

protected:
    CDeclarationListView(QWidget* parent, const Profile& profile, const Options& options);
    virtual CDeclarationFormBase* CreateForm() = 0;

    void OnAppMessage(AppEvent& e) override;
    // WM_APP_REPLY_DETAIL: runs the form (wParam 0: a fresh form for a new declaration).
    void OnReplyDetail(std::intptr_t wParam);
    // WM_APP_REPLY_TEXT: a text reply in the HTML viewer.
    void OnReplyText(std::intptr_t wParam, const std::string& text);
    // The form, created when there is none.
    CDeclarationFormBase* EnsureForm();
    void RefreshIntroLink();
    void SendIdRequest(std::uint32_t code, const QString& id, bool withCustNo, bool busy);

    const Profile m_profile;

private:
    QPointer<CDeclarationFormBase> m_pRecordForm;
    bool m_bFormRunning = false;
    QString m_strUploadPath;
    CCheckableDateEdit* m_start = nullptr;
    CCheckableDateEdit* m_end = nullptr;
    CTTComboBox* m_status = nullptr;
    QPushButton* m_btnQuery = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnRedeclare = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnRevoke = nullptr;
    CHyperLink2* m_linkIntro = nullptr;
    CHyperLink2* m_linkAgreement = nullptr;
};
