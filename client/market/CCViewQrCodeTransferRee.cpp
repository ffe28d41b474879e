/*
 * Shows a QR code made from the session's customer data and an amount the user types, and saves it
 * as a PDF. TransferQrContent is the single source of the encoded text for both the screen and the
 * PDF. The screen code is redrawn when the page is built, when the amount is set and at the start
 * of a save. Saving then gathers the logo, the code, the path and the customer data before
 * anything is written.
 */
#include "market/CCViewQrCodeTransferRee.h"

#include "app/ImageRes.h"
#include "app/MessageBox.h"
#include "files/FileSaving.h"
#include "market/MarketForm.h"
#include "market/MarketSession.h"
#include "market/QrCodePdf.h"
#include "platform/qr/QrImage.h"
#include "platform/text/TextCodec.h"
#include "ui/CImgCtrl.h"
#include "ui/CXrNumericEdit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One hook shared by all instances of the page, created at first use. While it is set it answers
// the question for a path in place of the file dialog; setting an empty function brings the dialog
// back.
std::function<QString(const QString&)>& SaveHook()
{
    static std::function<QString(const QString&)> hook;
    return hook;
}

const QString kCaption = QStringLiteral("Quorvel扫一扫，向我转让债权");

} // namespace

void CCViewQrCodeTransferRee::SetSavePathHook(std::function<QString(const QString&)> hook)
{
    SaveHook() = std::move(hook);
}

CCViewQrCodeTransferRee::CCViewQrCodeTransferRee(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("599"));
    MarketForm::PaintSkin(this);
    QLabel* caption = MarketForm::MakeLabel(kCaption, this);
    QFont f = caption->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    caption->setFont(f);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedWidth(280);

    m_qr = new CImgCtrl(this);
    m_qr->setObjectName(QStringLiteral("1049"));
    m_qr->setFixedSize(200, 200);
    m_qr->setAccessibleName(QStringLiteral("受让二维码"));

    m_amount = new CXrNumericEdit(this);
    m_amount->setObjectName(QStringLiteral("1639"));
    m_amount->setAccessibleName(QStringLiteral("收款金额"));
    m_amount->setAlignment(Qt::AlignRight);
    m_amount->setFixedWidth(140);
    MarketForm::SetTextColour(m_amount, MarketForm::kText);
    m_btnSet = MarketForm::MakeButton(QStringLiteral("设置"), this);
    m_btnSet->setObjectName(QStringLiteral("1640"));
    m_btnSave = MarketForm::MakeButton(QStringLiteral("保存受让码"), this);
    m_btnSave->setObjectName(QStringLiteral("1050"));

    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(MarketForm::MakeLabel(QStringLiteral("收款金额"), this));
    amountRow->addWidget(m_amount);
    amountRow->addWidget(MarketForm::MakeLabel(QStringLiteral("元"), this));
    amountRow->addSpacing(8);
    amountRow->addWidget(m_btnSet);
    amountRow->addStretch();

    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    column->addWidget(caption);
    column->addWidget(rule);
    column->addWidget(m_qr);
    column->addLayout(amountRow);
    column->addWidget(m_btnSave, 0, Qt::AlignLeft);
    column->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(60, 30, 20, 20);
    layout->addLayout(column);
    layout->addStretch();

    connect(m_btnSet, &QPushButton::clicked, this, &CCViewQrCodeTransferRee::MakeTransferQrCode);
    connect(m_btnSave, &QPushButton::clicked, this, &CCViewQrCodeTransferRee::SaveTransferQrCode);
    // Comes last because it reads the amount field and draws into the image control, both created
    // above.
    MakeTransferQrCode();
}

// Builds one line of space-separated fields. An amount of 12.50 gives "TYPE:10 AMOUNT:12.50", and
// an empty field leaves "AMOUNT:" with nothing after it. The amount is trimmed so that stray
// blanks do not add separators, and the session's strings are decoded from GBK first.
QString CCViewQrCodeTransferRee::TransferQrText() const
{
    const auto& s = MarketSession();
    return QStringLiteral("CUSTID:") + FromGbk(s.custid()) + QStringLiteral(" CUSTNAME:") + FromGbk(s.custname())
        + QStringLiteral(" TYPE:10 AMOUNT:") + m_amount->GetWindowText().trimmed() + QStringLiteral(" MOBILE:")
        + FromGbk(s.mobile()) + QStringLiteral(" CUSTNO:") + FromGbk(s.custno());
}

std::string CCViewQrCodeTransferRee::TransferQrContent() const
{
    return QrContentText(TransferQrText().toStdString());
}

// Editing the amount does not redraw the code by itself; that happens when one of the two buttons
// leads here.
void CCViewQrCodeTransferRee::MakeTransferQrCode()
{
    const QString content = QString::fromStdString(TransferQrContent());
    m_qr->SetImage(CImgCtrl::ModeQr, content);
    m_qr->SetQrImage(MakeQrImage(content.toStdString()));
    update();
}

void CCViewQrCodeTransferRee::SaveTransferQrCode()
{
    // Redrawn first, so the code on screen matches the amount now in the field even if it was
    // never set.
    MakeTransferQrCode();
    if (!WriteQrCodePdf())
        ShowWarning(this, QStringLiteral("PDF生成失败！"));
}

// Returns an empty path when the user cancels, which the caller takes as a reason to stop quietly.
QString CCViewQrCodeTransferRee::AskSavePath()
{
    const QString proposed = QStringLiteral("我的受让二维码");
    QString path;
    if (SaveHook()) {
        path = SaveHook()(proposed);
    } else {
        QFileDialog dlg(this, QString(), proposed, QStringLiteral("PDF文件 (*.pdf);;所有文件 (*.*)"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("pdf"));
        dlg.selectFile(proposed);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        path = dlg.selectedFiles().first();
    }
    // Covers paths from the hook too: "code" becomes "code.pdf", while "code.txt" keeps its own
    // suffix.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

// False makes the caller show its general failure message. True therefore means written, cancelled
// or already reported, and not that a file exists.
bool CCViewQrCodeTransferRee::WriteQrCodePdf()
{
    QrCodePdfContent content;
    content.logo = LoadResQImage(6100, QSize(270, 95));
    // The logo and the code are checked before a path is asked for, so the user does not choose a
    // file that could not be filled.
    if (content.logo.isNull()) {
        ShowWarning(this, QStringLiteral("保存LOGO文件失败！"));
        return true;
    }
    content.code = MakeQrImage(TransferQrContent());
    if (content.code.isNull()) {
        ShowWarning(this, QStringLiteral("保存图像文件失败！"));
        return true;
    }
    const QString path = AskSavePath();
    if (path.isEmpty())
        return true;
    const auto& s = MarketSession();
    content.custNo = FromGbk(s.custno());
    content.custName = FromGbk(s.custname());
    content.amount = m_amount->GetWindowText().trimmed();
    QString error;
    const QByteArray pdf = QrCodePdfBytes(content, &error);
    if (pdf.isEmpty()) {
        // This one cause gets a message of its own ahead of the caller's general one; other causes
        // get just the general one.
        if (error == QLatin1String("create"))
            ShowWarning(this, QStringLiteral("创建PDF失败！"));
        return false;
    }
    // Written as a whole: a failed write leaves nothing at the target.
    return SaveBytesToFile(path, pdf);
}

#include "moc_CCViewQrCodeTransferRee.cpp"
