/*
 * Runs one confirmation as a chain of requests and replies: a method sends a packet and returns,
 * and the next step starts when its reply is handed in. What must survive between those calls is
 * kept in members: the offset, a copy of the detail reply, the chosen answer and the password
 * dialog. A detail reply with records replaces the offset given to the constructor, so later
 * requests and the submitted answer are built from the server's record. The widgets are built
 * before the first switch to "agree", which works on them.
 */
#include "ledger/offsets/CCrdOffSetConfirmDlg.h"

#include "app/AppHelpers.h"
#include "app/Decimal.h"
#include "app/MessageBox.h"
#include "app/Skin.h"
#include "ledger/LedgerSession.h"
#include "ledger/confirm/DetailFields.h"
#include "ledger/offsets/OffsetRules.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/CTradePwdDlg.h"
#include "security/SignWithCertificate.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyGroupBox.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

// Shared by the windows of this class, not held per window. While it is empty, ApplyState takes
// the system date.
std::function<QDate()> g_clock;

const QString kTitle = QStringLiteral("提示");
const QString kHintText = QStringLiteral("请您在核对债权债务信息无误后，再进行确认！");

// A left-aligned static text of the window.
QLabel* MakeNote(QWidget* parent, const QString& text, int id)
{
    QLabel* label = MakeDetailLabel(parent, text, id);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Detail columns after the hidden column 0: title, width in pixels, alignment.
const struct {
    const char* title;
    int width;
    Qt::Alignment align;
} kDetailColumns[] = {
    { "序号", 60, Qt::AlignLeft },
    { "债权人", 160, Qt::AlignLeft },
    { "债务人", 160, Qt::AlignLeft },
    { "抵销数额(元)", 130, Qt::AlignRight },
    { "应计利息(元)", 130, Qt::AlignRight },
    { "债权依据", 160, Qt::AlignLeft },
    { "到期日期", 100, Qt::AlignLeft },
    { "债权代码", 150, Qt::AlignLeft },
};

} // namespace

void CCrdOffSetConfirmDlg::SetClock(std::function<QDate()> clock)
{
    g_clock = std::move(clock);
}

CCrdOffSetConfirmDlg::CCrdOffSetConfirmDlg(const Offset& offset, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_offset(offset)
{
    setObjectName(QStringLiteral("CCrdOffSetConfirmDlg"));
    setWindowTitle(QStringLiteral("闭环抵销确认"));
    ApplyDetailStyle(this);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(14, 12, 14, 12);
    main->setSpacing(8);
    // The builders append to the window's layout, which must exist by now; the order of the calls
    // is the order of the sections from top to bottom.
    BuildHeader();
    BuildList();
    BuildAnswer();
    BuildNotes();
    // Created once as a child of the window and reused for each password attempt, so SignAndSubmit
    // has to reset its fields before running it.
    m_pwdDlg = new CTradePwdDlg(this);
    // Comes last because it shows, hides and enables controls that BuildAnswer has made.
    OnAgree();
}

CCrdOffSetConfirmDlg::~CCrdOffSetConfirmDlg() = default;

void CCrdOffSetConfirmDlg::BuildHeader()
{
    auto* box = MakeDetailGroup(this, QStringLiteral("基础信息"), QStringLiteral("group1029"));
    auto* g = MakeGroupGrid(box);
    m_offsetNo = AddDetailRow(g, 0, 0, QStringLiteral("抵销编号"), 1009);
    m_contractNo = AddDetailRow(g, 0, 1, QStringLiteral("抵销合同号"), 1027);
    g->addWidget(MakeDetailLabel(box, QStringLiteral("抵销数额"), 1332), 1, 0);
    m_amount = MakeDetailEdit(box, QStringLiteral("抵销数额"), 1332, true);
    g->addLayout(WithUnit(m_amount, QStringLiteral("元 (本息合计)")), 1, 1);
    m_deadline = AddDetailRow(g, 1, 1, QStringLiteral("确认截止时间"), 1333);
    m_state = AddDetailRow(g, 2, 0, QStringLiteral("业务状态"), 1336);
    m_linkContract = new CHyperLink2(QStringLiteral("点击查看抵销合同"), QString(), box);
    m_linkContract->setObjectName(QStringLiteral("link1363"));
    m_linkContract->setAccessibleName(m_linkContract->text());
    m_linkContract->SetColours(kLinkColor, kLinkColor, palette().color(QPalette::Highlight));
    connect(m_linkContract, &CHyperLink2::clicked, this, &CCrdOffSetConfirmDlg::OnContractLink);
    g->addWidget(m_linkContract, 2, 3, Qt::AlignLeft | Qt::AlignVCenter);
    g->addWidget(MakeDetailLabel(box, QStringLiteral("摘要"), 1012), 3, 0, Qt::AlignRight | Qt::AlignTop);
    m_summary = MakeDetailText(box, QStringLiteral("摘要"), 1012, 2);
    g->addWidget(m_summary, 3, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    static_cast<QBoxLayout*>(layout())->addWidget(box);
}

void CCrdOffSetConfirmDlg::BuildList()
{
    auto* box = MakeDetailGroup(this, QStringLiteral("抵销的债权债务"), QStringLiteral("group1030"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(10, 22, 10, 8);
    m_list = new CMyListCtrl(box);
    m_list->setObjectName(QStringLiteral("list1023"));
    m_list->setAccessibleName(QStringLiteral("抵销的债权债务"));
    // Column 0 carries no text. Its item holds the record id that a double click reads back, so
    // the visible columns start at 1.
    m_list->InsertColumn(0, QString(), Qt::AlignCenter, 0);
    int width = 0;
    for (const auto& c : kDetailColumns) {
        m_list->InsertColumn(m_list->GetColumnCount(), QString::fromUtf8(c.title), c.align, c.width);
        width += c.width;
    }
    m_list->setColumnHidden(0, true);
    m_list->SetRowHeight(33);
    m_list->SetTextColor(kStaticTextColor);
    m_list->SetBkColor(Skin::Current());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The widths add up to 1050, so the list asks for at least 1074 pixels: the columns plus 24 to
    // spare.
    m_list->setMinimumSize(width + 24, 150);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OnDetailDoubleClicked(row); });
    v->addWidget(m_list);
    // The stretch of 1 gives spare height to the list when the window grows; the other sections
    // are added without one.
    static_cast<QBoxLayout*>(layout())->addWidget(box, 1);
}

void CCrdOffSetConfirmDlg::BuildAnswer()
{
    auto* box = MakeDetailGroup(this, QStringLiteral("确认信息"), QStringLiteral("group1031"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(12, 22, 12, 10);
    v->setSpacing(6);

    m_hint = MakeNote(box, kHintText, 1038);
    SetRedStaticStyle(m_hint);
    v->addWidget(m_hint);

    auto* radios = new QHBoxLayout();
    m_radioAgree = new QRadioButton(QStringLiteral("核对无误，同意抵销"), box);
    m_radioAgree->setObjectName(QStringLiteral("radio1024"));
    m_radioDisagree = new QRadioButton(QStringLiteral("不同意抵销"), box);
    m_radioDisagree->setObjectName(QStringLiteral("radio1025"));
    for (QRadioButton* r : { m_radioAgree, m_radioDisagree }) {
        r->setAccessibleName(r->text());
        radios->addWidget(r);
        radios->addSpacing(30);
    }
    // Connected to clicked, which setChecked does not emit, so OnAgree and OnDisagree can set the
    // buttons themselves without calling each other in a loop.
    connect(m_radioAgree, &QRadioButton::clicked, this, &CCrdOffSetConfirmDlg::OnAgree);
    connect(m_radioDisagree, &QRadioButton::clicked, this, &CCrdOffSetConfirmDlg::OnDisagree);
    radios->addStretch();
    v->addLayout(radios);

    m_checkRead = new QCheckBox(QStringLiteral("我已阅读并同意抵销合同"), box);
    m_checkRead->setObjectName(QStringLiteral("check1034"));
    m_checkRead->setAccessibleName(m_checkRead->text());
    v->addWidget(m_checkRead);

    auto* reasonRow = new QHBoxLayout();
    m_reasonLabel = MakeNote(box, QStringLiteral("请填写不同意的原因"), 1040);
    m_reasonMark = MakeNote(box, QStringLiteral("*"), 1078);
    SetRedStaticStyle(m_reasonMark);
    m_reason = MakeDetailText(box, QStringLiteral("请填写不同意的原因"), 1001, 2);
    // The reason is the one text the customer types here, so it must accept input. Tab moves on to
    // the next control instead of entering a tab character.
    m_reason->setReadOnly(false);
    m_reason->setTabChangesFocus(true);
    LimitPlainText(m_reason, kReasonLimit);
    reasonRow->addWidget(m_reasonMark, 0, Qt::AlignTop);
    reasonRow->addWidget(m_reasonLabel, 0, Qt::AlignTop);
    reasonRow->addWidget(m_reason, 1);
    v->addLayout(reasonRow);

    m_result = MakeNote(box, QStringLiteral(""), 1056);
    QFont bold = m_result->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    m_result->setFont(bold);
    SetRedStaticStyle(m_result);
    // Stays hidden until ApplyState finds an answered offset that has a closing text.
    m_result->hide();
    v->addWidget(m_result);

    m_btnOk = MakeDialogButton(box, QStringLiteral("确定"), 1028);
    m_btnOk->setAutoDefault(false);
    connect(m_btnOk, &QPushButton::clicked, this, &CCrdOffSetConfirmDlg::OnConfirm);
    v->addLayout(CentredRow({ m_btnOk }));
    static_cast<QBoxLayout*>(layout())->addWidget(box);
}

void CCrdOffSetConfirmDlg::BuildNotes()
{
    auto* notes = new QVBoxLayout();
    notes->setSpacing(2);
    notes->addWidget(MakeNote(this, QStringLiteral("温馨提示："), 1035));
    notes->addWidget(MakeNote(this, QStringLiteral("1.本次闭环抵销当闭环中的全部客户均同意抵销时即刻生效。"), 0));
    notes->addWidget(
        MakeNote(this, QStringLiteral("2.当闭环中任一客户不同意抵销或超时未确认时本次闭环抵销不发生效力。"), 0));
    static_cast<QBoxLayout*>(layout())->addLayout(notes);
}

// Maps a control id to its header field; an id outside these five gives null, so callers must
// check the result.
QLineEdit* CCrdOffSetConfirmDlg::Field(int id) const
{
    switch (id) {
    case 1009:
        return m_offsetNo;
    case 1027:
        return m_contractNo;
    case 1332:
        return m_amount;
    case 1333:
        return m_deadline;
    case 1336:
        return m_state;
    default:
        return nullptr;
    }
}

void CCrdOffSetConfirmDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can get several show events, for example when it is hidden and shown again. The
    // flag keeps the details from being requested again and the answer controls from being reset
    // by a second reply.
    if (!m_bRequested) {
        m_bRequested = true;
        RequestDetail();
    }
}

void CCrdOffSetConfirmDlg::RequestDetail()
{
    qvpb::MyOffSetConfirmDetailMsg_Request req;
    req.set_offsetregid(m_offset.offsetregid());
    req.set_id(m_offset.id());
    SendPacket(req.SerializeAsString(), kMyOffSetConfirmDetail_13516, kConnBusiness, true);
}

// Puts the window into its "agree" form: the reading box is shown and the reason row hidden. It
// serves the click, the constructor and ApplyState, so it sets both buttons itself. Text already
// typed as a reason is kept, and so is the tick in the reading box.
void CCrdOffSetConfirmDlg::OnAgree()
{
    m_radioAgree->setChecked(true);
    m_radioDisagree->setChecked(false);
    m_checkRead->show();
    m_reasonLabel->hide();
    m_reasonMark->hide();
    m_reason->hide();
    m_btnOk->setEnabled(true);
}

// The mirror of OnAgree. It also moves the focus to the reason, which OnConfirm requires for a
// refusal.
void CCrdOffSetConfirmDlg::OnDisagree()
{
    m_radioDisagree->setChecked(true);
    m_radioAgree->setChecked(false);
    m_checkRead->hide();
    m_reasonLabel->show();
    m_reasonMark->show();
    m_reason->show();
    m_reason->setFocus();
    m_btnOk->setEnabled(true);
}

void CCrdOffSetConfirmDlg::HideAnswerControls()
{
    // Clears the whole answer section at once. ApplyState calls this first and then brings back
    // the labels and the reason that an answered offset still needs, so the order of the two
    // matters.
    for (QWidget* w : std::initializer_list<QWidget*> {
             m_hint, m_radioAgree, m_radioDisagree, m_checkRead, m_reasonLabel, m_reasonMark, m_reason, m_btnOk })
        w->hide();
    m_btnOk->setEnabled(false);
}

void CCrdOffSetConfirmDlg::FillDetail(const DetailReply& reply)
{
    // An empty reply leaves the offset, the header and the list as they were.
    if (reply.offsetconfirmdetail_size() == 0)
        return;
    // Copied, because OnDetailDoubleClicked searches these records long after the reply has been
    // handled.
    m_detail = reply;
    m_offset = reply.offsetconfirmlist();
    m_offsetNo->setText(FromGbk(m_offset.offsetno()));
    m_contractNo->setText(FromGbk(m_offset.contractno()));
    m_amount->setText(FormatDecimal(FromGbk(m_offset.offsetamount()), 2));
    m_deadline->setText(FromGbk(m_offset.signexpiretime()));
    m_summary->setPlainText(FromGbk(m_offset.summary()));
    m_state->setText(FromGbk(m_offset.contractstatename()));
    // A closed loop always has two claims at least: fewer is not shown as one.
    if (reply.offsetconfirmdetail_size() < 2)
        return;

    // Repainting is held back while the rows are replaced; it must be switched on again below or
    // the list would stay frozen.
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    for (const auto& d : reply.offsetconfirmdetail()) {
        const int row = m_list->InsertItem(m_list->GetItemCount(), QString());
        const QStringList cells { QString::number(row + 1), FromGbk(d.creditorname()), FromGbk(d.debtorname()),
            FormatDecimal(FromGbk(d.offsetamount()), 2), AccruedInterestText(m_offset.offsetamount(), d.offsetamount()),
            FromGbk(d.crdsummary()), FromGbk(d.duedate()), FromGbk(d.crdcode()) };
        // Cell 0, the serial number, goes to column 1 and so on, one to the right of its index,
        // because of the hidden column.
        for (int i = 0; i < cells.size(); ++i)
            m_list->SetItemText(row, i + 1, cells.at(i));
        // The id is stored with the row, so the record is found by identity and not by its
        // position in the list.
        if (QTableWidgetItem* it = m_list->item(row, 0))
            it->setData(Qt::UserRole + 1, FromGbk(d.id()));
    }
    m_list->setUpdatesEnabled(true);
    ApplyState();
}

void CCrdOffSetConfirmDlg::ApplyState()
{
    const QDate today = g_clock ? g_clock() : QDate::currentDate();
    const OffsetAnswerState s
        = OffsetAnswerStateOf(m_offset, today.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    // An offset still open for an answer starts again on "agree", whatever was selected before the
    // details arrived.
    if (s.kind == OffsetAnswerState::Kind::Answerable) {
        OnAgree();
        return;
    }
    // Kinds other than the two handled here leave the controls as they stand.
    if (s.kind != OffsetAnswerState::Kind::Answered)
        return;
    HideAnswerControls();
    if (s.hint || s.heading) {
        // When both flags are set the heading wins, as the two share one label.
        m_hint->setText(s.heading ? kOffsetResultHeading : kHintText);
        m_hint->show();
    }
    if (s.result) {
        // The line breaks of the closing text show as breaks; a carriage return adds none.
        m_result->setText(QString(s.resultText).remove(QLatin1Char('\r')));
        m_result->show();
    }
    if (s.reason) {
        m_reasonLabel->setText(QStringLiteral("不同意的原因:"));
        m_reasonLabel->show();
        m_reason->setPlainText(FromGbk(m_offset.refusereason()));
        // The stored reason can be read but no longer changed.
        m_reason->setEnabled(false);
        m_reason->show();
    }
}

void CCrdOffSetConfirmDlg::OnConfirm()
{
    if (m_radioDisagree->isChecked()) {
        // Kept for OnSignResult, which picks its closing text by this value when the server's
        // result comes.
        m_strChoice = QStringLiteral("不同意");
        // Trimmed first, so a reason made of spaces or line breaks counts as missing.
        if (m_reason->toPlainText().trimmed().isEmpty()) {
            ShowMessage(this, QStringLiteral("请填写不同意的原因"), kTitle, QMessageBox::Warning);
            m_reason->setFocus();
            return;
        }
    } else {
        m_strChoice = QStringLiteral("同意");
        if (!m_checkRead->isChecked()) {
            ShowMessage(this, QStringLiteral("请勾选我已阅读并同意抵销合同"), kTitle, QMessageBox::Warning);
            return;
        }
    }
    // No answer has been sent at this point. The contract comes back first, and SignAndSubmit
    // carries on from there, for a refusal as well.
    RequestContract(2);
}

void CCrdOffSetConfirmDlg::OnContractLink()
{
    RequestContract(1);
}

// Both uses send the same code, and operType tells them apart: 1 to read the contract, 2 to
// answer. The registration id of the offset is sent as the order id.
void CCrdOffSetConfirmDlg::RequestContract(int operType)
{
    qvpb::CreditContractMsg_Request req;
    req.mutable_reqbean()->set_orderid(m_offset.offsetregid());
    req.set_opertype(operType);
    SendPacket(req.SerializeAsString(), kCreditContract_13534, kConnBusiness, true);
}

void CCrdOffSetConfirmDlg::SignAndSubmit(const ContractReply& reply)
{
    // The contract's bytes as the server sent them: the signature covers exactly these.
    const std::string text = reply.myhtml();
    const auto& session = LedgerSession();
    OffsetAnswer answer;
    // From here a refusal takes the short way, with one question and no password or signature; an
    // agreement goes through the password dialog.
    answer.agree = m_radioAgree->isChecked();

    if (!answer.agree) {
        answer.reason = ToGbk(m_reason->toPlainText().trimmed());
        const int button = ShowMessage(this, QStringLiteral("您确定不参与此次应收应付账款闭环抵销吗？"),
            QStringLiteral("拒绝确认"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        // Anything but Yes sends nothing and leaves the window open, with the reason still in its
        // field.
        if (button != QMessageBox::Yes)
            return;
        SendAnswer(BuildOffsetAnswerRequest(m_offset, session.custid(), session.custno(), session.custname(), answer));
        return;
    }

    CTradePwdDlg& pwd = *m_pwdDlg;
    pwd.m_strCaption = QStringLiteral("债权债务抵销合同确认");
    pwd.m_strPasswordLabel = QStringLiteral("转让密码");
    pwd.m_strMessage = QString();
    pwd.SetOffsetInfo(QString(), QString(), FromGbk(m_offset.offsetno()), FromGbk(m_offset.offsetamount()),
        FromGbk(m_offset.contractno()), QString());
    pwd.m_nLayout = 10;
    // Cleared before each run, so an acceptance from an earlier attempt cannot count for this one.
    // It is read again once DoModal has returned.
    pwd.m_bChecked = 0;
    pwd.DoModal();
    m_bPasswordChecked = pwd.m_bChecked != 0;
    // Both are required: a password was entered and the dialog holds it as accepted. Otherwise the
    // run ends here without an answer being sent.
    if (pwd.m_strPassword.trimmed().isEmpty() || !m_bPasswordChecked)
        return;

    // The session's limit and the offset's amount decide this. When no signature is needed, the
    // certificate, text and signature fields of the answer are left unset.
    if (OffsetNeedsSignature(session.offsetservneedcaamount(), m_offset.offsetamount())) {
        SignPrompts prompts;
        prompts.certMessage = QStringLiteral("请将您的CFCA证书(USBKey)插入到电脑上");
        prompts.checkComponents = true;
        prompts.owner = this;
        const std::optional<SignedText> signedText = SignWithCertificate(text, prompts);
        // Without a signature nothing is sent. The customer can press 确定 again, which starts over
        // with a new contract request.
        if (!signedText)
            return;
        answer.certificate = signedText->certificate;
        answer.signedText = signedText->text;
        answer.signature = signedText->signature;
    }
    SendAnswer(BuildOffsetAnswerRequest(m_offset, session.custid(), session.custno(), session.custname(), answer));
}

void CCrdOffSetConfirmDlg::SendAnswer(const qvpb::OffSetSignConfirmSignMsg_Request& req)
{
    SendPacket(req.SerializeAsString(), kOffSetSignConfirmSign_13517, kConnBusiness, true);
}

void CCrdOffSetConfirmDlg::OnSignResult(const SignReply& reply)
{
    const auto& res = reply.responsemsg();
    // Any code but 0 is a refusal: the server's text is shown and the window stays open for
    // another try.
    if (res.rescode() != 0) {
        ShowMessage(this, FromGbk(res.resmsg()), kTitle, QMessageBox::Warning);
        return;
    }
    const QString text = m_strChoice == QStringLiteral("同意")
        ? QStringLiteral(
            "您已完成确认，请等待其他客户完成确认操作，全部确认完成后，系统将短信通知确认本次闭环抵销结果。")
        : QStringLiteral("操作成功，本次应收应付账款闭环抵销业务自动终止，不发生效力。");
    ShowMessage(this, text, kTitle, QMessageBox::Information);
    // The window closes through reject() after a success too, so the dialog result does not tell
    // whether an answer was given.
    reject();
}

void CCrdOffSetConfirmDlg::OnDetailDoubleClicked(int row)
{
    const QTableWidgetItem* it = m_list->item(row, 0);
    // A row without an item in the hidden column has no id to look up.
    if (!it)
        return;
    const QString id = it->data(Qt::UserRole + 1).toString();
    const qvpb::OffSetConfirmDetailBean* record = nullptr;
    for (const auto& d : m_detail.offsetconfirmdetail()) {
        // Both sides went through the same conversion from GBK, so the texts can be compared
        // directly. The pointer leads into m_detail and is used within this call.
        if (FromGbk(d.id()) == id) {
            record = &d;
            break;
        }
    }
    if (!record)
        return;
    qvpb::MyRecvAndPayMsg_Request req;
    std::uint32_t code = kMyRecvAndPay_13540;
    // The flag arrives as text and is judged by its number. With 0 the record id is itself the key
    // of the request; otherwise the key is the offset's registration id, and the record id goes
    // along as the from flag.
    if (Decimal::Leading(record->sourceflag()).ToInt64() == 0) {
        req.set_id(record->crdrecordid());
    } else {
        code = kMyRecvAndPay_13541;
        req.set_id(record->offsetregid());
        req.set_fromflag(record->crdrecordid());
    }
    SendPacket(req.SerializeAsString(), code, kConnBusiness, true);
}

#include "moc_CCrdOffSetConfirmDlg.cpp"
