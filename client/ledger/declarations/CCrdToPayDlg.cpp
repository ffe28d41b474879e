/*
 * Fills the shared declaration form for a customer who declares a debt of their own, so the
 * logged-in customer is the debtor and the counterparty is the creditor. OnInitDialog resets the
 * inputs and then loads m_record over them. On saving, the base class calls CheckInputs and then
 * FillRecord, which combines the inputs, m_party and the session into the outgoing record. m_party
 * holds the creditor's ids, which have no input of their own, and must change together with the
 * visible creditor fields.
 */
#include "ledger/declarations/CCrdToPayDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/Settings.h"
#include "ledger/LedgerSession.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CXrNumericEdit.h"
#include "ui/TextLimit.h"

using namespace DeclarationRules;

namespace {
// Empty ids travel as "-1", the same value a cleared m_party holds. A new declaration loads empty
// ids from its empty record, so without this they would go out as empty strings.
std::string WireOrMinusOne(const QString& text)
{
    return text.isEmpty() ? std::string("-1") : ToGbk(text);
}
}

CCrdToPayDlg::CCrdToPayDlg(QWidget* parent)
    : CDeclarationFormBase(Side::Debtor, parent)
{
    setObjectName(QStringLiteral("CCrdToPayDlg"));
    setWindowTitle(QStringLiteral("债务登记"));
    m_partyTip->show();
    m_partyTipText->setText(
        QStringLiteral("债权债务是相对的，系统统一从相对于债权人的角度表述为债权，相对于债务人就是债务。"));
    m_partyTipText->show();
    m_exampleLabel->setText(QStringLiteral("说明示例:"));
    m_fileHint1->setText(QStringLiteral("文件大小不能超过4M，支持jpg,jpeg,bmp,png图片、pdf以及zip,"
                                        "rar压缩包，多个图片请合并成一个pdf或打包成一个压缩文件(zip,rar)上传"));
    m_fileHint1->setWordWrap(true);
    m_fileHint2->hide();
    m_businessLine1->setText(QStringLiteral("1.您可以使用该功能申报自己作为债务人的应付账款信息。"));
    m_businessLine2->setText(QStringLiteral(
        "2.请如实、完整填写各项信息，填写完请点击提交并等待后台审核，审核通过后请及时通知债权人登录系统确认。"));
}

// The order matters: LoadDate leaves a picker alone when the record has no valid date, so the
// resets must come first. The opening example stays only if LoadBasisFields finds no valid type in
// the record.
void CCrdToPayDlg::OnInitDialog()
{
    InitControls();
    ExampleEdit()->setText(DebtExample(kContract, ExampleMoment::Opening));
    LoadRecord();
}

void CCrdToPayDlg::InitControls()
{
    AmountEdit()->setFocus();
    AmountEdit()->SetWindowText(QString());
    m_strFilePath.clear();
    m_party = { QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"), QString(), QString() };
    // The limits are in bytes, and a Chinese character takes two, so 50 leaves room for 25 of
    // them.
    LimitTextBytes(CreditorNameEdit(), 50);
    LimitTextBytes(Field1Edit(), 50);
    LimitTextBytes(Field2Edit(), 50);
    LimitTextBytes(DescriptionEdit(), 500);
    DueDate()->SetChecked(false);
    {
        // The date's change signal rebuilds the summary, which must not happen while the form is
        // still being reset.
        const QSignalBlocker block(SignDate());
        SignDate()->SetChecked(false);
    }
    SelectBasis(kContract, ExampleMoment::Chosen);
}

void CCrdToPayDlg::LoadRecord()
{
    const Record& r = m_record;
    const auto& s = LedgerSession();
    // The stored amount may carry thousands separators: "1,234.50" goes into the numeric field as
    // "1234.50".
    AmountEdit()->SetWindowText(FromGbk(r.amount()).remove(QLatin1Char(',')).trimmed());
    CreditorNoEdit()->setText(FromGbk(r.creditorcustno()));
    CreditorNameEdit()->setText(FromGbk(r.creditorname()));
    DescriptionEdit()->setPlainText(FromGbk(r.description()));
    LoadDate(DueDate(), r.duedate());
    {
        const QSignalBlocker block(SignDate());
        LoadDate(SignDate(), r.contractdate());
    }
    // The debtor is always the logged-in customer.
    DebtorNoEdit()->setText(FromGbk(s.custno()));
    DebtorNameEdit()->setText(FromGbk(s.custname()));
    AttachNameEdit()->setText(FromGbk(r.attachname()));

    m_party.orgId = FromGbk(r.creditororgid());
    m_party.orgName = FromGbk(r.creditororgname());
    m_party.custId = FromGbk(r.creditorcustid());
    m_party.type = FromGbk(r.creditortype());
    m_party.mobile = FromGbk(r.creditormobile());
    MobileEdit()->setText(m_party.mobile);
    RemarkEdit()->setPlainText(FromGbk(r.remark()));
    // A creditor with a customer number came from the picker, so name and mobile are locked as
    // TakeParty locks them. A creditor typed for a draft has no number and stays editable.
    const bool registered = !r.creditorcustno().empty();
    CreditorNameEdit()->setReadOnly(registered);
    MobileEdit()->setReadOnly(registered);

    LoadBasisFields(r);
    // Set after the date and basis fields, so the form shows the summary as stored and not one
    // rebuilt from the inputs.
    SummaryEdit()->setPlainText(FromGbk(r.crdsummary()));

    if (m_bRedeclare) {
        // Saved as a new record that refers to the old one; every input stays usable.
        m_record.set_oldid(m_record.id());
        m_record.clear_id();
        RemarkEdit()->clear();
        return;
    }
    const bool viewOnly = !IsEditable(r);
    SetViewOnly(viewOnly);
    if (viewOnly)
        SubmitButton()->setFocus();
    DownloadButton()->setEnabled(!r.attachsavename().empty());
}

void CCrdToPayDlg::SetViewOnly(bool viewOnly)
{
    // The base class does not lock the amount, so it is added here.
    CDeclarationFormBase::SetViewOnly(viewOnly);
    AmountEdit()->setReadOnly(viewOnly);
}

QString CCrdToPayDlg::ExampleText(int type, ExampleMoment when) const
{
    return DebtExample(type, when);
}

bool CCrdToPayDlg::RefusesIou() const
{
    // Any session flag other than "0" counts as a company here, while RefusesPick asks for exactly
    // "1".
    return m_party.type == QLatin1String("1") && LedgerSession().iscorp() != "0";
}

bool CCrdToPayDlg::RefusesPick(const PickResult& picked) const
{
    return picked.isCorp == QLatin1String("1") && LedgerSession().iscorp() == "1" && BasisType() == kIou;
}

// Stops at the first failed check. Only a submission needs a picked creditor; the other checks
// apply to drafts too. CheckDueDate and CheckBasisType must come before CheckBasisDetails, which
// compares with the due date and relies on a valid type. The confirmation comes last, so the user
// is asked only about complete input.
bool CCrdToPayDlg::CheckInputs(bool submit)
{
    if (submit && CreditorNoEdit()->text().isEmpty()) {
        Warn(QStringLiteral(
            "请选择对应的债权人，若在系统中找不到该债权人信息，\n请您邀请该债权人尽快免费注册成为%1的会员。")
                 .arg(AppSettings::LedgerSiteName()));
        return false;
    }
    if (!CheckAmount(QStringLiteral("请输入有效的债权数额"), false))
        return false;
    if (!CheckDueDate() || !CheckBasisType() || !CheckMobile() || !CheckBasisDetails())
        return false;
    if (Trimmed(SummaryEdit()).isEmpty()) {
        Warn(QStringLiteral("摘要不能为空"), SummaryEdit());
        return false;
    }
    return ConfirmSubmission(submit,
        QStringLiteral("请务必确认该笔应付账款信息准确、真实、有效！\n点击是之后，进入系统后台审核环节。"),
        QStringLiteral("应付账款信息确认"));
}

void CCrdToPayDlg::FillRecord(Record& out, bool submit)
{
    const auto& s = LedgerSession();
    out.set_creditorcustid(WireOrMinusOne(m_party.custId));
    out.set_creditortype(WireOrMinusOne(m_party.type));
    out.set_creditororgid(WireOrMinusOne(m_party.orgId));
    out.set_creditormobile(ToGbk(Trimmed(MobileEdit())));
    out.set_creditorcustno(ToGbk(CreditorNoEdit()->text()));
    out.set_creditorname(ToGbk(Trimmed(CreditorNameEdit())));
    out.set_creditororgname(ToGbk(m_party.orgName));
    // Session values are already GBK, so they are copied without ToGbk.
    out.set_debtorcustid(s.custid());
    out.set_debtortype(s.iscorp());
    out.set_debtormobile(s.mobile());
    out.set_debtorcustno(s.custno());
    out.set_debtorname(s.custname());
    out.set_debtororgid(s.orgid());
    out.set_debtororgname(s.orgname());
    out.set_fromflag("2");
    out.set_amount(ToGbk(AmountEdit()->GetWindowText()));
    out.set_duedate(ToGbk(DateText(DueDate())));
    out.set_contractdate(ToGbk(DateText(SignDate())));
    out.set_contractno(ToGbk(Field1Edit()->text()));
    out.set_contractname(ToGbk(Field2Edit()->text()));
    out.set_description(ToGbk(Trimmed(DescriptionEdit())));
    out.set_crdsummary(ToGbk(Trimmed(SummaryEdit())));
    out.set_bizstate(submit ? "1" : "0");
    // Empty for a redeclaration, because LoadRecord cleared it; otherwise the id of the record
    // being edited.
    out.set_id(m_record.id());
    out.set_contracttype(std::to_string(BasisType()));
    // Must stay last: it overwrites contractno and contractname from above with the trimmed values
    // that belong to the chosen basis type.
    FillBasisFields(out);
}

std::uint32_t CCrdToPayDlg::SaveCode() const
{
    return kSaveRecvAndPay_13511;
}

int CCrdToPayDlg::CloseMessage() const
{
    return WM_APP_REPLY_TEXT;
}

QString CCrdToPayDlg::SubmittedText() const
{
    return QStringLiteral("应付账款信息提交成功，请耐心等待后台审核。");
}

#include "moc_CCrdToPayDlg.cpp"
