#pragma once
// "债权详情" of a declared receivable (template 7008): creditor and debtor, amount, due
// date, the basis with its particulars by basis type, summary, description and the
// attachment, which "下载" fetches when the record names a stored file. The application
// keeps one (m_dlgCrdRecordInfo); the message filter runs it with each record reply
// (13540).
#include "ledger/confirm/CClaimReplyDlg.h"
#include "ledger/confirm/DetailFields.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CCrdRecordInfoDlg : public CClaimReplyDlg {
    Q_OBJECT
public:
    explicit CCrdRecordInfoDlg(QWidget* parent = nullptr);

    // The single-line field or label of a template id; null otherwise.
    QLineEdit* Field(int id) const;
    QLabel* Label(int id) const;
    QPlainTextEdit* TextField(int id) const;
    QPushButton* DownloadButton() const { return m_btnDownload; }
    QPushButton* CloseButton() const { return m_btnClose; }

    // 下载: the record's attachment (id, stored name, shown name).
    void OnDownload();

protected:
    void FillDetail() override;

private:
    QLineEdit* m_amount = nullptr; // 1337
    QLineEdit* m_dueDate = nullptr; // 1052
    QLineEdit* m_basisType = nullptr; // 1004
    BasisRows m_basis; // labels 1054-1056, fields 1006, 1333, 1336
    QPlainTextEdit* m_summary = nullptr; // 1468
    QPlainTextEdit* m_description = nullptr; // 1465
    QLineEdit* m_attachName = nullptr; // 1057
    QPushButton* m_btnDownload = nullptr; // 1058
    QPushButton* m_btnClose = nullptr; // 1053
};
