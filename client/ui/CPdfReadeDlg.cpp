#include "ui/CPdfReadeDlg.h"

#include "Common.pb.h"
#include "CustStockReceipt.pb.h"
#include "app/AppPaths.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "net/SendPacket.h"
#include "ui/CPrintRX.h"
#include "ui/PrintModule.h"
#include "app/Skin.h"
#include "platform/text/TextCodec.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Which connection carries the receipt file request (13572). Every other sender of
// 13572 uses the file connection; the receipt viewer sends it on the business
// connection together with its 13573 log, with the busy indicator:
// - replies come back on the connection of their request and the dispatcher handles
//   13572 by its code whichever connection it arrives on, so the download tip closes
//   and the file is saved either way;
// - the business connection is the one the client watches and reconnects; nothing
//   watches the file connection, so a receipt asked for there after it dropped would
//   only end in the tip's time-out;
// - receipts are small PDFs, so their reply holds up the business replies no longer
//   than a page of a list does.

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

CPdfReadeDlg::Hooks& HooksRef()
{
    static CPdfReadeDlg::Hooks hooks;
    return hooks;
}

} // namespace

void CPdfReadeDlg::SetHooks(Hooks hooks)
{
    HooksRef() = std::move(hooks);
}
CPdfReadeDlg::Hooks& CPdfReadeDlg::CurrentHooks()
{
    return HooksRef();
}

QString CPdfReadeDlg::ReceiptFolder()
{
    return AppPaths::DataFolder() + QStringLiteral("/pdfTemp");
}

CPdfReadeDlg::CPdfReadeDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("电子回单"));
    setObjectName(QStringLiteral("CPdfReadeDlg"));
    resize(820, 900);

    m_btnPrint = new QPushButton(QStringLiteral("打印"), this);
    m_btnPrint->setObjectName(QString::number(IDC_PRINT));
    m_btnDownload = new QPushButton(QStringLiteral("下载"), this);
    m_btnDownload->setObjectName(QString::number(IDC_DOWNLOAD));
    m_pages = NewPdfPages(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnPrint);
    buttons->addWidget(m_btnDownload);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    if (m_pages) {
        m_pages->Widget()->setObjectName(QString::number(IDC_BROWSER));
        layout->addWidget(m_pages->Widget(), 1);
    } else {
        layout->addStretch(1);
    }

    connect(m_btnPrint, &QPushButton::clicked, this, &CPdfReadeDlg::OnPrint);
    connect(m_btnDownload, &QPushButton::clicked, this, &CPdfReadeDlg::OnDownload);
}

CPdfReadeDlg::~CPdfReadeDlg() = default;

QPdfView* CPdfReadeDlg::Browser() const
{
    return m_pages ? m_pages->View() : nullptr;
}

QPdfDocument* CPdfReadeDlg::Document() const
{
    return m_pages ? m_pages->Document() : nullptr;
}

void CPdfReadeDlg::SetReceipt(const QString& recordId, const QString& fileName, const QString& receiptNo)
{
    m_strRecordId = recordId;
    m_strFileName = fileName;
    m_strReceiptNo = receiptNo;
}

void CPdfReadeDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
}

void CPdfReadeDlg::OnInitDialog()
{
    m_bInitDone = true;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Skin::Current());
    setPalette(pal);
    setAutoFillBackground(true);
    update();

    if (m_pages)
        m_pages->Close();
    m_bLoaded = false;
    const QString path = ReceiptFolder() + u'/' + m_strFileName;
    // A receipt name from the server must be a plain base name before it is joined
    // to the folder.
    if (!m_pages || !IsPlainFileName(m_strFileName) || !QFileInfo(path).isFile() || !m_pages->Load(path)) {
        ShowMessage(this, QStringLiteral("读取文件错误！"));
        return;
    }
    m_bLoaded = true;
}

bool CPdfReadeDlg::SendReceiptLog(const char* bizCode, const QString& remark)
{
    qvpb::CustStockReceiptLog_Request req;
    req.set_receiptid(ToGbk(m_strReceiptNo));
    req.set_bizcode(bizCode);
    req.set_remark(ToGbk(remark));
    // The session's customer name, as the login reply gave it (GBK).
    req.set_operateuser(theAppPtr() ? theAppPtr()->m_loginResponse.custname() : std::string());
    return SendPacket(req.SerializeAsString(), kCustStockReceiptLog_13573, kConnBusiness, true);
}

void CPdfReadeDlg::OnPrint()
{
    // Logged before the dialog: a print cancelled there is still counted.
    SendReceiptLog("1", QStringLiteral("自助打印"));
    if (!m_bLoaded || !m_pages)
        return;
    PrintJobSetup setup;
    setup.docName = m_strFileName;
    setup.pageCount = m_pages->PageCount();
    const std::unique_ptr<PrintJob> job = NewPrintJob(this, setup);
    if (!job || CPrintRX::RunPrintDialog(*job) != QDialog::Accepted)
        return;
    if (!PrintDocument(*job))
        ShowMessage(this, QStringLiteral("打印失败！"), QStringLiteral("提示"), QMessageBox::Warning);
}

bool CPdfReadeDlg::PrintDocument(PrintJob& job)
{
    return m_bLoaded && m_pages && m_pages->Print(job);
}

void CPdfReadeDlg::OnDownload()
{
    Hooks& hooks = HooksRef();
    if (hooks.replaceDownloadTip)
        hooks.replaceDownloadTip(this);

    qvpb::CustAttachDownMsg_Request down;
    down.set_id("9");
    down.set_filename(ToGbk(m_strFileName));
    down.set_originalname("0");
    SendPacket(down.SerializeAsString(), kCustAttachDown_13572, kDownloadConnection, true);
    SendReceiptLog("2", QStringLiteral("下载回单"));

    if (hooks.runDownloadTip)
        hooks.runDownloadTip(this);
}

#include "moc_CPdfReadeDlg.cpp"
