/*
 * Binds a bank account for withholding: it gathers the account details and a cropped card photo,
 * asks for the trade password and sends the request. Each show asks for the bank and province
 * lists and refreshes the holder. OnBind runs the checks in order and ends in SubmitBinding, which
 * opens the password window and sends. The reply comes back through event() to OnBindResult, which
 * closes the dialog on success and then lets UploadPhoto send the picture under the new account
 * id. The crop from OnPickPhoto is kept in m_crop until that upload.
 */
#include "banking/cards/CBindWithholdAccDlg.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "banking/BankCardRules.h"
#include "banking/cards/BankCardRequests.h"
#include "banking/cards/BankingUi.h"
#include "banking/cards/PasteGuard.h"
#include "banking/cards/RegionCombos.h"
#include "banking/cards/WithholdingRequests.h"
#include "banking/photo/BankingModal.h"
#include "banking/photo/CardPhotoFlow.h"
#include "banking/photo/CardPhotoUpload.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/CTradePwdDlg.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// Pixel positions for a layout without layout managers. Fields run from x 150 to 450, which leaves
// 110 pixels at the right of the 560-pixel window.
constexpr int kWidth = 560;
constexpr int kHeight = 600;
constexpr int kLabelX = 20;
constexpr int kFieldX = 150;
constexpr int kFieldW = 300;
constexpr int kRowH = 26;
const QColor kHeading(38, 88, 255);
const QColor kText(51, 51, 51);

QLabel* NewLabel(QWidget* parent, const QString& text, int y, bool star)
{
    auto* label = new QLabel(text, parent);
    // The width is 150 - 20 - 16 = 114, so the label ends at x 134. The star then takes 136 to 148
    // and the field starts at 150, so none of them overlap.
    label->setGeometry(kLabelX, y, kFieldX - kLabelX - 16, kRowH);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: rgb(51,51,51);"));
    if (star) {
        auto* mark = new QLabel(QStringLiteral("*"), parent);
        mark->setGeometry(kFieldX - 14, y, 12, kRowH);
        mark->setStyleSheet(QStringLiteral("color: red;"));
    }
    return label;
}

QComboBox* BindWithholdAccDlgNewCombo(QWidget* parent, int id, const QString& label)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(id));
    combo->setAccessibleName(label);
    return combo;
}

// Row 0 starts at y 95 and row 5 at 95 + 5 * 34 = 265. With rows 26 pixels high, the step of 34
// leaves a gap of 8.
int RowY(int row)
{
    return 95 + row * 34;
}

} // namespace

// The frameless flag removes the system title bar, so this class paints its own heading, adds a
// close button and handles dragging. Members are initialised in the order the class declares them,
// not in the order listed here, so m_province and m_city have to be declared before m_regions,
// which takes both pointers.
CBindWithholdAccDlg::CBindWithholdAccDlg(QWidget* page)
    : QDialog(page, Qt::Dialog | Qt::FramelessWindowHint)
    , m_holder(BankingUi::NewEdit(this, 1002, QStringLiteral("户名"), true))
    , m_number(BankingUi::NewEdit(this, 1007, QStringLiteral("银行账号")))
    , m_confirm(BankingUi::NewEdit(this, 1009, QStringLiteral("确认银行账号")))
    , m_bank(BindWithholdAccDlgNewCombo(this, 1108, QStringLiteral("开户行")))
    , m_province(BindWithholdAccDlgNewCombo(this, 1003, QStringLiteral("开户行省")))
    , m_city(BindWithholdAccDlgNewCombo(this, 1017, QStringLiteral("开户行市")))
    , m_branch(BankingUi::NewEdit(this, 1012, QStringLiteral("支行名称")))
    , m_photo(BankingUi::NewEdit(this, 1014, QStringLiteral("银行卡照片"), true))
    , m_pick(BankingUi::NewButton(this, 1004, QStringLiteral("...")))
    , m_consent(new QCheckBox(QStringLiteral("我已阅读并同意"), this))
    , m_letterLink(BankingUi::NewLink(this, 1107, QStringLiteral("《委托扣款授权书》")))
    , m_feeLink(BankingUi::NewLink(this, 1149, QStringLiteral("业务说明")))
    , m_ok(BankingUi::NewButton(this, 1, QStringLiteral("绑定")))
    , m_cancel(BankingUi::NewButton(this, 2, QStringLiteral("取消")))
    , m_close(BankingUi::NewButton(this, 1154, QStringLiteral("关闭")))
    , m_letterFile(BankingUi::NewEdit(this, 1011, QStringLiteral("扣款授权书"), true))
    , m_letterPick(BankingUi::NewButton(this, 1008, QStringLiteral("...")))
    , m_letterDownload(BankingUi::NewLink(this, 1116, QStringLiteral("下载委托扣款授权书")))
    , m_regions(new RegionCombos(m_province, m_city))
{
    setObjectName(QStringLiteral("5017"));
    setWindowTitle(QStringLiteral("绑定代扣账户"));
    setModal(true);
    // The positions below are absolute and would not follow a resize, so the size is fixed.
    setFixedSize(kWidth, kHeight);

    const QRegularExpression digits(QStringLiteral("[0-9]{0,30}"));
    for (QLineEdit* e : { m_number, m_confirm }) {
        e->setMaxLength(30);
        // Each edit gets its own validator and owns it; the pattern accepts an empty field, which
        // OnBind tests separately.
        e->setValidator(new QRegularExpressionValidator(digits, e));
    }
    // This limit counts characters, whereas CAddBankCardDlg limits its branch field by GBK bytes.
    m_branch->setMaxLength(32);

    NewLabel(this, QStringLiteral("户名"), RowY(0), false);
    m_holder->setGeometry(kFieldX, RowY(0), kFieldW, kRowH);
    NewLabel(this, QStringLiteral("银行账号"), RowY(1), true);
    m_number->setGeometry(kFieldX, RowY(1), kFieldW, kRowH);
    NewLabel(this, QStringLiteral("确认银行账号"), RowY(2), true);
    m_confirm->setGeometry(kFieldX, RowY(2), kFieldW, kRowH);
    NewLabel(this, QStringLiteral("开户行"), RowY(3), true);
    m_bank->setGeometry(kFieldX, RowY(3), kFieldW, kRowH);
    NewLabel(this, QStringLiteral("开户行省/市"), RowY(4), true);
    // The two combos share one field's width: each is 300 / 2 - 5 = 145 wide, the province from
    // 150 to 295 and the city from 305 to 450, with 10 pixels between them.
    m_province->setGeometry(kFieldX, RowY(4), kFieldW / 2 - 5, kRowH);
    m_city->setGeometry(kFieldX + kFieldW / 2 + 5, RowY(4), kFieldW / 2 - 5, kRowH);
    NewLabel(this, QStringLiteral("支行名称"), RowY(5), true);
    m_branch->setGeometry(kFieldX, RowY(5), kFieldW, kRowH);

    NewLabel(this, QStringLiteral("银行卡照片"), 330, true);
    m_photo->setGeometry(kFieldX, 330, kFieldW - 40, kRowH);
    m_pick->setGeometry(kFieldX + kFieldW - 34, 330, 34, kRowH);
    auto* note = new QLabel(QStringLiteral("（注：图片大小应小于4M大于1K，支持jpg、jpeg、bmp、png文件格式）"), this);
    note->setObjectName(QStringLiteral("1137"));
    note->setGeometry(kFieldX - 10, 362, kWidth - kFieldX, 20);
    note->setStyleSheet(QStringLiteral("color: rgb(120,120,120);"));

    // The letter-file row of the template, hidden there and never shown.
    m_letterFile->setGeometry(kFieldX, 390, kFieldW - 40, kRowH);
    m_letterPick->setGeometry(kFieldX + kFieldW - 34, 390, 34, kRowH);
    m_letterDownload->setGeometry(kFieldX + kFieldW + 10, 390, 130, kRowH);
    // A child hidden explicitly stays hidden when its parent is shown, so showing the dialog does
    // not bring these three back.
    for (QWidget* w : { static_cast<QWidget*>(m_letterFile), static_cast<QWidget*>(m_letterPick),
             static_cast<QWidget*>(m_letterDownload) })
        w->hide();

    m_consent->setObjectName(QStringLiteral("1023"));
    m_consent->setAccessibleName(QStringLiteral("我已阅读并同意"));
    m_consent->setGeometry(kFieldX, 420, 120, kRowH);
    m_letterLink->setGeometry(kFieldX + 120, 420, 160, kRowH);
    auto* feeText = new QLabel(QStringLiteral("关于银联电子快捷支付服务所支持的银行及有关说明请见"), this);
    feeText->setGeometry(kLabelX + 20, 505, 380, 20);
    feeText->setStyleSheet(QStringLiteral("color: rgb(144,144,144);"));
    // Placed by the text's measured width so that the link continues the sentence in whatever font
    // is used. paintEvent draws the closing full stop after it.
    m_feeLink->setGeometry(kLabelX + 20 + feeText->sizeHint().width(), 505, 60, 20);

    m_ok->setGeometry(kWidth / 2 - 110, 545, 100, 32);
    m_cancel->setGeometry(kWidth / 2 + 10, 545, 100, 32);
    m_close->setGeometry(kWidth - 39, 0, 39, 30);
    // Only the visible text changes; the accessible name set by NewButton stays "关闭", so a screen
    // reader does not read out the cross.
    m_close->setText(QStringLiteral("×"));
    m_close->setFlat(true);
    m_close->setStyleSheet(QStringLiteral("QPushButton { color: white; font-size: 18px; border: none; }"));

    connect(m_pick, &QPushButton::clicked, this, &CBindWithholdAccDlg::OnPickPhoto);
    connect(m_ok, &QPushButton::clicked, this, &CBindWithholdAccDlg::OnBind);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_letterLink, &QPushButton::clicked, this, &CBindWithholdAccDlg::OnLetterLink);
    connect(m_letterPick, &QPushButton::clicked, this, &CBindWithholdAccDlg::OnPickLetterFile);
    connect(m_letterDownload, &QPushButton::clicked, this, [] { RequestWithholdLetterFile(); });
    connect(m_feeLink, &QPushButton::clicked, this, [this] { BankingUi::OpenFeeDescription(this); });
    // The number has to be typed twice: nothing can be pasted into the second one.
    PasteGuard::Install(m_confirm);
}

// Runs on every show, not just the first, so the lists are requested again each time. The requests
// return before any answer arrives, and the combos are filled later.
void CBindWithholdAccDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    RequestUnionPayBanks();
    RequestProvinceList();
    const CclaimdeskApp* app = theAppPtr();
    m_holder->setText(app ? app->CustName() : QString());
}

void CBindWithholdAccDlg::FillBankCombo(const BankList& reply)
{
    m_banks = reply;
    m_bank->clear();
    // The blank first entry with id 0 stands for "nothing chosen": OnBind refuses an empty bank
    // text, so this 0 does not reach the request. Refilling the list also drops an earlier choice.
    m_bank->addItem(QString(), 0);
    for (const auto& bank : m_banks.rsplist())
        m_bank->addItem(FromGbk(bank.bankname()), BankCardRules::ParseId(FromGbk(bank.bankid())));
    m_bank->setCurrentIndex(0);
}

// Cancelling the file choice changes nothing. Once a file is picked, its path and name replace the
// old ones even if the crop is then abandoned.
void CBindWithholdAccDlg::OnPickPhoto()
{
    const QString path = CardPhotoFlow::PickFile(this);
    if (path.isEmpty())
        return;
    m_photoPath = path;
    m_photoName = QFileInfo(path).fileName();
    m_photo->setText(m_photoName);
    QByteArray crop;
    // An abandoned crop leaves an earlier picture in m_crop but clears the displayed name. OnBind
    // tests that name as well, so the old crop is not bound together with the new path.
    if (CardPhotoFlow::Crop(this, path, &crop))
        m_crop = crop;
    else
        m_photo->clear();
}

void CBindWithholdAccDlg::OnPickLetterFile()
{
    const QString path = CardPhotoFlow::PickFile(
        this, QStringLiteral("打开"), QStringLiteral("图像文件 (*.bmp *.jpg *.jpeg *.gif *.png)"));
    if (path.isEmpty())
        return;
    m_letterFilePath = path;
    m_letterFile->setText(QFileInfo(path).fileName());
}

// The message comes first and the focus moves after it has been dismissed. focus may be null, in
// which case the cast also gives null and nothing is selected; for a combo or check box selectAll
// has no effect.
void CBindWithholdAccDlg::Warn(const QString& text, QWidget* focus, bool selectAll)
{
    ShowMessage(this, text, QStringLiteral("提示"), QMessageBox::Warning);
    if (focus)
        focus->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(focus); edit && selectAll)
        edit->selectAll();
}

// Stops at the first failed check, shows one message and returns false, so the order of the tests
// decides which problem the user sees first. Later tests rely on earlier ones: the two numbers are
// compared only once both are known to be non-empty.
bool CBindWithholdAccDlg::OnBind()
{
    // A crop that was never made has size 0 and is stopped here too.
    if (m_crop.size() <= 512) {
        Warn(QStringLiteral("请截取要上传的的银行卡图片，图片大小在1k到4M之间。"));
        return false;
    }
    if (GetTrimmedWindowText(m_holder).isEmpty()) {
        Warn(QStringLiteral("户名不能为空"), m_holder);
        return false;
    }
    const QString number = GetTrimmedWindowText(m_number);
    if (number.isEmpty()) {
        Warn(QStringLiteral("请输入银行账号"), m_number, true);
        return false;
    }
    const QString confirm = GetTrimmedWindowText(m_confirm);
    if (confirm.isEmpty()) {
        Warn(QStringLiteral("请再次输入银行账号"), m_confirm);
        return false;
    }
    // Both sides are trimmed, so "6222 " and "6222" count as equal while "6222" and "6223" do not.
    if (confirm != number) {
        Warn(QStringLiteral("两次输入的银行账号不一致，请重新输入"), m_confirm, true);
        return false;
    }
    if (m_bank->currentText().isEmpty()) {
        Warn(QStringLiteral("请选择开户行"), m_bank);
        return false;
    }
    if (m_regions->ProvinceText().isEmpty()) {
        Warn(QStringLiteral("请选择开户省份"));
        return false;
    }
    if (m_regions->CityText().isEmpty()) {
        Warn(QStringLiteral("请选择开户城市"));
        return false;
    }
    if (GetTrimmedWindowText(m_branch).isEmpty()) {
        Warn(QStringLiteral("请输入支行名称"));
        return false;
    }
    // An abandoned crop leaves the photo field empty, with length 0, and is caught here. A file
    // name with a three-letter extension has at least five characters, as in "a.jpg".
    if (m_photo->text().size() < 4 || m_photoPath.size() < 4) {
        Warn(QStringLiteral("请选择要上传的银行卡图片"), m_photo);
        return false;
    }
    // The picked file is read again at this point because it may have been moved or changed since
    // it was chosen. The bytes serve only this check; UploadPhoto sends the crop.
    QByteArray original;
    switch (CardPhotoUpload::ReadFile(m_photoPath, &original)) {
    case CardPhotoUpload::FileCheck::Unreadable:
        Warn(QStringLiteral("上传的银行卡图片打不开"));
        return false;
    case CardPhotoUpload::FileCheck::BadSize:
        Warn(QStringLiteral("银行卡图片大小控制在 1K 至 4M 之间"));
        return false;
    case CardPhotoUpload::FileCheck::Ok:
        break;
    }
    if (!m_consent->isChecked()) {
        Warn(QStringLiteral("请先阅读并同意委托扣款授权书"), m_consent);
        return false;
    }
    return SubmitBinding();
}

// Called once OnBind's checks have passed. False covers a cancelled password window, an empty
// password, a missing customer id and a failed send; the dialog stays open in each case, so the
// user can try again.
bool CBindWithholdAccDlg::SubmitBinding()
{
    const QString holder = GetTrimmedWindowText(m_holder);
    const QString number = GetTrimmedWindowText(m_number);
    const QString branch = GetTrimmedWindowText(m_branch);
    const QString bankText = m_bank->currentText();
    CTradePwdDlg pwd(this);
    // The account details and the layout number go in before Run, and the flag and password are
    // read back after it.
    pwd.SetBankAccountInfo(holder, number, bankText,
        m_regions->ProvinceText() + QLatin1Char(' ') + m_regions->CityText(), branch, QString());
    pwd.m_strMessage.clear();
    pwd.m_nLayout = 7;
    BankingModal::Run(pwd);
    const bool submit = pwd.m_bChecked != 0;
    const QString password = pwd.m_strPassword.trimmed();
    // Both are needed: a password typed but not confirmed is dropped, and so is a confirmed one
    // that is empty after trimming.
    if (password.isEmpty() || !submit)
        return false;
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    pb::CustBankCardAuthAddMsg_Request req;
    auto* bean = req.mutable_reqbean();
    bean->set_custid(*custId);
    // The same message type carries both kinds of account: this dialog sends type "4" as 13723,
    // CAddBankCardDlg type "2" as 13725.
    bean->set_accounttype("4");
    // Takes the id stored with the selected entry by FillBankCombo, while the name below comes
    // from the entry's text, so the two belong to the same bank.
    bean->set_bankid(std::to_string(GetComboSelectedData(m_bank)));
    bean->set_bankname(ToGbk(bankText));
    bean->set_bankbranchname(ToGbk(branch));
    bean->set_bankaccountno(ToGbk(number));
    bean->set_bankaccountname(ToGbk(holder));
    bean->set_provname(ToGbk(m_regions->ProvinceText()));
    bean->set_cityname(ToGbk(m_regions->CityText()));
    bean->set_bankprovince(std::to_string(m_regions->ProvinceId()));
    bean->set_bankcity(std::to_string(m_regions->CityId()));
    // toStdString yields UTF-8, whereas the texts above are GBK; for ASCII characters the bytes
    // are the same.
    bean->set_tradepwd(password.toStdString());
    return SendPacket(req.SerializeAsString(), kCustBankCardAuthAdd_13723, kConnBusiness, true);
}

void CBindWithholdAccDlg::OnBindResult(const BindReply& reply)
{
    // Kept on success as well, because UploadPhoto shows this text in the tip after the dialog has
    // closed.
    m_pending = FromGbk(reply.responsemsg().resmsg());
    if (reply.responsemsg().rescode() != 0) {
        ShowMessage(this, m_pending, QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    accept();
    // The upload and its tip belong to the page once this window has closed.
    const int accountId = reply.id();
    // A zero timer runs on a later pass of the event loop, after accept() has returned. Since this
    // is its context object, Qt drops the call if the dialog is destroyed first, so the owner has
    // to keep it alive until then. The id is copied because reply may no longer exist.
    QTimer::singleShot(0, this, [this, accountId] { UploadPhoto(accountId); });
}

// Messages are shown over the parent page, since this dialog is already closed. The size test is
// repeated because the crop is a member that could have been emptied between the check in OnBind
// and the server's reply.
void CBindWithholdAccDlg::UploadPhoto(int accountId)
{
    QWidget* page = parentWidget();
    if (m_crop.size() <= 512) {
        ShowMessage(page, QStringLiteral("请截取要上传的的银行卡图片，图片大小在1k到4M之间。"), QStringLiteral("提示"),
            QMessageBox::Warning);
        return;
    }
    const CclaimdeskApp* app = theAppPtr();
    // The crop is JPEG whatever the picked file was.
    const QString name = CardPhotoUpload::PhotoName(QStringLiteral("PayBankCard_"),
        app ? QString::fromStdString(app->Session().custid()) : QString(), QDateTime::currentDateTime(),
        QStringLiteral(".jpg"));
    const bool sent = CardPhotoUpload::Send(name, m_crop, QString::number(accountId));
    // Emptied whether or not the send worked, so a second call would stop at the size test and not
    // upload the same picture again.
    m_crop.clear();
    // A local copy stays valid even if this dialog is destroyed while the tip is running.
    const QString pending = m_pending;
    CardPhotoFlow::RunTip(page, pending, sent);
}

// Uses the fields as they stand, without OnBind's checks, so the letter can be requested while the
// bank or number is still empty.
bool CBindWithholdAccDlg::OnLetterLink()
{
    return RequestWithholdLetter(m_bank->currentText(), GetTrimmedWindowText(m_number), GetTrimmedWindowText(m_holder));
}

// Every WM_APP_REPLY_OK is consumed here, but only a BindReply has an effect.
bool CBindWithholdAccDlg::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* app = static_cast<AppEvent*>(e);
        if (app->msg() == WM_APP_REPLY_OK) {
            if (auto* r = app->replyAs<BindReply>())
                OnBindResult(*r);
            return true;
        }
    }
    return QDialog::event(e);
}

// The headings and lines use fixed positions that match the constructor's: the line at y 82 lies
// above row 0 at 95, and the one at 322 above the photo row at 330. Moving a row there means
// moving them here.
void CBindWithholdAccDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, 0, width(), 30), kHeading);
    p.setPen(Qt::white);
    p.drawText(QRect(12, 0, 300, 30), Qt::AlignVCenter, QStringLiteral("绑定代扣账户"));
    p.setPen(QColor(200, 200, 200));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so without the adjustment the right and bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont heading = font();
    heading.setPixelSize(20);
    heading.setWeight(QFont::Black);
    p.setFont(heading);
    p.setPen(kHeading);
    p.drawText(QRect(20, 50, 300, 30), Qt::AlignVCenter, QStringLiteral("银行账户信息"));
    p.drawText(QRect(20, 290, 300, 30), Qt::AlignVCenter, QStringLiteral("附件信息"));
    p.setPen(QColor(220, 220, 220));
    p.drawLine(20, 82, width() - 20, 82);
    p.drawLine(20, 322, width() - 20, 322);
    QFont small = font();
    small.setPointSize(11);
    p.setFont(small);
    p.setPen(QColor(144, 144, 144));
    // right() is the link's last pixel column, so adding 1 starts the full stop directly behind
    // it.
    p.drawText(m_feeLink->geometry().right() + 1, m_feeLink->geometry().bottom() - 3, QStringLiteral("。"));
}

// Remembers where inside the frame the press landed. With no system title bar, this and
// mouseMoveEvent are what let the user drag the window.
void CBindWithholdAccDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void CBindWithholdAccDlg::mouseMoveEvent(QMouseEvent* event)
{
    // Subtracting the stored offset keeps the grabbed point under the pointer; using the pointer
    // position alone would make the window's corner jump to it.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragFrom);
    QDialog::mouseMoveEvent(event);
}

#include "moc_CBindWithholdAccDlg.cpp"
