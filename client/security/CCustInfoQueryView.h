#pragma once
// "我的资料" (command 2827): the customer's own data from the information query
// (13036), the avatar with its change dialog, and the add-friend QR code, which can be
// exported as a Word document ("二维码名片导出").
#include "app/CViewBase.h"

#include <QString>
#include <functional>

class CImgCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace com::quorvel::tc::common::buff {
class CustInfoQueryMsg_Response;
}

class CCustInfoQueryView : public CViewBase {
    Q_OBJECT
public:
    using Response = com::quorvel::tc::common::buff::CustInfoQueryMsg_Response;

    explicit CCustInfoQueryView(QWidget* parent = nullptr);

    void OnViewQuery(int commandId) override;
    // 13036 with the session's CUSTID.
    static bool QueryCustInfo();
    // The reply of 13036: the first record's fields, masked where they say so.
    void FillDetail(const Response& reply);
    // The avatar file of the session's customer, or the default picture.
    Q_INVOKABLE void LoadAvatar();
    void MakeMyQrCode();
    // "更换头像": the avatar dialog, then the avatar again.
    void OnChangeAvatar();
    // "二维码名片导出": asks where, then writes the document. False when cancelled or not written.
    bool ExportQrCodeToWord();

    // The add-friend text (session fields, "TYPE:1" last) and its QR content: the UTF-8
    // text in Base64.
    static QString MyQrText();
    static std::string MyQrContent();
    // <customer image folder>/<ORGID>_<CUSTID>.jpg; empty when a part is not a plain
    // file name (then there is no avatar).
    static QString AvatarPath();
    // Masks: an identity number longer than four characters ends in "****"; a mobile
    // number of exactly eleven shows its first three and last four.
    static QString MaskIdNo(const QString& idNo);
    static QString MaskMobile(const QString& mobile);

    // Test hook: answers the export's save dialog (the proposed name in, the chosen path
    // out, empty to cancel); an empty function restores the dialog.
    static void SetSaveFileHook(std::function<QString(const QString& proposed)> hook);
    // Test hook: runs instead of the avatar dialog.
    static void SetChangeAvatarHook(std::function<void(QWidget* parent)> hook);

    QLineEdit* Field(int id) const; // 1018, 1019, 1003, 1002, 1332, 1004, 1333, 1007
    QCheckBox* MerchantCheck() const { return m_merchant; }
    CImgCtrl* AvatarPicture() const { return m_avatar; }
    CImgCtrl* QrPicture() const { return m_qr; }
    QPushButton* ChangeAvatarButton() const { return m_changeAvatar; }
    QPushButton* ExportButton() const { return m_export; }

private:
    QString AskSavePath();

    QLineEdit* m_custNo = nullptr;
    QLineEdit* m_custName = nullptr;
    QLineEdit* m_idType = nullptr;
    QLineEdit* m_idNo = nullptr;
    QLineEdit* m_mobile = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_openDate = nullptr;
    QLineEdit* m_realName = nullptr;
    QCheckBox* m_merchant = nullptr;
    CImgCtrl* m_avatar = nullptr;
    CImgCtrl* m_qr = nullptr;
    QPushButton* m_changeAvatar = nullptr;
    QPushButton* m_export = nullptr;
};
