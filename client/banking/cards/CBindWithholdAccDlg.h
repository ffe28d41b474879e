#pragma once
// Binding a withholding account (template 5017): a frameless window on our own artwork.
// The customer types a debit card of their own twice (no pasting into the second number),
// picks the bank among the quick payment's banks (13727), province, city and branch,
// picks and crops a photo of the card, reads the letter of authorisation and ticks the
// consent. The binding (13723) goes out after the transfer password; once the server
// accepts it the window closes and the crop is uploaded for review ("PayBankCard_...")
// while the upload tip runs over the page. The template's letter-file row stays hidden
// as it always has: its "..." (1008) picks a picture whose name it shows and nothing
// sends, and its link "下载委托扣款授权书" (1116) asks for the letter as a document.
#include "MyTradeInfo.pb.h"

#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RegionCombos;

class CBindWithholdAccDlg : public QDialog {
    Q_OBJECT
public:
    using BankList = com::quorvel::tc::common::buff::ChinaUnionPaySupportBankMsg_Response;
    using BindReply = com::quorvel::tc::common::buff::CustBankCardAuthAddMsg_Response;

    explicit CBindWithholdAccDlg(QWidget* page);

    // The 13727 reply: an empty first entry, then the banks with their ids.
    void FillBankCombo(const BankList& reply);
    RegionCombos* Regions() const { return m_regions; }

    // "...": pick and crop the card photo.
    void OnPickPhoto();
    // "绑定": the checks in order (the first failure is shown and stops), then the binding.
    // False when nothing was sent.
    bool OnBind();
    // The server's answer to the binding.
    void OnBindResult(const BindReply& reply);
    // "《委托扣款授权书》": the letter for what is typed so far.
    bool OnLetterLink();
    // The hidden "..." (1008): pick a picture and show its name in 1011; it is kept, not sent.
    void OnPickLetterFile();
    QString LetterFilePath() const { return m_letterFilePath; }

    // The crop waiting for its upload (JPEG).
    QByteArray Crop() const { return m_crop; }
    QString PendingText() const { return m_pending; }

    QLineEdit* HolderEdit() const { return m_holder; } // 1002
    QLineEdit* NumberEdit() const { return m_number; } // 1007
    QLineEdit* ConfirmEdit() const { return m_confirm; } // 1009
    QComboBox* BankCombo() const { return m_bank; } // 1108
    QLineEdit* BranchEdit() const { return m_branch; } // 1012
    QLineEdit* PhotoEdit() const { return m_photo; } // 1014
    QCheckBox* ConsentBox() const { return m_consent; } // 1023
    QLineEdit* LetterFileEdit() const { return m_letterFile; } // 1011, hidden
    QPushButton* LetterFileButton() const { return m_letterPick; } // 1008, hidden
    QPushButton* LetterDownloadLink() const { return m_letterDownload; } // 1116, hidden

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool SubmitBinding();
    void UploadPhoto(int accountId);
    void Warn(const QString& text, QWidget* focus = nullptr, bool selectAll = false);

    QLineEdit* m_holder;
    QLineEdit* m_number;
    QLineEdit* m_confirm;
    QComboBox* m_bank;
    QComboBox* m_province;
    QComboBox* m_city;
    QLineEdit* m_branch;
    QLineEdit* m_photo;
    QPushButton* m_pick;
    QCheckBox* m_consent;
    QPushButton* m_letterLink;
    QPushButton* m_feeLink;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_close;
    QLineEdit* m_letterFile;
    QPushButton* m_letterPick;
    QPushButton* m_letterDownload;
    RegionCombos* m_regions;

    QString m_photoPath;
    QString m_photoName;
    QString m_letterFilePath;
    QByteArray m_crop;
    QString m_pending;
    BankList m_banks;
    QPoint m_dragFrom;
};
