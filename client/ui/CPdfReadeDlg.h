#pragma once
// The receipt viewer: shows one electronic receipt (a PDF already fetched into the
// data folder's "pdfTemp") and offers to print it or download it again. Both
// actions are logged at the server (13573); downloading also asks for the file (13572).
#include "net/MsgTypes.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class PdfPages;
class PrintJob;
class QPdfDocument;
class QPdfView;
class QPushButton;

class CPdfReadeDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 7034, IDC_PRINT = 1048, IDC_DOWNLOAD = 1049, IDC_BROWSER = 1161 };

    // The receipt file travels on the business connection: see the note in the .cpp.
    static constexpr int kDownloadConnection = kConnBusiness;

    // The download tip belongs to the main frame's windows; the viewer reaches it
    // through these. Each is optional and does nothing when unset.
    struct Hooks {
        // Deletes the application's current download tip and makes a new one.
        std::function<void(QWidget* owner)> replaceDownloadTip;
        // Runs the current download tip modally until the download ends.
        std::function<void(QWidget* owner)> runDownloadTip;
    };
    static void SetHooks(Hooks hooks);
    static Hooks& CurrentHooks();

    // The folder receipts are read from: <data folder>/pdfTemp.
    static QString ReceiptFolder();

    explicit CPdfReadeDlg(QWidget* parent = nullptr);
    ~CPdfReadeDlg() override;

    // Called before the dialog is shown.
    void SetReceipt(const QString& recordId, const QString& fileName, const QString& receiptNo);

    // Runs on the first show: skin background, then the receipt is opened, or
    // "读取文件错误！" is shown when it cannot be.
    void OnInitDialog();
    void OnPrint();
    void OnDownload();

    // Prints the open receipt with `job` (its dialog run), each page rendered at the
    // printer's resolution. False when there is nothing to print or it fails.
    bool PrintDocument(PrintJob& job);

    QString FileName() const { return m_strFileName; }
    QString RecordId() const { return m_strRecordId; }
    QString ReceiptNo() const { return m_strReceiptNo; }
    QPushButton* PrintButton() const { return m_btnPrint; }
    QPushButton* DownloadButton() const { return m_btnDownload; }
    // The page view and its document; null when the printing library cannot be loaded.
    QPdfView* Browser() const;
    QPdfDocument* Document() const;
    bool HasReceipt() const { return m_bLoaded; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool SendReceiptLog(const char* bizCode, const QString& remark);

    QString m_strFileName;
    QString m_strRecordId;
    QString m_strReceiptNo;
    QPushButton* m_btnPrint = nullptr;
    QPushButton* m_btnDownload = nullptr;
    std::unique_ptr<PdfPages> m_pages;
    bool m_bInitDone = false;
    bool m_bLoaded = false;
};
