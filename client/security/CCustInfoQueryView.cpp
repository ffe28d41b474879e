/*
 * Builds the page of the customer's own data and fills it from two sources. The constructor lays
 * out the controls and draws what the session already knows: number, name, avatar and QR code. The
 * other fields stay blank until QueryCustInfo sends its request and FillDetail is given the reply;
 * the two share no state, so nothing here ties a reply to a particular query. The avatar path and
 * the QR text are worked out from the session on each call, so a later reload or export follows
 * the session as it is then. Two hooks shared by all views can stand in for the modal dialogs.
 */
#include "security/CCustInfoQueryView.h"

#include "app/AppPaths.h"
#include "app/CclaimdeskApp.h"
#include "app/Decimal.h"
#include "app/ImageRes.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/qr/QrImage.h"
#include "platform/text/TextCodec.h"
#include "security/CMyQQChangePic.h"
#include "security/SecurityUi.h"
#include "ui/CImgCtrl.h"
#include "ui/WordAutomationUi.h"

#include "CustQuery.pb.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;
using namespace SecurityUi;

namespace {

// Function-local static, so the hook exists from its first use, whatever the order of static
// initialisation. It is one per process, not per view: a hook that is set stays in force for later
// views until it is replaced by an empty function.
std::function<QString(const QString&)>& SaveHook()
{
    static std::function<QString(const QString&)> hook;
    return hook;
}

std::function<void(QWidget*)>& AvatarHook()
{
    static std::function<void(QWidget*)> hook;
    return hook;
}

// The id becomes the object name, and Field() finds the edit by that name later. An edit made
// without this helper would need the same naming to be found.
QLineEdit* NewField(QWidget* parent, int id, const QString& label)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(true);
    edit->setAccessibleName(label);
    edit->setMinimumWidth(240);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, kText);
    edit->setPalette(pal);
    return edit;
}

// Session strings are GBK bytes. Converting each one here lets the path and QR text be joined as
// Unicode, and the QR content leaves as UTF-8.
QString SessionText(const std::string& gbk)
{
    return FromGbk(gbk);
}

} // namespace

CCustInfoQueryView::CCustInfoQueryView(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("202"));
    m_custNo = NewField(this, 1018, QStringLiteral("客户号"));
    m_custName = NewField(this, 1019, QStringLiteral("客户名称"));
    m_idType = NewField(this, 1003, QStringLiteral("证件信息"));
    m_idNo = NewField(this, 1002, QStringLiteral("证件号码"));
    m_mobile = NewField(this, 1332, QStringLiteral("手机号"));
    m_email = NewField(this, 1004, QStringLiteral("电子邮箱"));
    m_openDate = NewField(this, 1333, QStringLiteral("开户日期"));
    m_realName = NewField(this, 1007, QStringLiteral("实名认证"));
    m_idType->setMinimumWidth(110);
    m_idNo->setMinimumWidth(200);
    m_merchant = new QCheckBox(QStringLiteral("特约商户"), this);
    m_merchant->setObjectName(QStringLiteral("1017"));
    m_merchant->setAccessibleName(QStringLiteral("特约商户"));
    // Display only: the tick is set by FillDetail, never by the user.
    m_merchant->setEnabled(false);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(14);
    int row = 0;
    // Captures `row` by reference and advances it after each call, so the order of the calls is
    // the order on the page. With `extra`, both widgets share the field column and the second
    // takes the spare width.
    auto addRow = [&](const QString& label, QWidget* field, QWidget* extra = nullptr) {
        auto* l = NewStatic(this, -1, label, kText, true);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(l, row, 0);
        if (extra) {
            auto* pair = new QHBoxLayout;
            pair->addWidget(field);
            pair->addWidget(extra, 1);
            form->addLayout(pair, row, 1);
        } else {
            form->addWidget(field, row, 1);
        }
        ++row;
    };
    addRow(QStringLiteral("客户号"), m_custNo);
    addRow(QStringLiteral("客户名称"), m_custName);
    // The check box carries its own text, so it skips addRow and must advance `row` itself: it
    // takes row 2, and the identity fields follow in row 3.
    form->addWidget(m_merchant, row++, 1);
    addRow(QStringLiteral("证件信息"), m_idType, m_idNo);
    addRow(QStringLiteral("手机号"), m_mobile);
    addRow(QStringLiteral("电子邮箱"), m_email);
    addRow(QStringLiteral("开户日期"), m_openDate);
    addRow(QStringLiteral("实名认证"), m_realName);

    m_avatar = new CImgCtrl(this);
    m_avatar->setObjectName(QStringLiteral("1022"));
    m_avatar->setFixedSize(100, 100);
    m_changeAvatar = NewButton(this, 1021, QStringLiteral("更换头像"));
    m_qr = new CImgCtrl(this);
    m_qr->setObjectName(QStringLiteral("1049"));
    m_qr->setFixedSize(180, 180);
    m_qr->setAccessibleName(QStringLiteral("我的二维码"));
    m_export = NewButton(this, 1050, QStringLiteral("二维码名片导出"));

    auto* pictures = new QGridLayout;
    pictures->setVerticalSpacing(8);
    pictures->addWidget(NewStatic(this, 1330, QStringLiteral("我的头像"), kText, true), 0, 0);
    pictures->addWidget(m_avatar, 1, 0, Qt::AlignLeft);
    pictures->addWidget(m_changeAvatar, 2, 0, Qt::AlignLeft);
    pictures->addWidget(NewStatic(this, -1, QStringLiteral("我的二维码"), kText, true), 3, 0);
    pictures->addWidget(m_qr, 4, 0, Qt::AlignLeft);
    pictures->addWidget(m_export, 5, 0, Qt::AlignLeft);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 20);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch();
    layout->addLayout(left);
    layout->addSpacing(60);
    auto* right = new QVBoxLayout;
    right->addLayout(pictures);
    right->addStretch();
    layout->addLayout(right);
    layout->addStretch();

    connect(m_changeAvatar, &QPushButton::clicked, this, &CCustInfoQueryView::OnChangeAvatar);
    connect(m_export, &QPushButton::clicked, this, &CCustInfoQueryView::ExportQrCodeToWord);

    // The start: the session's number and name, the avatar and the QR code.
    if (const CclaimdeskApp* app = theAppPtr()) {
        m_custNo->setText(app->CustNo());
        m_custName->setText(app->CustName());
    }
    // Both calls draw into controls created above, so they come after the layout. FillDetail
    // repeats neither of them.
    LoadAvatar();
    MakeMyQrCode();
}

// The result is dropped: when the request cannot go out, the fields keep what they show.
void CCustInfoQueryView::OnViewQuery(int)
{
    QueryCustInfo();
}

bool CCustInfoQueryView::QueryCustInfo()
{
    // CUSTID is a sint32 here: an id it cannot hold is not asked for.
    const auto custId = SessionCustIdAs<std::int32_t>();
    if (!custId)
        return false;
    qvpb::CustInfoQueryMsg_Request request;
    request.set_custid(*custId);
    // True means the request was queued, not answered. The last argument asks for the busy window,
    // which the next received buffer hides.
    return SendPacket(request.SerializeAsString(), kCustInfoQuery_13036, kConnBusiness, true);
}

// "12345" becomes "1****"; "1234" has only four characters and comes back unchanged.
QString CCustInfoQueryView::MaskIdNo(const QString& idNo)
{
    return idNo.size() > 4 ? idNo.left(idNo.size() - 4) + QStringLiteral("****") : idNo;
}

// "13812345678" becomes "138****5678". A number of any other length, such as one with a country
// prefix, is shown whole.
QString CCustInfoQueryView::MaskMobile(const QString& mobile)
{
    return mobile.size() == 11 ? mobile.left(3) + QStringLiteral("****") + mobile.right(4) : mobile;
}

void CCustInfoQueryView::FillDetail(const Response& reply)
{
    // A reply without a record leaves the page as it was instead of blanking it.
    if (reply.custtinfoquery_size() == 0)
        return;
    const auto& bean = reply.custtinfoquery(0);
    m_custName->setText(FromGbk(bean.custname()));
    m_idType->setText(FromGbk(bean.idtypename()));
    m_idNo->setText(MaskIdNo(FromGbk(bean.idno())));
    m_mobile->setText(MaskMobile(FromGbk(bean.mobile())));
    m_email->setText(FromGbk(bean.email()));
    m_openDate->setText(FromGbk(bean.opendate()));
    m_merchant->setChecked(Decimal::Leading(bean.ismerchant()).ToInt64() == 1);
    const CclaimdeskApp* app = theAppPtr();
    // Taken from the session, not from the reply: a session with a customer number counts as
    // verified.
    m_realName->setText(app && !app->Session().custno().empty() ? QStringLiteral("已认证") : QStringLiteral("未认证"));
}

QString CCustInfoQueryView::AvatarPath()
{
    CclaimdeskApp* app = theAppPtr();
    if (!app)
        return {};
    const auto& s = app->Session();
    // Every part of the path comes from the server: only plain names reach the disk.
    const QString orgId = SessionText(s.orgid());
    const QString custId = SessionText(s.custid());
    // The customer id is checked alone as well as in the joined name, so an id that would pass
    // only behind the prefix is refused too.
    if (!IsPlainFileName(orgId + QLatin1Char('_') + custId) || !IsPlainFileName(custId))
        return {};
    const QString folder = app->GetCustomerImageFolder();
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char('/') + orgId + QLatin1Char('_') + custId + QStringLiteral(".jpg");
}

void CCustInfoQueryView::LoadAvatar()
{
    const QString path = AvatarPath();
    // An empty path is tested first, so the disk is asked only about a real name. A missing file
    // gives the empty string, as an unusable path does.
    m_avatar->SetImage(CImgCtrl::ModeFile, !path.isEmpty() && QFileInfo::exists(path) ? path : QString());
    update();
}

QString CCustInfoQueryView::MyQrText()
{
    const CclaimdeskApp* app = theAppPtr();
    if (!app)
        return {};
    const auto& s = app->Session();
    return QStringLiteral("CUSTID:") + SessionText(s.custid()) + QStringLiteral(" CUSTNAME:")
        + SessionText(s.custname()) + QStringLiteral(" CUSTNO:") + SessionText(s.custno()) + QStringLiteral(" MOBILE:")
        + SessionText(s.mobile()) + QStringLiteral(" CUSTLOGO:") + SessionText(s.custlogo())
        + QStringLiteral(" TYPE:1");
}

// Used by both the page and the Word export, so the two codes cannot differ in format.
std::string CCustInfoQueryView::MyQrContent()
{
    return QrContentText(MyQrText().toStdString());
}

void CCustInfoQueryView::MakeMyQrCode()
{
    m_qr->SetImage(CImgCtrl::ModeQr, QString::fromStdString(MyQrContent()));
}

void CCustInfoQueryView::SetChangeAvatarHook(std::function<void(QWidget*)> hook)
{
    AvatarHook() = std::move(hook);
}

void CCustInfoQueryView::OnChangeAvatar()
{
    if (AvatarHook()) {
        AvatarHook()(this);
    } else {
        CMyQQChangePic dlg(this);
        dlg.exec();
    }
    // Runs however the dialog ended. An upload through AvatarUpload writes the file only after the
    // server accepts it, so this may still load the old picture; WM_APP_AVATAR_SAVED announces the
    // new one.
    LoadAvatar();
}

void CCustInfoQueryView::SetSaveFileHook(std::function<QString(const QString&)> hook)
{
    SaveHook() = std::move(hook);
}

QString CCustInfoQueryView::AskSavePath()
{
    const QString proposed = QStringLiteral("我的二维码.doc");
    QString path;
    if (SaveHook()) {
        path = SaveHook()(proposed);
    } else {
        QFileDialog dlg(this, QString(), proposed, QStringLiteral("Worksheet Files (*.doc);;All Files (*.*)"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("doc"));
        dlg.selectFile(proposed);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        path = dlg.selectedFiles().first();
    }
    // Applies to the hook's answer as well as the dialog's: "card" becomes "card.doc", while
    // "card.txt" keeps its suffix. An empty path stays empty, because it means cancelled.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".doc");
    return path;
}

bool CCustInfoQueryView::ExportQrCodeToWord()
{
    // Asked before Word is started, so cancelling leaves no Word instance to close.
    const QString path = AskSavePath();
    if (path.isEmpty())
        return false;
    const CclaimdeskApp* app = theAppPtr();
    const QString name = app ? app->CustName() : QString();
    const QString number = app ? app->CustNo() : QString();

    if (!WordStartApplication(this)) {
        ShowMessage(this, QStringLiteral("服务创建失败，请确定已经安装了Office 2000或以上版本."));
        return false;
    }
    WordNewDocument();
    WordSetMargins();
    for (int i = 0; i < 3; ++i)
        WordTypeParagraph();
    // The platform's logo, centred; the alignment carries on to every later paragraph.
    WordCenterParagraph();
    WordPastePicture(LoadResQImage(7027, QSize(258, 89)));
    WordTypeParagraph();
    WordSetFont(QStringLiteral("黑体"), 24, 0);
    WordTypeText(QStringLiteral("应收账款债权凭证（合同）流转业务"));
    // Set before the blank lines, so that they and the two customer lines below follow the smaller
    // size.
    WordSetFont(QStringLiteral("黑体"), 18, 0);
    for (int i = 0; i < 3; ++i)
        WordTypeParagraph();
    WordTypeText(QStringLiteral("客户名：") + name);
    WordTypeParagraph();
    WordTypeText(QStringLiteral("客户号：") + number);
    WordTypeParagraph();
    // The same code as on the page, inserted as a picture (the clipboard stays the user's).
    WordPastePicture(MakeQrImage(MyQrContent()));
    WordTypeParagraph();
    WordSetFont(QStringLiteral("黑体"), 15, 0);
    WordTypeText(QStringLiteral("请用QuorvelAPP扫一扫上面的二维码，加我好友"));
    // The result is kept until Word has been closed, so WordQuit runs whether or not the save
    // succeeded.
    const bool saved = WordSaveAs(path, 0) == 1;
    WordQuit();
    return saved;
}

// Searches the eight edits by object name. Any other id gives null, including 1017, which is the
// check box.
QLineEdit* CCustInfoQueryView::Field(int id) const
{
    for (QLineEdit* e : { m_custNo, m_custName, m_idType, m_idNo, m_mobile, m_email, m_openDate, m_realName })
        if (e->objectName() == QString::number(id))
            return e;
    return nullptr;
}

#include "moc_CCustInfoQueryView.cpp"
