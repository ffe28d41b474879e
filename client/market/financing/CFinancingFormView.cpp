/*
 * Lists the claims that can be used for financing next to a pane for publishing one, and turns
 * user actions into requests to the server. Queries go out from QueryClaims, and FillList puts a
 * reply into the list and keeps it in m_reply, whose order the row handlers rely on. Selecting a
 * row fills the pane, remembers the claim in m_claim and asks for its trade control. Other replies
 * arrive as application events in event(), which passes them to the pane, to a dialog or to a
 * registered runner. The first show or view query also sends the fee requests, once per view.
 */
#include "market/financing/CFinancingFormView.h"

#include "app/AppHelpers.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "app/Skin.h"
#include "frame/CAppMessageFilter.h"
#include "market/MarketForm.h"
#include "market/MarketSession.h"
#include "market/financing/CAccBindDlg.h"
#include "market/financing/CFinanceFeeDlg.h"
#include "market/financing/PublishPane.h"
#include "market/invest/OrderDetailMessages.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include "Common.pb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>
#include <iterator>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// Headers are UTF-8 text, and fraction is a share of the whole view's width, applied in
// ApplyColumnWidths.
struct ListColumn {
    const char* header;
    double fraction;
    Qt::Alignment align;
};
// The order must match the cells built in FillList, which start at column 1; entry 0 is the hidden
// column. The fractions add up to 0.68, which leaves the rest of the view's width for the pane and
// the margins.
const ListColumn kColumns[] = {
    { "", 0.0, Qt::AlignCenter },
    { "序号", 0.03, Qt::AlignCenter },
    { "债权代码", 0.08, Qt::AlignLeft },
    { "持有数额(元)", 0.08, Qt::AlignRight },
    { "冻结数额(元)", 0.08, Qt::AlignRight },
    { "可用数额(元)", 0.08, Qt::AlignRight },
    { "成本(元)", 0.1, Qt::AlignRight },
    { "盈亏金额(元)", 0.1, Qt::AlignRight },
    { "期限(天)", 0.05, Qt::AlignRight },
    { "债权到期日期", 0.08, Qt::AlignLeft },
};

// One runner shared by every view, created empty on first use. The setter assigns through the
// returned reference, and callers test it before calling.
CFinancingFormView::ClaimDetailRunner& DetailRunner()
{
    static CFinancingFormView::ClaimDetailRunner runner;
    return runner;
}

CFinancingFormView::YieldCalculatorRunner& YieldRunner()
{
    static CFinancingFormView::YieldCalculatorRunner runner;
    return runner;
}

// The leading whole number of a text, as the term reached the pane ("12天" -> 12).
int LeadingInt(const QString& text)
{
    // For "-3x" the scan stops at index 2 and "-3" is parsed. For "abc" or an empty text nothing
    // is taken, the conversion fails and the result is 0.
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    // isDigit also accepts digits of other scripts, so the second test limits the scan to ASCII.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    bool ok = false;
    const qlonglong v = t.left(i).toLongLong(&ok);
    // Parsed as 64 bits and then checked, so 3000000000 yields 0 instead of wrapping to a negative
    // number.
    return ok && v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : 0;
}

const QString kFeeParam = QStringLiteral("QuorvelPayBusinessRule");

} // namespace

CFinancingFormView::CFinancingFormView(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("2880"));
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("1043"));
    m_code->setAccessibleName(QStringLiteral("债权代码"));
    m_code->setMaximumWidth(160);
    m_term = new QComboBox(this);
    m_term->setObjectName(QStringLiteral("1044"));
    m_term->setAccessibleName(QStringLiteral("期限"));
    const char* terms[] = { "不限", "1个月以内", "1-3个月", "3-6个月", "6-9个月", "9-12个月", "12个月以上" };
    // Each item's data equals its index, 0 to 6, and QueryClaims sends that value as the term
    // filter. The bound has to follow the length of terms.
    for (int i = 0; i < 7; ++i)
        m_term->addItem(QString::fromUtf8(terms[i]), i);
    m_term->setCurrentIndex(0);
    m_btnQuery = MarketForm::MakeButton(QStringLiteral("查询"), this);
    m_btnQuery->setObjectName(QStringLiteral("1004"));
    StyleTextButton(m_btnQuery);

    // Present but never shown: the yield calculator, the business rules and their link.
    m_btnCalc = MarketForm::MakeButton(QStringLiteral("收益计算器"), this);
    m_btnCalc->setObjectName(QStringLiteral("1005"));
    m_btnRules = MarketForm::MakeButton(QStringLiteral("业务规则"), this);
    m_btnRules->setObjectName(QStringLiteral("1008"));
    m_link = new QLabel(QStringLiteral("查看业务说明"), this);
    m_link->setObjectName(QStringLiteral("1151"));
    m_link->setAccessibleName(m_link->text());
    m_link->setCursor(Qt::PointingHandCursor);
    MarketForm::SetTextColour(m_link, MarketForm::kLink);
    for (QWidget* w :
        { static_cast<QWidget*>(m_btnCalc), static_cast<QWidget*>(m_btnRules), static_cast<QWidget*>(m_link) })
        w->hide();

    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("1025"));
    m_list->setAccessibleName(QStringLiteral("债权融资"));
    // Columns start with width 0 and get their real widths when the view is resized.
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_list->InsertColumn(c, QString::fromUtf8(kColumns[c].header), kColumns[c].align, 0);
    m_list->setColumnHidden(0, true);
    m_list->SetRowHeight(33);
    m_list->SetTextColor(MarketForm::kText);
    m_list->SetBkColor(Skin::Current());
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_pane = PublishPane::Create(this);
    // Created once as a child of the view and reused; it reads its address again whenever it is
    // shown.
    m_feeDlg = new CFinanceFeeDlg(this);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(6);
    filters->addWidget(MarketForm::MakeLabel(QStringLiteral("债权代码"), this));
    filters->addWidget(m_code);
    filters->addSpacing(10);
    filters->addWidget(MarketForm::MakeLabel(QStringLiteral("期限"), this));
    filters->addWidget(m_term);
    filters->addSpacing(10);
    filters->addWidget(m_btnQuery);
    filters->addStretch(1);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(6, 6, 0, 6);
    left->setSpacing(7);
    left->addLayout(filters);
    left->addWidget(m_list, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(left, 1);
    layout->addWidget(m_pane);

    connect(m_btnQuery, &QPushButton::clicked, this, &CFinancingFormView::QueryClaims);
    connect(m_code, &QLineEdit::returnPressed, this, &CFinancingFormView::QueryClaims);
    connect(m_btnRules, &QPushButton::clicked, this, &CFinancingFormView::OnBusinessRules);
    connect(m_btnCalc, &QPushButton::clicked, this, &CFinancingFormView::OnYieldCalculator);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &CFinancingFormView::OnClaimSelected);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &CFinancingFormView::OnClaimDoubleClick);
}

CFinancingFormView::~CFinancingFormView() = default;

void CFinancingFormView::SetClaimDetailRunner(ClaimDetailRunner runner)
{
    // Replaces the runner for all views; passing an empty one turns the detail display off.
    DetailRunner() = std::move(runner);
}

void CFinancingFormView::SetYieldCalculatorRunner(YieldCalculatorRunner runner)
{
    YieldRunner() = std::move(runner);
}

void CFinancingFormView::OnYieldCalculator()
{
    const int row = m_list->GetSelectedRow();
    if (row < 0) {
        ShowMessage(this, QStringLiteral("请选择一笔债权"), QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    // The row's own claim (rows follow the kept reply), whatever its id.
    if (row >= m_reply.rsplist_size() || !YieldRunner())
        return;
    // A copy, so that a new reply replacing m_reply while the runner works cannot change the claim
    // it was given.
    const Claim claim = m_reply.rsplist(row);
    YieldRunner()(this, claim);
}

void CFinancingFormView::InitialUpdate()
{
    if (m_initialDone)
        return;
    // Set before sending, since both showEvent and OnViewQuery lead here and the requests should
    // go out once.
    m_initialDone = true;
    RequestFeeDescription();
    RequestFeeInfo();
}

void CFinancingFormView::showEvent(QShowEvent* e)
{
    CViewBase::showEvent(e);
    InitialUpdate();
}

void CFinancingFormView::OnViewQuery(int)
{
    // A query can reach the view before it is first shown, so the start is ensured here too.
    InitialUpdate();
    QueryClaims();
}

void CFinancingFormView::RequestFeeDescription()
{
    pb::DictionMsg::Request request;
    request.set_paramcode(kFeeParam.toStdString());
    SendPacket(request.SerializeAsString(), kDiction_13734, kConnBusiness, false);
}

void CFinancingFormView::RequestFeeInfo()
{
    const auto custId = SessionCustIdAs<std::uint64_t>();
    // Without a customer id in the session there is nobody to ask for, and no request is sent.
    if (!custId)
        return;
    pb::SaleCrdFeeInfoMsg::Request request;
    request.set_custid(*custId);
    const std::string& corp = MarketSession().iscorp();
    // iscorp "0" is sent as paytype "2" and "1" as "1"; other values, including an empty one, give
    // an empty paytype.
    request.set_paytype(corp == "0" ? "2" : corp == "1" ? "1" : "");
    SendPacket(request.SerializeAsString(), kSaleCrdFeeInfo_13759, kConnBusiness, false);
}

void CFinancingFormView::QueryClaims()
{
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return;
    pb::CanSaleCrdMsg::Request request;
    // Asks for a single page of up to 10000 rows, as this view has no paging.
    request.set_showcount(10000);
    request.set_currentpage(1);
    // Sent as 64 bits, like every other request.
    request.set_custid(*custId);
    // Index 0 and an empty selection (-1) both send 0, meaning no term limit; choosing 3-6个月, the
    // item at index 3, sends 3.
    request.set_restday(m_term->currentIndex() < 1 ? 0 : static_cast<std::uint32_t>(GetComboSelectedData(m_term)));
    const QString code = m_code->text();
    // An empty code leaves the field unset, so the query is not narrowed by code. The text is
    // converted because strings in these messages are GBK.
    if (!code.isEmpty())
        request.set_crdcode(ToGbk(code));
    SendPacket(request.SerializeAsString(), kCanSaleCrd_13751, kConnBusiness, true);
}

void CFinancingFormView::Refresh()
{
    QueryClaims();
    // A default claim resets the pane at once, while the list keeps its old rows until FillList
    // receives the new reply.
    m_pane->ShowClaim(PublishClaim());
}

void CFinancingFormView::FillList(const Reply& reply)
{
    // Kept because the row handlers look claims up by position: list row 2 must be rsplist(2).
    // Sorting or removing rows in the list alone would break that.
    m_reply = reply;
    // Clearing the list drops the selection; with signals on, OnClaimSelected could run while the
    // rows are being rebuilt.
    m_list->blockSignals(true);
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    int row = 0;
    for (const auto& c : reply.rsplist()) {
        m_list->InsertItem(row, QString());
        // Holds just the low 32 bits of the id as a signed number: 4294967298 becomes 2 and
        // 4294967295 becomes -1. The handlers therefore take the claim from m_reply and not from
        // this value.
        m_list->SetItemData(row, static_cast<qint32>(static_cast<std::uint32_t>(c.id() & 0xffffffffu)));
        const QStringList cells = { QString::number(row + 1), FromGbk(c.crdcode()),
            InsertThousandsSeparators(FromGbk(c.holdnumber())), InsertThousandsSeparators(FromGbk(c.freezenumber())),
            InsertThousandsSeparators(FromGbk(c.availablenumber())), FormatAmount(FromGbk(c.costprice())),
            FormatAmount(FromGbk(c.profit())), FromGbk(c.restday()), FromGbk(c.duedate()) };
        // The nine cells go to columns 1 to 9, after the hidden column 0.
        for (int col = 0; col < cells.size(); ++col)
            m_list->SetItemText(row, col + 1, cells[col]);
        ++row;
    }
    m_list->setUpdatesEnabled(true);
    m_list->blockSignals(false);
}

void CFinancingFormView::OnClaimSelected()
{
    const int row = m_list->GetSelectedRow();
    // Losing the selection changes nothing, so the pane goes on showing the last claim.
    if (row < 0 || row >= m_reply.rsplist_size())
        return;
    const auto& c = m_reply.rsplist(row);
    PublishClaim claim;
    claim.holdNumber = FromGbk(c.holdnumber());
    claim.transferorAccountId = FromGbk(c.transferoraccountid());
    claim.crdCode = FromGbk(c.crdcode());
    claim.dueDate = FromGbk(c.duedate());
    claim.crdRegDate = FromGbk(c.crdregdate());
    claim.availableNumber = FromGbk(c.availablenumber());
    claim.crdId = static_cast<std::int64_t>(c.crdid());
    claim.restDay = LeadingInt(FromGbk(c.restday()));
    claim.rate = FromGbk(c.rate());
    m_pane->ShowClaim(claim);

    // Starts from a fresh record, so that no field of the previously selected claim survives. The
    // detail runner receives this record later.
    m_claim = ClaimRecord();
    m_claim.crdId = static_cast<std::int64_t>(c.crdid());
    m_claim.crdCode = claim.crdCode;
    m_claim.dueDate = claim.dueDate;

    pb::CrdTradeControlMsg::Request request;
    request.set_crdid(c.crdid());
    // The code goes back in the bytes it came in, with no conversion to QString and back.
    request.set_crdcode(c.crdcode());
    SendPacket(request.SerializeAsString(), kCrdTradeControl_13763, kConnBusiness, true);
}

// Works on the selected row, not on the clicked cell. The first press of a double click has
// already selected the row, so OnClaimSelected has set m_claim before the details are requested
// here.
void CFinancingFormView::OnClaimDoubleClick()
{
    const int row = m_list->GetSelectedRow();
    if (row < 0 || row >= m_reply.rsplist_size())
        return;
    const auto& c = m_reply.rsplist(row);
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return;
    pb::CanSaleCrdDetailMsg::Request request;
    request.set_crdid(c.crdid());
    request.set_crdcode(c.crdcode());
    request.set_custid(*custId);
    // Sends the whole held amount, not the available part.
    request.set_crdnumber(c.holdnumber());
    SendPacket(request.SerializeAsString(), kCanSaleCrdDetail_13752, kConnBusiness, true);
}

void CFinancingFormView::OnBusinessRules()
{
    // Blocks until the dialog is closed; the dialog's show event starts the loading.
    m_feeDlg->exec();
}

// Returns the caption and then the button text. Other codes give an empty list, from which
// value(0) and value(1) yield empty strings, so the prompt keeps its own texts.
QStringList CFinancingFormView::PayeePromptTexts(int rescode)
{
    if (rescode == 13)
        return { QStringLiteral("收款账户不支持"), QStringLiteral("重新绑定") };
    if (rescode == 12)
        return { QStringLiteral("收款账户未绑定"), QStringLiteral("立即绑定") };
    return {};
}

void CFinancingFormView::OnPayeeAccountState(const PublishReply& reply)
{
    const QString message = FromGbk(reply.responsemsg().resmsg());
    const QStringList texts = PayeePromptTexts(reply.responsemsg().rescode());
    // The prompt may run later, when the view could already be gone, so the lambda holds a guarded
    // pointer. It also captures copies of the texts, because the reply may not live that long.
    QPointer<CFinancingFormView> self(this);
    // Queued behind any other modal window of the message filter; the dispatcher goes on
    // handling replies meanwhile.
    CAppMessageFilter::Instance().RunModal([self, message, texts] {
        if (!self)
            return;
        CAccBindDlg prompt(self);
        prompt.SetPromptTexts(message, texts.value(0), texts.value(1));
        prompt.exec();
    });
}

// Application events end here and return true even when no case matches; other events go to the
// base class.
bool CFinancingFormView::event(QEvent* e)
{
    if (!AppEvent::Is(e))
        return CViewBase::event(e);
    auto& app = static_cast<AppEvent&>(*e);
    switch (static_cast<int>(app.type())) {
    case WM_APP_PAYEE_ACCOUNT_STATE:
        // A payload of another type gives null, and the message is then dropped.
        if (const auto* r = app.replyAs<PublishReply>())
            OnPayeeAccountState(*r);
        break;
    case WM_APP_REPLY_TEXT:
        ShowHtmlDocument(
            QString::fromStdString(app.text()), app.wParam() == 1 ? QStringLiteral("债权详情") : QString());
        break;
    case WM_APP_REPLY_DETAIL:
        // An order-details dialog of the orders pane below waits for these first.
        if (RunOrderDetailMessage(app))
            break;
        // Reached when no order dialog took the message, so the details belong to the claim last
        // selected in this view.
        if (const auto* r = app.replyAs<Detail>(); r && DetailRunner())
            DetailRunner()(this, *r, m_claim, 1);
        break;
    case WM_APP_REPLY_RECORD:
    case WM_APP_REPLY_RECORDS:
        // The result is ignored, because these records have no other receiver in this view.
        RunOrderDetailMessage(app);
        break;
    case WM_APP_REPLY_TEXT2:
        // Lets the pane carry on with a publish that was waiting for this reply.
        m_pane->ContinuePublish();
        break;
    default:
        break;
    }
    return true;
}

void CFinancingFormView::resizeEvent(QResizeEvent* e)
{
    CViewBase::resizeEvent(e);
    ApplyColumnWidths();
}

void CFinancingFormView::ApplyColumnWidths()
{
    // Uses the width of the view, not of the list, and cuts off the fraction: at 1010 pixels the
    // number column gets 30 (30.3) and the term column 50 (50.5). Column 0 is skipped because it
    // is hidden.
    for (int c = 1; c < int(std::size(kColumns)); ++c)
        m_list->SetColumnWidth(c, static_cast<int>(width() * kColumns[c].fraction));
}

#include "moc_CFinancingFormView.cpp"
