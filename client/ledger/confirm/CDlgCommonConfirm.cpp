/*
 * Shows one declaration and takes the customer's decision on it: agree, for the creditor with
 * purposes and amounts, or reject with a reason. The constructor builds everything in the agree
 * state with the confirm button disabled; FillRecord stores the record and either opens the window
 * for input or locks it to show an earlier decision. OnAgree and OnReject set m_nDecision and
 * switch the page of the lower area together. Sending takes two steps: OnOK only starts the offset
 * service query, and Submit, called separately, checks the input, asks the customer and sends the
 * request.
 */
#include "ledger/confirm/CDlgCommonConfirm.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/Skin.h"
#include "frame/SessionRequests.h"
#include "ledger/confirm/ClaimBasis.h"
#include "ledger/confirm/DetailFields.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyGroupBox.h"
#include "ui/CXrNumericEdit.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Matched by index with the array below: label 1514 belongs to field 1020, 1515 to 1335 and 1516
// to 1336.
constexpr int kConfirmBasisLabelIds[3] = { 1514, 1515, 1516 };
constexpr int kConfirmBasisEditIds[3] = { 1020, 1335, 1336 };
const QColor kRed(255, 0, 0);
const QColor kConfirmFrame(250, 128, 10);

void SetTextColor(QWidget* w, const QColor& color)
{
    // Works on a copy of the widget's palette so that its other colours stay as they are;
    // WindowText is the role a label draws its text with.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

CXrNumericEdit* MakeAmountEdit(QWidget* parent, const QString& name, int id)
{
    auto* edit = new CXrNumericEdit(parent);
    // Control finds widgets by this name, so the prefix and the template id must stay in this
    // form.
    edit->setObjectName(QStringLiteral("edit%1").arg(id));
    edit->setAccessibleName(name);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setMinimumWidth(150);
    return edit;
}

QPlainTextEdit* MakeRemarkEdit(QWidget* parent, const QString& name, int id, int lines)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QStringLiteral("edit%1").arg(id));
    edit->setAccessibleName(name);
    // Tab moves on to the next control instead of typing a tab character into the remark.
    edit->setTabChangesFocus(true);
    // Room for the given number of text lines plus 12 pixels: with a line spacing of 16, two lines
    // give 16 * 2 + 12 = 44.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 12);
    LimitPlainText(edit, CDlgCommonConfirm::kRemarkLimit);
    return edit;
}

QLabel* DlgCommonConfirmMakeNote(QWidget* parent, const QString& text, int id)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("label%1").arg(id));
    return label;
}

// One purpose: its check box, the amount with unit and note, and the remark below.
struct PurposeIds {
    // Filled by position in BuildPurposes, so the order of the members is part of the contract;
    // swapping two ids would still compile.
    QString check;
    int checkId;
    QString amountLabel;
    int amountLabelId, amountId, unitId, noteId;
    QString remarkLabel;
    int remarkLabelId, remarkId;
};

// Fills two grid rows, `row` and `row + 1`, so the next purpose must start two rows further down.
// The amount and remark fields are handed back through the reference parameters, the check box as
// the result.
QCheckBox* AddPurposeRows(
    QGridLayout* g, int row, const PurposeIds& ids, CXrNumericEdit*& amount, QPlainTextEdit*& remark)
{
    // The grid must already be installed on its page, otherwise there is no parent widget to give
    // the new controls.
    QWidget* page = g->parentWidget();
    auto* check = new QCheckBox(ids.check, page);
    check->setObjectName(QStringLiteral("check%1").arg(ids.checkId));
    check->setAccessibleName(ids.check);
    g->addWidget(check, row, 0);
    g->addWidget(MakeDetailLabel(page, ids.amountLabel, ids.amountLabelId), row, 1);
    amount = MakeAmountEdit(page, ids.amountLabel, ids.amountId);
    g->addWidget(amount, row, 2);
    g->addWidget(DlgCommonConfirmMakeNote(page, QStringLiteral("元"), ids.unitId), row, 3);
    g->addWidget(DlgCommonConfirmMakeNote(page, QStringLiteral("(0表示可协商确定)"), ids.noteId), row, 4);
    g->addWidget(MakeDetailLabel(page, ids.remarkLabel, ids.remarkLabelId), row + 1, 1, Qt::AlignRight | Qt::AlignTop);
    remark = MakeRemarkEdit(page, ids.remarkLabel, ids.remarkId, 2);
    g->addWidget(remark, row + 1, 2, 1, 3);
    return check;
}
} // namespace

CDlgCommonConfirm::CDlgCommonConfirm(int side, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_nSide(side == kCreditorSide ? kCreditorSide : kDebtorSide)
{
    setObjectName(QStringLiteral("CDlgCommonConfirm"));
    setWindowTitle(m_nSide == kCreditorSide ? QStringLiteral("债权确认") : QStringLiteral("债务确认"));
    ApplyDetailStyle(this);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(14, 12, 14, 12);
    main->setSpacing(8);
    // The order of the three calls is the order of the groups from top to bottom. Each one casts
    // layout() to QBoxLayout, which holds only because the vertical layout above was installed on
    // the dialog first.
    BuildParties(this);
    BuildClaim(this);
    BuildDecision(this);

    m_btnOk = MakeDialogButton(this, QStringLiteral("确定"), 1);
    m_btnOk->setDefault(true);
    m_btnOk->setEnabled(false); // until a pending record has arrived
    m_btnCancel = MakeDialogButton(this, QStringLiteral("取消"), 2);
    connect(m_btnOk, &QPushButton::clicked, this, &CDlgCommonConfirm::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    main->addLayout(CentredRow({ m_btnOk, m_btnCancel }));

    if (m_nSide == kDebtorSide) {
        // The debtor states no purposes.
        m_checkTransfer->setChecked(false);
        m_checkOffset->setChecked(false);
    }
    // Gives the window a consistent state before a record arrives: decision, radio buttons and
    // lower page all stand at agree. It needs all the controls built.
    OnAgree();
}

void CDlgCommonConfirm::BuildParties(QWidget* parent)
{
    auto* box = MakePartiesGroup(parent, 1048, m_parties);
    static_cast<QBoxLayout*>(layout())->addWidget(box);
}

void CDlgCommonConfirm::BuildClaim(QWidget* parent)
{
    auto* box = MakeDetailGroup(parent, QStringLiteral("债权信息"), QStringLiteral("group1049"));
    auto* g = MakeGroupGrid(box);
    g->addWidget(MakeDetailLabel(box, QStringLiteral("债权数额"), 1337), 0, 0);
    m_amount = MakeAmountEdit(box, QStringLiteral("债权数额"), 1337);
    // Uses the same numeric control as the purpose amounts, but here it only displays the record's
    // amount.
    m_amount->setReadOnly(true);
    m_amount->SetWindowText(QString());
    g->addLayout(WithUnit(m_amount, QStringLiteral("元")), 0, 1);
    m_dueDate = AddDetailRow(g, 0, 1, QStringLiteral("到期日期"), 1338);
    m_basisType = AddDetailRow(g, 1, 0, QStringLiteral("债权依据"), 1339);
    m_crdCode = AddDetailRow(g, 1, 1, QStringLiteral("债权代码"), 1058);
    m_basis.Create(box, kConfirmBasisLabelIds, kConfirmBasisEditIds);
    g->addWidget(m_basis.label[0], 2, 0);
    g->addWidget(m_basis.field[0], 2, 1);
    g->addWidget(m_basis.label[1], 2, 2);
    g->addWidget(m_basis.field[1], 2, 3);
    g->addWidget(m_basis.label[2], 3, 0);
    // The third particular has a row to itself, so its field spans the remaining three columns.
    g->addWidget(m_basis.field[2], 3, 1, 1, 3);
    g->addWidget(MakeDetailLabel(box, QStringLiteral("债权依据(摘要)"), 1468), 4, 0, Qt::AlignRight | Qt::AlignTop);
    m_summary = MakeDetailText(box, QStringLiteral("债权依据(摘要)"), 1468, 2);
    g->addWidget(m_summary, 4, 1, 1, 3);
    const QString descText = m_nSide == kCreditorSide ? QStringLiteral("债权说明") : QStringLiteral("债务说明");
    // Label and text field carry different ids here, 1117 and 1465, unlike the summary above,
    // where both use 1468.
    m_descriptionLabel = MakeDetailLabel(box, descText, 1117);
    g->addWidget(m_descriptionLabel, 5, 0, Qt::AlignRight | Qt::AlignTop);
    m_description = MakeDetailText(box, descText, 1465, 2);
    g->addWidget(m_description, 5, 1, 1, 3);
    g->addWidget(MakeDetailLabel(box, QStringLiteral("债权依据"), 1340), 6, 0);
    m_attachName = MakeDetailEdit(box, QStringLiteral("债权依据"), 1340);
    m_btnDownload = MakeDialogButton(box, QStringLiteral("下载"), 1331);
    m_btnDownload->setEnabled(false);
    connect(m_btnDownload, &QPushButton::clicked, this, &CDlgCommonConfirm::OnDownload);
    auto* attachRow = new QHBoxLayout();
    attachRow->addWidget(m_attachName, 1);
    attachRow->addWidget(m_btnDownload);
    g->addLayout(attachRow, 6, 1, 1, 3);
    static_cast<QBoxLayout*>(layout())->addWidget(box);
}

void CDlgCommonConfirm::BuildDecision(QWidget* parent)
{
    m_groupConfirm = MakeDetailGroup(parent, QStringLiteral("确认信息"), QStringLiteral("group1050"));
    m_groupConfirm->SetBorderColor(kConfirmFrame);
    auto* v = new QVBoxLayout(m_groupConfirm);
    v->setContentsMargins(12, 22, 12, 10);
    v->setSpacing(6);

    m_notice = DlgCommonConfirmMakeNote(m_groupConfirm, QStringLiteral("请您在核对债权债务信息无误后，再进行确认！"), 10554);
    SetTextColor(m_notice, kRed);
    v->addWidget(m_notice);

    m_radioAgree = new QRadioButton(QStringLiteral("核对无误，同意确认"), m_groupConfirm);
    m_radioAgree->setObjectName(QStringLiteral("radio1165"));
    m_radioAgree->setAccessibleName(m_radioAgree->text());
    m_radioReject = new QRadioButton(QStringLiteral("信息有误，拒绝确认"), m_groupConfirm);
    m_radioReject->setObjectName(QStringLiteral("radio1076"));
    m_radioReject->setAccessibleName(m_radioReject->text());
    // clicked is emitted for user action but not for setChecked, so OnAgree and OnReject can set
    // the buttons themselves without being called again.
    connect(m_radioAgree, &QRadioButton::clicked, this, &CDlgCommonConfirm::OnAgree);
    connect(m_radioReject, &QRadioButton::clicked, this, &CDlgCommonConfirm::OnReject);
    m_result = DlgCommonConfirmMakeNote(m_groupConfirm, QString(), 1056);
    QFont bold = m_result->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    m_result->setFont(bold);
    SetTextColor(m_result, kRed);
    // Takes the place of the radio buttons once ShowProcessed has a decision to display.
    m_result->hide();
    auto* radios = new QHBoxLayout();
    radios->addWidget(m_radioAgree);
    radios->addSpacing(30);
    radios->addWidget(m_radioReject);
    radios->addWidget(m_result);
    radios->addStretch();
    v->addLayout(radios);

    m_heading = DlgCommonConfirmMakeNote(m_groupConfirm, QStringLiteral("请填写申报用途"), 1046);
    v->addWidget(m_heading);

    // Three pages share one area: purposes, rejection reason, and an empty page for the debtor's
    // agreement. The stack is sized for its largest page, so changing the decision does not make
    // the layout jump.
    m_lower = new QStackedWidget(m_groupConfirm);
    m_lower->setObjectName(QStringLiteral("lowerArea"));
    m_purposes = BuildPurposes(m_lower);
    m_reasonPage = BuildReason(m_lower);
    m_emptyPage = new QWidget(m_lower);
    m_lower->addWidget(m_purposes);
    m_lower->addWidget(m_reasonPage);
    m_lower->addWidget(m_emptyPage);
    v->addWidget(m_lower);
    static_cast<QBoxLayout*>(layout())->addWidget(m_groupConfirm);
}

QWidget* CDlgCommonConfirm::BuildPurposes(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* g = new QGridLayout(page);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);

    // The ids follow the member order of PurposeIds: after the amount label 1123 come the amount
    // 1341, the unit 1054 and the note 1052.
    m_checkTransfer = AddPurposeRows(g, 0,
        { QStringLiteral("增信流转"), 1509, QStringLiteral("拟流转数额"), 1123, 1341, 1054, 1052,
            QStringLiteral("流转说明"), 1119, 1467 },
        m_transferAmount, m_transferRemark);
    // Starts at row 2 because the transfer purpose occupies rows 0 and 1.
    m_checkOffset = AddPurposeRows(g, 2,
        { QStringLiteral("抵销债务"), 1510, QStringLiteral("拟抵销债务数额"), 1047, 1342, 1055, 1053,
            QStringLiteral("抵销说明"), 1118, 1469 },
        m_offsetAmount, m_offsetRemark);
    g->setColumnStretch(4, 1);

    // As with the radio buttons, only a user's click gets here. OnAgree and FillRecord tick the
    // boxes in code and set amounts, remarks and read-only state themselves.
    connect(m_checkTransfer, &QCheckBox::clicked, this,
        [this](bool on) { OnPurposeToggled(m_transferAmount, m_transferRemark, on); });
    connect(m_checkOffset, &QCheckBox::clicked, this,
        [this](bool on) { OnPurposeToggled(m_offsetAmount, m_offsetRemark, on); });
    return page;
}

QWidget* CDlgCommonConfirm::BuildReason(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    auto* h = new QHBoxLayout();
    v->addLayout(h);
    v->addStretch(1);
    m_reasonMarker = DlgCommonConfirmMakeNote(page, QStringLiteral("*"), 1057);
    SetTextColor(m_reasonMarker, kRed);
    h->addWidget(m_reasonMarker, 0, Qt::AlignTop);
    m_reason = MakeRemarkEdit(page, QStringLiteral("拒绝原因"), 1470, 5);
    h->addWidget(m_reason, 1);
    return page;
}

QWidget* CDlgCommonConfirm::Control(int id) const
{
    // The prefixes are tried in order and the first match wins. An id shared by a field and its
    // label, such as 1337, gives the field; 1056 has no "edit" widget and gives the result label.
    for (const QString& prefix : { QStringLiteral("edit"), QStringLiteral("label"), QStringLiteral("btn"),
             QStringLiteral("check"), QStringLiteral("radio"), QStringLiteral("group") }) {
        if (auto* w = findChild<QWidget*>(prefix + QString::number(id)))
            return w;
    }
    return nullptr;
}

void CDlgCommonConfirm::SetPurposeInputs(bool transferEditable, bool offsetEditable)
{
    // Read-only rather than disabled, so the text can still be selected and copied.
    m_transferAmount->setReadOnly(!transferEditable);
    m_transferRemark->setReadOnly(!transferEditable);
    m_offsetAmount->setReadOnly(!offsetEditable);
    m_offsetRemark->setReadOnly(!offsetEditable);
}

void CDlgCommonConfirm::OnAgree()
{
    // Choice reads this member, not the radio buttons, so it has to change together with them.
    m_nDecision = kDecisionAgree;
    m_radioAgree->setChecked(true);
    m_radioReject->setChecked(false);
    // The debtor's side leaves before the purposes are touched and shows the empty page without a
    // heading.
    if (m_nSide == kDebtorSide) {
        m_heading->hide();
        m_lower->setCurrentWidget(m_emptyPage);
        return;
    }
    m_heading->setText(QStringLiteral("请填写申报用途："));
    m_heading->show();
    m_lower->setCurrentWidget(m_purposes);
    // Circulation not chosen, offset chosen; amounts "0.00", remarks empty.
    m_checkTransfer->setChecked(false);
    m_checkOffset->setChecked(true);
    // Zero is a meaningful entry: the note beside the field says that 0 leaves the amount open to
    // negotiation.
    m_transferAmount->SetWindowText(QStringLiteral("0.00"));
    m_offsetAmount->SetWindowText(QStringLiteral("0.00"));
    m_transferRemark->clear();
    m_offsetRemark->clear();
    // Must agree with the boxes set above: transfer is unticked and locked, offset is ticked and
    // open for input.
    SetPurposeInputs(false, true);
}

void CDlgCommonConfirm::OnReject()
{
    // The purposes keep their values on the page that is now hidden, and Choice still copies them
    // beside this decision.
    m_nDecision = kDecisionReject;
    m_radioAgree->setChecked(false);
    m_radioReject->setChecked(true);
    m_heading->setText(QStringLiteral("请填写拒绝原因："));
    m_heading->show();
    m_lower->setCurrentWidget(m_reasonPage);
    // Shown again here because ShowProcessed hides it; for a rejected record FillRecord calls this
    // method first and ShowProcessed afterwards.
    m_reasonMarker->show();
    m_reason->clear();
    m_reason->setFocus();
}

void CDlgCommonConfirm::OnPurposeToggled(CXrNumericEdit* amount, QPlainTextEdit* remark, bool checked)
{
    // A chosen purpose takes input; one given up returns to "0.00" and no remark.
    amount->setReadOnly(!checked);
    remark->setReadOnly(!checked);
    if (!checked) {
        amount->SetWindowText(QStringLiteral("0.00"));
        remark->clear();
    }
}

// Turns the window into a display of a decision already made. It has to follow OnAgree or
// OnReject, which choose the page and set the heading; the caller then replaces that heading with
// one that does not ask for input.
void CDlgCommonConfirm::ShowProcessed(const QString& result)
{
    m_notice->setText(QStringLiteral("已处理，确认结果如下："));
    m_radioAgree->hide();
    m_radioReject->hide();
    m_result->setText(result);
    m_result->show();
    m_reasonMarker->hide();
    // This blocks sending as well as the click, since OnOK tests the button's state before it does
    // anything.
    m_btnOk->setEnabled(false);
    m_checkTransfer->setEnabled(false);
    m_checkOffset->setEnabled(false);
}

void CDlgCommonConfirm::FillRecord(const Record& record)
{
    // The copy is kept because Submit and OnDownload run later and take the record's id and state
    // or the attachment names from it.
    m_record = record;
    m_bHasRecord = true;
    const Record& r = m_record;
    m_parties.Fill(&r);
    m_amount->SetWindowText(FromGbk(r.amount()).trimmed());
    m_dueDate->setText(FromGbk(r.duedate()));
    m_basisType->setText(FromGbk(r.contracttypename()));
    m_crdCode->setText(FromGbk(r.crdcode()));
    const BasisLayout typed = BasisLayoutFor(BasisTypeOf(r), BasisWording::Confirm);
    // An unknown basis type falls back to the default rows; the type name above is shown from the
    // record either way.
    m_basis.Apply(typed.known ? typed : DefaultBasisLayout(), &r);
    m_summary->setPlainText(FromGbk(r.crdsummary()));
    m_description->setPlainText(FromGbk(r.description()));
    m_attachName->setText(FromGbk(r.attachname()));
    for (QLineEdit* e : { m_dueDate, m_basisType, m_crdCode, m_attachName })
        e->setCursorPosition(0);

    // The common fields are filled by now; the state only decides what the confirmation group
    // shows and whether it takes input.
    switch (ConfirmStateOf(r)) {
    case ConfirmState::Pending:
        OnAgree();
        m_radioAgree->show();
        m_radioReject->show();
        m_result->hide();
        m_btnOk->setEnabled(true);
        break;
    case ConfirmState::Agreed: {
        // Used for its page switch and resets. On the debtor's side it leaves the empty page in
        // front and the heading hidden, so the purposes set below are not visible there.
        OnAgree();
        ShowProcessed(QStringLiteral("核对无误，同意确认"));
        m_heading->setText(QStringLiteral("申报用途："));
        // The boxes show the purposes the record carries, read-only.
        const bool transfer = !r.transferamount().empty();
        const bool offset = !r.offsetamount().empty();
        // A purpose counts as chosen when its amount is not empty, whatever the value: "0.00"
        // ticks the box, while an empty amount leaves it unticked with "0.00" shown and no remark.
        m_checkTransfer->setChecked(transfer);
        m_checkOffset->setChecked(offset);
        m_transferAmount->SetWindowText(transfer ? FromGbk(r.transferamount()).trimmed() : QStringLiteral("0.00"));
        m_transferRemark->setPlainText(transfer ? FromGbk(r.transferremark()) : QString());
        m_offsetAmount->SetWindowText(offset ? FromGbk(r.offsetamount()).trimmed() : QStringLiteral("0.00"));
        m_offsetRemark->setPlainText(offset ? FromGbk(r.offsetremark()) : QString());
        // OnAgree left the offset fields open for input, so both purposes are locked here.
        SetPurposeInputs(false, false);
        break;
    }
    case ConfirmState::Rejected:
        OnReject();
        ShowProcessed(QStringLiteral("信息有误，拒绝确认"));
        m_heading->setText(QStringLiteral("拒绝原因："));
        m_reason->setReadOnly(true);
        // Must come after OnReject, which clears the reason.
        m_reason->setPlainText(FromGbk(r.confirmremark()));
        break;
    }
    m_btnDownload->setEnabled(!m_attachName->text().isEmpty());
}

// Takes a snapshot of the controls without judging it. Amounts stay text as typed, and both
// purposes and the reason are copied whatever the decision is.
ConfirmChoice CDlgCommonConfirm::Choice() const
{
    ConfirmChoice c;
    c.side = m_nSide;
    c.decision = m_nDecision;
    c.transfer = m_checkTransfer->isChecked();
    c.transferAmount = m_transferAmount->GetWindowText();
    c.transferRemark = m_transferRemark->toPlainText();
    c.offset = m_checkOffset->isChecked();
    c.offsetAmount = m_offsetAmount->GetWindowText();
    c.offsetRemark = m_offsetRemark->toPlainText();
    c.reason = m_reason->toPlainText();
    return c;
}

void CDlgCommonConfirm::OnOK()
{
    // Nothing to confirm before a pending record has arrived.
    if (!m_bHasRecord || !m_btnOk->isEnabled())
        return;
    // Only starts the query. The choice is not read here but in Submit, so what counts is the
    // content of the controls at that later moment.
    CheckOffsetServiceOpened(0);
}

// Returns true only when SendPacket reports success. A record that is not pending, a failed check,
// a declined question or a failed serialisation all give false, and the window stays open with its
// input.
bool CDlgCommonConfirm::Submit()
{
    // Tested again because Submit is a separate entry point and does not pass through OnOK.
    if (!m_bHasRecord || ConfirmStateOf(m_record) != ConfirmState::Pending)
        return false;
    const ConfirmChoice choice = Choice();
    // Checked before the question is asked, so the customer is never asked to approve input that
    // would then be refused. The focus afterwards goes to the reason if that is missing, otherwise
    // to the offset box.
    const ConfirmCheck check = CheckConfirmChoice(choice);
    if (check != ConfirmCheck::Ok) {
        ShowMessage(this, ConfirmCheckMessage(check), QStringLiteral("提示"), QMessageBox::Warning);
        if (check == ConfirmCheck::NoReason)
            m_reason->setFocus();
        else
            m_checkOffset->setFocus();
        return false;
    }
    const ConfirmQuestion question = ConfirmQuestionFor(choice);
    if (!AskYesNo(this, question.text, question.caption))
        return false;
    const CclaimdeskApp* app = theAppPtr();
    const std::string custId = app ? app->m_loginResponse.custid() : std::string();
    // The record id goes back in the bytes it arrived in; only texts for display are converted
    // from GBK.
    const auto req = BuildConfirmRequest(choice, custId, m_record.id());
    std::string bytes;
    if (!req.SerializeToString(&bytes))
        return false;
    return SendPacket(bytes, kMyAccountPay_13520, kConnBusiness, true);
}

void CDlgCommonConfirm::OnDownload()
{
    // Follows the same condition as the button, the shown attachment name, and does nothing before
    // a record has been filled in.
    if (!m_bHasRecord || m_attachName->text().isEmpty())
        return;
    RequestAttachmentDownload(
        FromGbk(m_record.id()), FromGbk(m_record.attachsavename()), FromGbk(m_record.attachname()));
}

#include "moc_CDlgCommonConfirm.cpp"
