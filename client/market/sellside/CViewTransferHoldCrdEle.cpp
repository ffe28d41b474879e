/*
 * Shows the holdings that can be transferred, one page at a time, and starts a transfer or the
 * value calculator from a selected row. QueryPage sends the request; FillList takes the reply,
 * keeps it, rebuilds the rows and selects the first. Each row carries a trimmed id with which
 * KeptHolding finds the full record in the kept reply, so rows and reply have to be replaced
 * together. The record behind the selection is copied into m_selected, which OnTransfer hands to
 * the transfer dialog. The outcome comes back through OnAppMessage and ends in a message or the
 * success dialog.
 */
#include "market/sellside/CViewTransferHoldCrdEle.h"

#include "app/AppHelpers.h"
#include "market/IncomingTransferRules.h"
#include "market/MarketForm.h"
#include "market/MarketSession.h"
#include "market/calculators/CDlgCalc.h"
#include "market/sellside/CDlgTransferSuccess.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

const QString kJumpInvalid = QStringLiteral("跳转页数输入有误，请重新输入！");
const QString kJumpTooLarge = QStringLiteral("转到的页面已经超出最大页数！");

// The five widths of 0.2 add up to 1.0. FillList passes its cells by position, so a column added
// or moved here needs the same change there.
QList<CPagedListView::Column> ViewTransferHoldCrdEleColumns()
{
    return {
        { QStringLiteral("债权代码"), 0.2 },
        { QStringLiteral("持有数额(元)"), 0.2, Qt::AlignRight },
        { QStringLiteral("冻结数额(元)"), 0.2, Qt::AlignRight },
        { QStringLiteral("可用数额(元)"), 0.2, Qt::AlignRight },
        { QStringLiteral("债权到期日期"), 0.2 },
    };
}

// The 20 rows match the starting value of m_nPageSize; after the list has been resized, QueryPage
// gives the pager the number derived from the height instead.
CPagedListView::Options ViewTransferHoldCrdEleViewOptions()
{
    CPagedListView::Options o;
    o.pageSize = 20;
    o.clampPage = false;
    o.jumpVisible = true;
    o.noSelectionText = QString();
    return o;
}

QPushButton* MakeLinkButton(const QString& text, QWidget* parent)
{
    auto* b = MarketForm::MakeButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    MarketForm::SetTextColour(b, MarketForm::kText);
    return b;
}

// The jump's number as the view reads it: the leading whole number with its sign ("12a"
// is 12); no digits read as 0.
long long LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    // Marks where the digits begin, behind a sign, so that a lone "-" counts as no number and
    // gives 0. The loop stops after 18 digits: the largest such value, 10^18 - 1, still fits a
    // long long, so the conversion can't overflow.
    const int digits = i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9' && i - digits < 18)
        ++i;
    return i > digits ? t.left(i).toLongLong() : 0;
}

} // namespace

CViewTransferHoldCrdEle::CViewTransferHoldCrdEle(QWidget* parent)
    : CPagedListView(parent, ViewTransferHoldCrdEleColumns(), ViewTransferHoldCrdEleViewOptions())
{
    setObjectName(QStringLiteral("CViewTransferHoldCrdEle"));
    QWidget* top = TopArea();
    m_title = MarketForm::MakeLabel(QStringLiteral("可转让的债权列表"), top);
    QFont bold = m_title->font();
    bold.setWeight(QFont::Bold);
    m_title->setFont(bold);
    m_btnRefresh = MakeLinkButton(QStringLiteral("刷新"), top);
    m_btnRefresh->setObjectName(QStringLiteral("btn1047"));
    m_btnTransfer = MakeLinkButton(QStringLiteral("转让"), top);
    m_btnTransfer->setObjectName(QStringLiteral("btn1598"));
    m_btnTransfer->setEnabled(false);
    auto* tipTitle = MarketForm::MakeLabel(QStringLiteral("温馨提示："), top);
    MarketForm::SetTextColour(tipTitle, MarketForm::kRed);
    auto* tip = MarketForm::MakeLabel(
        QStringLiteral("数据中的参考年化收益率及转让参考价仅供参考，具体以实际业务办理的结果为准。"), top);
    m_btnCalc = MakeLinkButton(QStringLiteral("价值计算器"), top);
    m_btnCalc->setObjectName(QStringLiteral("btn1423"));

    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(2, 6, 2, 0);
    row->setSpacing(6);
    row->addWidget(m_title);
    row->addSpacing(10);
    row->addWidget(m_btnRefresh);
    row->addWidget(m_btnTransfer);
    row->addStretch();
    row->addWidget(tipTitle);
    row->setSpacing(0);
    row->addWidget(tip);
    row->addSpacing(2);
    row->addWidget(m_btnCalc);

    connect(m_btnRefresh, &QPushButton::clicked, this, [this] { QueryFirstPage(); });
    connect(m_btnTransfer, &QPushButton::clicked, this, &CViewTransferHoldCrdEle::OnTransfer);
    connect(m_btnCalc, &QPushButton::clicked, this, &CViewTransferHoldCrdEle::OnValueCalculator);
    connect(List(), &QTableWidget::itemSelectionChanged, this, &CViewTransferHoldCrdEle::OnSelectionChanged);
    // The jump follows this view's own rules, not the pager's.
    CPagerBar* bar = PagerBar();
    // Cuts the connections from the button and the edit that end in the pager bar; otherwise one
    // jump would be handled twice, by the bar and by OnJump.
    disconnect(bar->JumpButton(), nullptr, bar, nullptr);
    disconnect(bar->PageEdit(), nullptr, bar, nullptr);
    connect(bar->JumpButton(), &QPushButton::clicked, this, &CViewTransferHoldCrdEle::OnJump);
    connect(bar->PageEdit(), &QLineEdit::returnPressed, this, &CViewTransferHoldCrdEle::OnJump);
    // The page size follows the list's own height.
    List()->installEventFilter(this);
}

CViewTransferHoldCrdEle::~CViewTransferHoldCrdEle() = default;

bool CViewTransferHoldCrdEle::eventFilter(QObject* watched, QEvent* event)
{
    // Only notes the new row count; the rows on show stay until the next QueryPage. A height of
    // 660, for example, gives 660 / 33 - 3 = 17 rows. The event still goes on to the base class.
    if (watched == List() && event->type() == QEvent::Resize)
        m_nPageSize = IncomingTransferRules::PageSizeForListHeight(List()->contentsRect().height());
    return CPagedListView::eventFilter(watched, event);
}

void CViewTransferHoldCrdEle::QueryPage()
{
    // The pager and the request take the same number, so that both reckon with one page size.
    Pager().SetPageSize(m_nPageSize);
    qvpb::MyHoldCreditTransfer::Request req;
    req.set_showcount(m_nPageSize);
    req.set_currentpage(Pager().RequestPage());
    req.set_custno(MarketSession().custno());
    SendPacket(req.SerializeAsString(), kMyHoldCreditTransfer_13815, kConnBusiness, true);
}

void CViewTransferHoldCrdEle::FillList(const Reply& reply)
{
    // What was selected belongs to the rows that go now.
    m_bHasSelection = false;
    m_selected.Clear();
    // Has to come before the selection at the end: OnSelectionChanged looks the record up in the
    // kept reply, and the previous reply might not hold the new ids.
    KeepReply(reply);
    // Blocks the list's signals to the end of the function, so that OnSelectionChanged doesn't run
    // on a half-built list. This is also why it is called by hand after SelectRow.
    const QSignalBlocker quiet(List());
    BeginFill();
    for (const Holding& h : reply.holdcreditbeanlist())
        AddRow({ FromGbk(h.crdcode()), FormatAmount(FromGbk(h.holdamount())), FormatAmount(FromGbk(h.frozenamount())),
                   FormatAmount(FromGbk(h.canusedmoney())), FromGbk(h.backbuydate()) },
            FromGbk(h.id()).trimmed());
    // A negative total from the server counts as none.
    EndFill(std::max<long long>(0, reply.has_pageinfo() ? reply.pageinfo().total() : 0));
    const bool any = List()->GetItemCount() > 0;
    m_btnTransfer->setEnabled(any);
    if (any) {
        List()->SelectRow(0);
        OnSelectionChanged();
    }
}

// Finds the record by id, so the result doesn't depend on rows and reply sharing an order. The id
// is converted and trimmed just as in FillList; one padded with blanks would otherwise not match.
// The pointer leads into the kept reply and must not be held past the next fill.
const CViewTransferHoldCrdEle::Holding* CViewTransferHoldCrdEle::KeptHolding(int row) const
{
    const Reply* reply = KeptReply<Reply>();
    return reply
        ? FindById(reply->holdcreditbeanlist(), RowId(row), [](const Holding& b) { return FromGbk(b.id()).trimmed(); })
        : nullptr;
}

void CViewTransferHoldCrdEle::OnSelectionChanged()
{
    // An emptied selection leaves m_selected and its flag as they were, which is why OnTransfer
    // asks the list as well as the flag.
    const QList<int> rows = List()->GetSelectedRows();
    if (rows.isEmpty())
        return;
    const Holding* h = KeptHolding(rows.back());
    if (!h)
        return;
    // A copy, so the claim doesn't depend on the kept reply, which the next fill replaces.
    m_selected = *h;
    m_bHasSelection = true;
}

void CViewTransferHoldCrdEle::OnTransfer()
{
    if (!m_bHasSelection || List()->GetSelectedRows().isEmpty())
        return;
    RunTransferDialog(this, m_selected, m_strLastNo, m_strLastName);
}

void CViewTransferHoldCrdEle::OnValueCalculator()
{
    // With no rows the click does nothing; the warning is for a list that has rows but none
    // selected.
    if (List()->GetItemCount() == 0)
        return;
    const QList<int> rows = List()->GetSelectedRows();
    if (rows.isEmpty()) {
        Warn(QStringLiteral("请选择一笔待操作记录！"));
        return;
    }
    const Holding* h = KeptHolding(rows.front());
    if (!h)
        return;
    CDlgCalc calculator(this, *h);
    calculator.exec();
}

void CViewTransferHoldCrdEle::OnJump()
{
    QLineEdit* edit = PagerBar()->PageEdit();
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return;
    const long long value = LeadingNumber(text);
    const int pages = Pager().PageCount();
    // The user counts pages from 1, the pager from 0: with 5 pages, "3" sets index 2, while "0"
    // and "6" fall through to the warnings. The upper check also keeps the cast to int within
    // range.
    if (value >= 1 && value <= pages) {
        Pager().SetPageIndex(int(value - 1));
        QueryPage();
        return;
    }
    Warn(value == 0 ? kJumpInvalid : kJumpTooLarge);
    edit->setFocus();
}

void CViewTransferHoldCrdEle::SetLastTransferee(const QString& custNo, const QString& custName)
{
    m_strLastNo = custNo;
    m_strLastName = custName;
}

void CViewTransferHoldCrdEle::OnAppMessage(AppEvent& e)
{
    if (e.msg() != WM_APP_TRANSFER_DONE)
        return;
    if (const auto* reply = e.replyAs<Transferred>())
        OnTransferDone(*reply);
}

void CViewTransferHoldCrdEle::OnTransferDone(const Transferred& reply)
{
    if (reply.state() != "5") {
        Warn(QStringLiteral("债权转让成功！"));
        return;
    }
    delete m_pSuccessDlg.data();
    QPointer<CDlgTransferSuccess> dlg = new CDlgTransferSuccess(
        FromGbk(reply.id()), FromGbk(reply.state()), FromGbk(reply.fee()), FromGbk(reply.feetimeout()), this);
    m_pSuccessDlg = dlg;
    // Comes before exec, which blocks until the dialog closes. A receiver may delete the dialog;
    // the QPointer is then null and exec is skipped.
    emit successDialogOpened(dlg);
    if (dlg)
        dlg->exec();
    delete dlg.data();
    m_pSuccessDlg = nullptr;
}

#include "moc_CViewTransferHoldCrdEle.cpp"
