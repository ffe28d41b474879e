/*
 * Builds and runs the form in which a customer registers a claim as creditor, adding two purposes,
 * each with an amount and a remark, to the shared declaration form. SetRecord hands over a record
 * before the dialog starts; OnInitDialog then sets the defaults and either loads that record or
 * empties the fields for a new one. SetPurpose keeps each tick box and its two inputs in step. For
 * a save, CheckInputs tests the fields and FillRecord writes them to the outgoing record, with
 * texts converted between the widgets and GBK on the way in and out. OnSaved keeps the id from the
 * reply.
 */
#include "ledger/declarations/CrdRecordAdd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MessageBox.h"
#include "app/Settings.h"
#include "app/Skin.h"
#include "ledger/LedgerSession.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyGroupBox.h"
#include "ui/CXrNumericEdit.h"
#include "ui/TextLimit.h"
#include "ui/WidgetHelpers.h"

using namespace DeclarationRules;

namespace {
// Drops the thousands separators before the text goes into a numeric edit: "1,234.50" becomes
// "1234.50".
QString NumberText(const std::string& gbk)
{
    return FromGbk(gbk).remove(QLatin1Char(',')).trimmed();
}

// "-1" stands for an absent debtor type, customer id or organisation id. Only a truly empty text
// is replaced; one made of blanks passes unchanged.
QString OrMinusOne(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-1") : text;
}
}

CrdRecordAdd::CrdRecordAdd(QWidget* parent)
    : CDeclarationFormBase(Side::Creditor, parent)
{
    setObjectName(QStringLiteral("CrdRecordAdd"));
    setWindowTitle(QStringLiteral("债权登记"));

    auto* group = new CMyGroupBox(QStringLiteral("申报用途"), this);
    group->SetBackgroundColor(Skin::Current()).SetCaptionTextColor(kStaticTextColor);
    m_check1509 = new QCheckBox(QStringLiteral("增信流转"), group);
    m_check1509->setObjectName(QStringLiteral("check1509"));
    m_check1510 = new QCheckBox(QStringLiteral("抵销债务"), group);
    m_check1510->setObjectName(QStringLiteral("check1510"));
    m_edit1339 = new CXrNumericEdit(group);
    m_edit1339->setObjectName(QStringLiteral("edit1339"));
    m_edit1338 = new CXrNumericEdit(group);
    m_edit1338->setObjectName(QStringLiteral("edit1338"));
    m_edit1467 = new QPlainTextEdit(group);
    m_edit1467->setObjectName(QStringLiteral("edit1467"));
    m_edit1466 = new QPlainTextEdit(group);
    m_edit1466->setObjectName(QStringLiteral("edit1466"));
    // Both remarks are about one line high, and Tab moves on to the next input instead of being
    // typed into the text.
    for (QPlainTextEdit* e : { m_edit1467, m_edit1466 }) {
        e->setTabChangesFocus(true);
        e->setFixedHeight(e->fontMetrics().lineSpacing() + 14);
    }
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(10, 20, 10, 6);
    // Each purpose takes two grid rows, the tick box with its amount and below it the remark,
    // which is why the calls pass rows 0 and 2.
    auto addPurpose = [&](int row, QCheckBox* check, const QString& amountName, CXrNumericEdit* amount,
                          const QString& remarkName, QPlainTextEdit* remark) {
        auto* amountLabel = new QLabel(amountName, group);
        auto* remarkLabel = new QLabel(remarkName, group);
        remarkLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
        amountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* line = new QHBoxLayout;
        line->addWidget(amountLabel);
        line->addWidget(amount, 1);
        line->addWidget(new QLabel(QStringLiteral("元"), group));
        line->addWidget(new QLabel(QStringLiteral("(0表示可协商确定)"), group));
        line->addStretch(1);
        grid->addWidget(check, row, 0);
        grid->addLayout(line, row, 1);
        grid->addWidget(remarkLabel, row + 1, 0);
        grid->addWidget(remark, row + 1, 1);
        check->setAccessibleName(check->text());
        amount->setAccessibleName(amountName);
        remark->setAccessibleName(remarkName);
    };
    addPurpose(0, m_check1509, QStringLiteral("拟流转数额"), m_edit1339, QStringLiteral("流转说明"), m_edit1467);
    addPurpose(2, m_check1510, QStringLiteral("拟抵销债务数额"), m_edit1338, QStringLiteral("抵销说明"), m_edit1466);
    grid->setColumnStretch(1, 1);
    // Inserted at the attachment group's own index, which puts the purposes directly above it.
    m_layout->insertWidget(m_layout->indexOf(m_attachGroup), group);

    m_fileHint1->setText(QStringLiteral("文件大小不能超过4M，支持jpg,jpeg,bmp,png图片、pdf以及zip,rar压缩包，"));
    m_fileHint2->setText(QStringLiteral("多个图片请合并成一个pdf或打包成一个压缩文件(zip,rar)上传。"));
    m_businessLine1->setText(QStringLiteral("1.您可以使用该功能申报自己作为债权人的应收账款信息。"));
    m_businessLine2->setText(QStringLiteral(
        "2.请如实、完整填写各项信息，填写完请点击提交并等待后台审核，审核通过后请及时通知债务人登录系统确认。"));

    // A click by the user arrives here with the box already changed, so SetPurpose only has to
    // adjust the amount and the remark.
    connect(m_check1509, &QCheckBox::toggled, this,
        [this](bool on) { SetPurpose(m_check1509, m_edit1339, m_edit1467, on); });
    connect(m_check1510, &QCheckBox::toggled, this,
        [this](bool on) { SetPurpose(m_check1510, m_edit1338, m_edit1466, on); });
}

// Must run before OnInitDialog, which decides by the id kept here whether there is a record to
// load. A record with an empty id is treated as a new declaration.
void CrdRecordAdd::SetRecord(const Record& record)
{
    m_record = record;
    m_strRecordId = FromGbk(record.id());
}

void CrdRecordAdd::OnInitDialog()
{
    // The defaults come first because LoadRecord and ResetForNew build on them: the first replaces
    // the session's creditor with the record's, the second leaves the basis and the ticked
    // purposes as set here.
    InitControls();
    if (!m_strRecordId.isEmpty())
        LoadRecord();
    else
        ResetForNew();
}

// Switching a purpose off also erases its amount and remark, so FillRecord sends empty texts for
// it. Callers that load values must therefore call this first and set the texts afterwards.
void CrdRecordAdd::SetPurpose(QCheckBox* check, CXrNumericEdit* amount, QPlainTextEdit* remark, bool on)
{
    if (check->isChecked() != on) {
        // When the call comes from code, the box is changed with its signals blocked, so the
        // toggled handler does not call this method a second time.
        const QSignalBlocker block(check);
        check->setChecked(on);
    }
    amount->setReadOnly(!on);
    remark->setReadOnly(!on);
    if (!on) {
        amount->SetWindowText(QString());
        remark->clear();
    }
}

void CrdRecordAdd::InitControls()
{
    const auto& s = LedgerSession();
    LimitTextBytes(Field1Edit(), 100);
    LimitTextBytes(Field2Edit(), 200);
    LimitTextBytes(DescriptionEdit(), 500);
    LimitTextBytes(m_edit1467, 100);
    LimitTextBytes(m_edit1466, 100);
    DueDate()->SetChecked(false);
    {
        // Signals are blocked so that setting the default does not look like a change of the
        // signing date by the user. LoadRecord does the same.
        const QSignalBlocker block(SignDate());
        SignDate()->SetChecked(false);
    }
    // The logged-in customer is the creditor. The id, type and mobile have no widget written here
    // and are kept in members until FillRecord sends them.
    CreditorNoEdit()->setText(FromGbk(s.custno()));
    CreditorNameEdit()->setText(FromGbk(s.custname()));
    m_strCreditorCustId = FromGbk(s.custid());
    m_strCreditorType = FromGbk(s.iscorp());
    m_strCreditorMobile = FromGbk(s.mobile());
    AmountEdit()->setFocus();
    AmountEdit()->setCursorPosition(AmountEdit()->text().size());
    AttachNameEdit()->clear();
    m_strFilePath.clear();
    SelectBasis(kContract, ExampleMoment::Chosen);
    DownloadButton()->setEnabled(false);
    // A new claim starts with the offset purpose ticked and the transfer purpose unticked, its
    // inputs empty and read-only.
    SetPurpose(m_check1510, m_edit1338, m_edit1466, true);
    SetPurpose(m_check1509, m_edit1339, m_edit1467, false);
}

void CrdRecordAdd::ResetForNew()
{
    const auto& s = LedgerSession();
    CreditorNoEdit()->setText(FromGbk(s.custno()));
    CreditorNameEdit()->setText(FromGbk(s.custname()));
    m_strCreditorCustId = FromGbk(s.custid());
    for (QLineEdit* e :
        { DebtorNoEdit(), DebtorNameEdit(), MobileEdit(), Field1Edit(), Field2Edit(), AttachNameEdit() })
        e->clear();
    AmountEdit()->SetWindowText(QString());
    for (QPlainTextEdit* e : { SummaryEdit(), DescriptionEdit(), m_edit1467, m_edit1466 })
        e->clear();
    m_edit1339->SetWindowText(QString());
    m_edit1338->SetWindowText(QString());
    m_strFilePath.clear();
    DueDate()->SetChecked(false);
    // No debtor is chosen yet, so the party starts with the same "-1" marks that OrMinusOne gives.
    // Name and mobile are unlocked below because they may then be typed by hand.
    m_party = { QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"), QString(), QString() };
    DebtorNameEdit()->setReadOnly(false);
    MobileEdit()->setReadOnly(false);
}

void CrdRecordAdd::LoadRecord()
{
    const Record& r = m_record;
    CreditorNoEdit()->setText(FromGbk(r.creditorcustno()));
    CreditorNameEdit()->setText(FromGbk(r.creditorname()));
    DebtorNoEdit()->setText(FromGbk(r.debtorcustno()));
    DebtorNameEdit()->setText(FromGbk(r.debtorname()));
    AmountEdit()->SetWindowText(NumberText(r.amount()));
    LoadDate(DueDate(), r.duedate());
    DescriptionEdit()->setPlainText(FromGbk(r.description()));

    m_strCreditorType = FromGbk(r.creditortype());
    m_strCreditorCustId = FromGbk(r.creditorcustid());
    m_strCreditorMobile = FromGbk(r.creditormobile());
    m_party.type = OrMinusOne(FromGbk(r.debtortype()));
    m_party.mobile = FromGbk(r.debtormobile());
    MobileEdit()->setText(m_party.mobile);
    m_party.custId = OrMinusOne(FromGbk(r.debtorcustid()));
    m_party.orgId = OrMinusOne(FromGbk(r.debtororgid()));
    m_party.orgName = FromGbk(r.debtororgname());
    // A debtor with a customer number is a registered customer, so the name and mobile belong to
    // that account and are locked. Without a number both stay open for typing.
    const bool registered = !r.debtorcustno().empty();
    DebtorNameEdit()->setReadOnly(registered);
    MobileEdit()->setReadOnly(registered);

    // The flag arrives as text. An empty or non-numeric value converts to 0 and so counts as not
    // ticked.
    const bool transfer = QString::fromStdString(r.istransfer()).trimmed().toInt() != 0;
    SetPurpose(m_check1509, m_edit1339, m_edit1467, transfer);
    // The texts are set only after SetPurpose has opened the inputs. For an unticked purpose,
    // amounts in the record are not shown, and a later save sends them empty.
    if (transfer) {
        m_edit1339->SetWindowText(NumberText(r.transferamount()));
        m_edit1467->setPlainText(FromGbk(r.transferremark()));
    }
    const bool offset = QString::fromStdString(r.isoffset()).trimmed().toInt() != 0;
    SetPurpose(m_check1510, m_edit1338, m_edit1466, offset);
    if (offset) {
        m_edit1338->SetWindowText(NumberText(r.offsetamount()));
        m_edit1466->setPlainText(FromGbk(r.offsetremark()));
    }

    AttachNameEdit()->setText(FromGbk(r.attachname()));
    DownloadButton()->setEnabled(!r.attachname().empty());
    RemarkEdit()->setPlainText(FromGbk(r.remark()));
    {
        const QSignalBlocker block(SignDate());
        LoadDate(SignDate(), r.contractdate());
    }
    LoadBasisFields(r);
    SummaryEdit()->setPlainText(FromGbk(r.crdsummary()));

    // This path returns before the status rule below, so the old record's status does not make the
    // new declaration view-only.
    if (m_bRedeclare) {
        // Saved as a new record that refers to the old one.
        m_strRecordId.clear();
        // The old id is moved to the reference field, while the cleared m_strRecordId makes
        // FillRecord send an empty id.
        m_record.set_oldid(m_record.id());
        RemarkEdit()->clear();
        return;
    }
    SetViewOnly(!IsEditable(r));
    // Most inputs can no longer be edited in this state, so the focus goes to the download button
    // when there is an attachment.
    if (IsViewOnly() && DownloadButton()->isEnabled())
        DownloadButton()->setFocus();
}

// Amounts and tick boxes are disabled, but the remarks are only made read-only, so long texts can
// still be scrolled and copied. When editing is allowed again, each remark follows its tick box,
// as in SetPurpose.
void CrdRecordAdd::SetViewOnly(bool viewOnly)
{
    CDeclarationFormBase::SetViewOnly(viewOnly);
    for (QWidget* w : { static_cast<QWidget*>(AmountEdit()), static_cast<QWidget*>(m_check1509),
             static_cast<QWidget*>(m_check1510), static_cast<QWidget*>(m_edit1339), static_cast<QWidget*>(m_edit1338) })
        w->setEnabled(!viewOnly);
    if (viewOnly) {
        m_edit1467->setReadOnly(true);
        m_edit1466->setReadOnly(true);
    } else {
        m_edit1467->setReadOnly(!m_check1509->isChecked());
        m_edit1466->setReadOnly(!m_check1510->isChecked());
    }
}

QString CrdRecordAdd::ExampleText(int type, ExampleMoment when) const
{
    return ClaimExample(type, when);
}

// True when debtor and creditor both have type "1". Before a debtor is known the type is "-1", so
// nothing is refused.
bool CrdRecordAdd::RefusesIou() const
{
    return m_party.type == QLatin1String("1") && m_strCreditorType == QLatin1String("1");
}

// The same rule seen from the other side: the IOU basis is already selected and a picked customer
// of type "1" would complete the forbidden pair. Change both methods together.
bool CrdRecordAdd::RefusesPick(const PickResult& picked) const
{
    return picked.isCorp == QLatin1String("1") && m_strCreditorType == QLatin1String("1") && BasisType() == kIou;
}

// The checks run in order and stop at the first failure. A draft may lack the debtor's number and
// name, which are required only for a submission; the remaining checks, including at least one
// purpose, apply to both.
bool CrdRecordAdd::CheckInputs(bool submit)
{
    if (!CheckText(CreditorNoEdit(), QStringLiteral("债权人客户号不能为空"), QStringLiteral("债权人客户号不能为空格")))
        return false;
    if (!CheckText(CreditorNameEdit(), QStringLiteral("债权人名称不能为空"), QStringLiteral("债权人名称不能为空格")))
        return false;
    if (submit
        && !CheckText(DebtorNoEdit(),
            QStringLiteral(
                "请选择对应的债务人，若在系统中找不到该债务人信息，\n请您邀请该债务人尽快免费注册成为%1的会员。")
                .arg(AppSettings::LedgerSiteName()),
            QStringLiteral("债务人客户号不能为空格")))
        return false;
    if (submit
        && !CheckText(DebtorNameEdit(), QStringLiteral("债务人名称不能为空"), QStringLiteral("债务人名称不能为空格")))
        return false;
    if (!CheckAmount(QStringLiteral("债权数额不能为空"), true))
        return false;
    if (!CheckMobile() || !CheckDueDate() || !CheckBasisType() || !CheckBasisDetails())
        return false;
    if (!m_check1509->isChecked() && !m_check1510->isChecked()) {
        Warn(QStringLiteral("请您至少选择一项申报用途"));
        return false;
    }
    // Comes last, so the user is asked to confirm only once the inputs have passed.
    return ConfirmSubmission(submit,
        QStringLiteral("请务必确认该笔应收账款信息准确、真实、有效，\n点击是之后，进入系统后台审核环节。"),
        QStringLiteral("应收账款信息确认"));
}

void CrdRecordAdd::FillRecord(Record& out, bool submit)
{
    const auto& s = LedgerSession();
    // Empty for a new or re-declared claim; otherwise the id of the loaded record or of the last
    // save.
    out.set_id(ToGbk(m_strRecordId));
    out.set_creditorcustno(ToGbk(Trimmed(CreditorNoEdit())));
    out.set_creditorname(ToGbk(Trimmed(CreditorNameEdit())));
    out.set_debtorcustno(ToGbk(Trimmed(DebtorNoEdit())));
    out.set_debtorname(ToGbk(Trimmed(DebtorNameEdit())));
    out.set_debtormobile(ToGbk(Trimmed(MobileEdit())));
    out.set_amount(ToGbk(Trimmed(AmountEdit())));
    out.set_duedate(ToGbk(DateText(DueDate())));
    out.set_crdsummary(ToGbk(Trimmed(SummaryEdit())));
    out.set_description(ToGbk(Trimmed(DescriptionEdit())));
    out.set_offsetamount(ToGbk(Trimmed(m_edit1338)));
    out.set_offsetremark(ToGbk(Trimmed(m_edit1466)));
    out.set_transferamount(ToGbk(Trimmed(m_edit1339)));
    out.set_transferremark(ToGbk(Trimmed(m_edit1467)));
    out.set_fromflag("1");
    // The type is left unset when unknown, while the creditor's id and mobile below are written
    // even when empty.
    if (!m_strCreditorType.isEmpty())
        out.set_creditortype(ToGbk(m_strCreditorType));
    out.set_creditorcustid(ToGbk(m_strCreditorCustId));
    out.set_creditormobile(ToGbk(m_strCreditorMobile));
    out.set_debtortype(ToGbk(OrMinusOne(m_party.type)));
    out.set_debtorcustid(ToGbk(OrMinusOne(m_party.custId)));
    out.set_debtororgid(ToGbk(OrMinusOne(m_party.orgId)));
    out.set_debtororgname(ToGbk(m_party.orgName));
    // "1" marks a submission, "0" a draft.
    out.set_bizstate(submit ? "1" : "0");
    // Copied without ToGbk because the session's texts are GBK bytes already; converting them
    // again would garble them.
    out.set_creditororgid(s.orgid());
    out.set_creditororgname(s.orgname());
    out.set_istransfer(m_check1509->isChecked() ? "1" : "0");
    out.set_isoffset(m_check1510->isChecked() ? "1" : "0");
    out.set_contracttype(std::to_string(BasisType()));
    out.set_contractdate(ToGbk(DateText(SignDate())));
    FillBasisFields(out);
}

std::uint32_t CrdRecordAdd::SaveCode() const
{
    return kSaveRecvAndPay_13522;
}

// With the id kept, saving again from the same form sends it in FillRecord and so refers to the
// record just saved instead of carrying an empty id.
void CrdRecordAdd::OnSaved(const SaveReply& reply)
{
    m_strRecordId = FromGbk(reply.id());
}

int CrdRecordAdd::CloseMessage() const
{
    return WM_APP_REPLY_OK;
}

QString CrdRecordAdd::SubmittedText() const
{
    return QStringLiteral("应收账款信息提交成功，请耐心等待后台审核。");
}

#include "moc_CrdRecordAdd.cpp"
