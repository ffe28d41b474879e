/*
 * Serves three password pages with one widget: changing the login password, changing the transfer
 * password, and setting a transfer password for the first time. The kind fixed at construction
 * selects a table of ids and texts, the request code and the title. The setting page has no old
 * password, so old_ stays null there, and the other methods test that pointer instead of the kind.
 * OnConfirm runs Validate and then Send, which relies on the checks having passed and sends
 * digests, not the typed passwords.
 */
#include "security/CPasswordPage.h"

#include "app/CclaimdeskApp.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"
#include "security/SecurityUi.h"

#include "MyTransferInfo.pb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace SecurityUi;

// Texts and ids of one page.
struct PageTexts {
    int custNoId, custNoLabelId;
    int oldId, oldLabelId;
    QString oldLabel;
    int newId, newLabelId;
    QString newLabel;
    int confirmId, confirmLabelId;
    QString confirmLabel;
    int okId, clearId;
    int noteIds[4];
    QString notes[4];
    // Messages in the order of the checks.
    QString oldEmpty, newEmpty, newBlank, confirmEmpty, sameAsOld;
};

const QString kLength = QStringLiteral("密码长度为6-14位字符，请重新输入！");
const QString kMismatch = QStringLiteral("两次输入的密码不一致！");
const QString kNote1 = QStringLiteral("1.定期更换密码可以让您的账户更加安全。");
const QString kNote2 = QStringLiteral("2.请确保登录密码与转让密码不同。");
const QString kNote3 = QStringLiteral("3.密码必须为6-14位字符，至少包含字母、数字、符号中的两种，不含空格。");

// The tables are built on the first call and live until the program ends, so callers may keep the
// reference. In the last one the old-password fields are zero or empty, because that page builds
// no such row and skips the checks that would show those texts.
const PageTexts& TextsOf(CPasswordPage::Kind kind)
{
    static const PageTexts login { 1019, 1102, 1020, 1103, QStringLiteral("旧登录密码"), 1021, 1104,
        QStringLiteral("新登录密码"), 1022, 1105, QStringLiteral("确认新登录密码"), 1023, 1101,
        { 1001, 1002, 1003, 1004 }, { QStringLiteral("说明："), kNote1, kNote2, kNote3 },
        QStringLiteral("请输入旧登录密码！"), QStringLiteral("请输入新登录密码！"),
        QStringLiteral("新登录密码不能包含空格！"), QStringLiteral("请输入确认新登录密码！"),
        QStringLiteral("新登录密码与旧登录密码不能相同！") };
    static const PageTexts trade { 1110, 1106, 1111, 1107, QStringLiteral("旧转让密码"), 1112, 1108,
        QStringLiteral("新转让密码"), 1113, 1109, QStringLiteral("确认新转让密码"), 1114, 1115,
        { 1001, 1002, 1003, 1004 }, { QStringLiteral("说明："), kNote1, kNote2, kNote3 },
        QStringLiteral("请输入旧转让密码！"), QStringLiteral("请输入新转让密码！"),
        QStringLiteral("新转让密码不能包含空格！"), QStringLiteral("请输入确认新转让密码！"),
        QStringLiteral("新转让密码与旧转让密码不能相同！") };
    static const PageTexts set { 0, 0, 0, 0, {}, 1065, 1104, QStringLiteral("转让密码"), 1066, 1105,
        QStringLiteral("确认转让密码"), 1063, 1064, { 1070, 1067, 1068, 1069 },
        { QStringLiteral("温馨提示："), QStringLiteral("1.转让密码是债权转让、受让等业务时需要输入的密码。"),
            QStringLiteral("2.请确保转让密码与登录密码不同。"), kNote3 },
        {}, QStringLiteral("请输入转让密码！"), QStringLiteral("转让密码不能包含空格！"),
        QStringLiteral("请输入转让密码！"), {} };
    return kind == CPasswordPage::LoginChange ? login : kind == CPasswordPage::TradeChange ? trade : set;
}

// Trims both ends and converts to GBK before hashing. Both steps affect the result: the same
// characters in another encoding can give a different digest, so old and new passwords must both
// go through here.
QString Digest(const QString& text)
{
    return QString::fromStdString(Md5Context::UpperHexOf(ToGbk(text.trimmed())));
}

} // namespace

CPasswordPage::CPasswordPage(Kind kind, QWidget* parent)
    : QWidget(parent)
    , kind_(kind)
{
    const PageTexts& t = TextsOf(kind);
    setObjectName(QString::number(kind == LoginChange ? 336 : kind == TradeChange ? 372 : 111));
    ApplySkinBackground(this);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    int row = 0;
    // Captures row by reference and advances it, so the order of the calls sets the order on the
    // page. On the change pages the customer number, old, new and confirmation take rows 0 to 3
    // and the buttons row 4; on the setting page the buttons land in row 2.
    auto addRow = [&](int labelId, const QString& label, QLineEdit* edit, bool star) {
        auto* l = NewStatic(this, labelId, label, kText, true);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(edit);
        grid->addWidget(l, row, 0);
        edit->setFixedWidth(220);
        grid->addWidget(edit, row, 1);
        if (star)
            grid->addWidget(NewStatic(this, -1, QStringLiteral("*"), kRed), row, 2);
        ++row;
    };
    // Without an application object the customer number stays blank, but the page is still built.
    if (kind != TradeSet) {
        custNo_ = new QLineEdit(this);
        custNo_->setObjectName(QString::number(t.custNoId));
        custNo_->setReadOnly(true);
        custNo_->setAccessibleName(QStringLiteral("客户号"));
        if (const CclaimdeskApp* app = theAppPtr())
            custNo_->setText(app->CustNo());
        addRow(t.custNoLabelId, QStringLiteral("客户号"), custNo_, false);
        old_ = NewPasswordEdit(this, t.oldId, 14, t.oldLabel);
        addRow(t.oldLabelId, t.oldLabel, old_, true);
    }
    new_ = NewPasswordEdit(this, t.newId, 14, t.newLabel);
    addRow(t.newLabelId, t.newLabel, new_, true);
    confirm_ = NewPasswordEdit(this, t.confirmId, 14, t.confirmLabel);
    addRow(t.confirmLabelId, t.confirmLabel, confirm_, true);

    ok_ = NewButton(this, t.okId, QStringLiteral("确定"));
    clear_ = NewButton(this, t.clearId, QStringLiteral("清空"));
    ok_->setMinimumWidth(80);
    clear_->setMinimumWidth(80);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addSpacing(16);
    buttons->addWidget(clear_);
    buttons->addStretch();
    // The buttons start under the edits and span into the star column. The empty column 3 takes
    // the spare width, which keeps labels and edits together on the left.
    grid->addLayout(buttons, row++, 1, 1, 2);
    grid->setColumnStretch(3, 1);

    auto* notes = new QVBoxLayout;
    notes->setSpacing(6);
    for (int i = 0; i < 4; ++i) {
        auto* note = NewStatic(this, t.noteIds[i], t.notes[i], kNote, i == 0);
        note->setWordWrap(true);
        notes->addWidget(note);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 20);
    layout->addLayout(grid);
    layout->addSpacing(24);
    layout->addLayout(notes);
    layout->addStretch();

    connect(ok_, &QPushButton::clicked, this, [this] { OnConfirm(); });
    connect(clear_, &QPushButton::clicked, this, &CPasswordPage::OnClear);
}

// All three kinds fill the same message type, and Send puts a transfer password into the fields
// named for the login password. The code returned here is therefore what tells the requests apart,
// apart from the old digest missing on the setting page.
std::uint32_t CPasswordPage::RequestCode() const
{
    return kind_ == LoginChange ? kModifyPassWord_13903
        : kind_ == TradeChange  ? kModifyPassWord_13904
                                : kModifyPassWord_13905;
}

QString CPasswordPage::Title() const
{
    return kind_ == LoginChange ? QStringLiteral("修改登录密码")
        : kind_ == TradeChange  ? QStringLiteral("修改转让密码")
                                : QStringLiteral("设置转让密码");
}

// The short circuit matters: Send does not check the texts itself.
bool CPasswordPage::OnConfirm()
{
    return Validate() && Send();
}

// The customer number is left in place, since it is read-only and the user could not enter it
// again.
void CPasswordPage::OnClear()
{
    if (old_)
        old_->clear();
    new_->clear();
    confirm_->clear();
}

void CPasswordPage::FocusFirstEdit()
{
    (old_ ? old_ : new_)->setFocus(Qt::OtherFocusReason);
}

// Stops at the first failed check and puts the focus on the edit to correct, so the user sees one
// message at a time. The order is deliberate for the reader of the messages: empty fields come
// before content, and the new password is judged before it is compared with the others.
bool CPasswordPage::Validate()
{
    const PageTexts& t = TextsOf(kind_);
    // The typed texts as they stand: blanks count.
    const QString oldText = old_ ? old_->text() : QString();
    const QString newText = new_->text();
    const QString confirmText = confirm_->text();
    if (old_ && oldText.isEmpty()) {
        Warn(this, t.oldEmpty, old_);
        return false;
    }
    if (newText.isEmpty()) {
        Warn(this, t.newEmpty, new_);
        return false;
    }
    if (newText.contains(QLatin1Char(' '))) {
        Warn(this, t.newBlank, new_);
        return false;
    }
    // Both limits are included: 5 characters are refused, 6 and 14 pass, 15 are refused.
    if (newText.size() < 6 || newText.size() > 14) {
        Warn(this, kLength, new_);
        return false;
    }
    CclaimdeskApp* app = theAppPtr();
    // This branch only moves the focus and calls no Warn of its own. Without an application object
    // the rule is skipped, but Send then returns false, so nothing goes out.
    if (app && !app->CheckPasswordRule(newText)) {
        new_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (confirmText.isEmpty()) {
        Warn(this, t.confirmEmpty, confirm_);
        return false;
    }
    if (newText != confirmText) {
        Warn(this, kMismatch, confirm_);
        return false;
    }
    // Compares the typed texts exactly, including case, so "Abc123" and "abc123" count as
    // different. The setting page has no old text and passes over this.
    if (old_ && oldText == newText) {
        Warn(this, t.sameAsOld, new_);
        return false;
    }
    return true;
}

// Customer data comes from the current session, not from the page's customer number field. The
// result is that of SendPacket and tells nothing about whether the server accepted the change.
bool CPasswordPage::Send()
{
    const CclaimdeskApp* app = theAppPtr();
    if (!app)
        return false;
    const auto& session = app->Session();
    com::quorvel::tc::common::buff::ModifyPassWordMsg_Request request;
    request.set_custno(session.custno());
    // The new password's digest is taken from the confirmation, which equals it here.
    request.set_newloginpwd(Digest(confirm_->text()).toStdString());
    // The old digest is set only on the pages that ask for it; on the setting page the field stays
    // unset rather than holding the digest of an empty text.
    if (old_)
        request.set_oldloginpwd(Digest(old_->text()).toStdString());
    request.set_custtel(session.custtel());
    request.set_custid(session.custid());
    request.set_modifyname(session.custname());
    return SendPacket(request.SerializeAsString(), RequestCode(), kConnBusiness, true);
}

#include "moc_CPasswordPage.cpp"
