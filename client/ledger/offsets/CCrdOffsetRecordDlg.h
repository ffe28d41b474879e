#pragma once
// "闭环抵销信息" (template 7007): one finished offset with the claims and debts it
// cancelled. Its two links download the offset's documents on the file connection: the
// contract "2-<OFFSETREGID>.pdf" and the proof voucher "6-<OFFSETREGID>-<CUSTID>.pdf".
// The links stay inert until the details have named the offset's registration (and do
// nothing when that or the customer id is not a plain file name). A double click on a
// cancelled claim opens its detail window. Esc and Enter do not close the window; only
// "关闭" and the close box do.
#include <QDialog>
#include <QString>

#include "Common.pb.h"
#include "MyRecvAndPay.pb.h"

class CHyperLink2;
class CMyListCtrl;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CCrdOffsetRecordDlg : public QDialog {
    Q_OBJECT
public:
    using DetailReply = com::quorvel::tc::common::buff::OffSetRecordInfo_Response;

    CCrdOffsetRecordDlg(const QString& recordId, QWidget* parent = nullptr);
    ~CCrdOffsetRecordDlg() override;

    // 13528 {ID = the record id}, busy; nothing without an id (sent when first shown).
    void RequestDetail();
    // The detail reply (13528): fields, the registration id and the cancelled claims.
    void FillDetail(const DetailReply& reply);
    // The two downloads (13529 on the file connection, the download tip run modally).
    // False when nothing was asked for.
    bool DownloadContract();
    bool DownloadProofVoucher();
    // 13540 {ID, FROMFLAG ""} when `fromFlag` is empty, else 13542 {ID, FROMFLAG}.
    void RequestClaimDetail(const QString& id, const QString& fromFlag);
    // Double click on the claim list: the selected row's claim.
    void OnClaimDoubleClicked();

    QString RecordId() const { return m_strRecordId; }
    QString RegistrationId() const { return m_strRegId; }
    QLineEdit* Field(int id) const;
    QPlainTextEdit* RemarkEdit() const { return m_remark; }
    CMyListCtrl* ClaimList() const { return m_list; }
    CHyperLink2* ContractLink() const { return m_linkContract; }
    CHyperLink2* ProofLink() const { return m_linkProof; }
    QPushButton* CloseButton() const { return m_btnClose; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool Download(const QString& kind, const QString& fileName);

    QString m_strRecordId;
    QString m_strRegId;
    bool m_bRequested = false;
    QLineEdit* m_offsetNo = nullptr; // 1027
    QLineEdit* m_contractNo = nullptr; // 1333
    QLineEdit* m_amount = nullptr; // 1332
    QLineEdit* m_finishTime = nullptr; // 1038
    QPlainTextEdit* m_remark = nullptr; // 1060
    CMyListCtrl* m_list = nullptr; // 1062
    CHyperLink2* m_linkProof = nullptr; // 1047
    CHyperLink2* m_linkContract = nullptr; // 1040
    QPushButton* m_btnClose = nullptr; // 1050
};
