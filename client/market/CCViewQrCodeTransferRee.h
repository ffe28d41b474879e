#pragma once
// "二维码受让" (view command 2853, template 599): the customer's receive-transfer QR code,
// which another customer scans with the mobile application to transfer claims to this
// one. "设置" redraws the code with the amount to receive; "保存受让码" saves the code as a
// one-page A4 PDF.
//
// The code carries the Base64 form of the UTF-8 text
// "CUSTID:<id> CUSTNAME:<name> TYPE:10 AMOUNT:<amount> MOBILE:<mobile> CUSTNO:<no>";
// the values go in as they are (the mobile application reads them unescaped).
#include "app/CViewBase.h"

#include <functional>
#include <string>

class CImgCtrl;
class CXrNumericEdit;
class QPushButton;

class CCViewQrCodeTransferRee : public CViewBase {
    Q_OBJECT
public:
    explicit CCViewQrCodeTransferRee(QWidget* parent = nullptr);

    // The code's text before encoding, for the session and the amount field.
    QString TransferQrText() const;
    // What the code carries: Base64 of the UTF-8 text.
    std::string TransferQrContent() const;
    // Draws the code for the session and the amount field.
    void MakeTransferQrCode();
    // "保存受让码": redraws the code, then writes the PDF; its failures end in a box.
    void SaveTransferQrCode();
    // Asks where to save and writes the PDF: true when written or cancelled.
    bool WriteQrCodePdf();

    CXrNumericEdit* AmountEdit() const { return m_amount; } // 1639
    CImgCtrl* QrPicture() const { return m_qr; } // 1049
    QPushButton* SetButton() const { return m_btnSet; } // 1640
    QPushButton* SaveButton() const { return m_btnSave; } // 1050

    // Test hook: answers the save dialog (an empty path is a cancel); empty restores it.
    static void SetSavePathHook(std::function<QString(const QString& proposed)> hook);

private:
    QString AskSavePath();

    CImgCtrl* m_qr = nullptr;
    CXrNumericEdit* m_amount = nullptr;
    QPushButton* m_btnSet = nullptr;
    QPushButton* m_btnSave = nullptr;
};
