/*
 * Lists the claims on offer, queries them by the filters above the list and feeds the chosen one
 * to the buy pane at the right. QueryPage sends the filters, and FillList keeps the reply before
 * it builds the rows, because clicks look their record up in that kept reply by row id. A click
 * fills the buy pane, while a double-click requests the claim details, whose answer comes back
 * through OnAppMessage. The same dispatcher takes the answer to a purchase and passes on verdicts
 * meant for the buy confirmation.
 */
#include "market/invest/CInvestmentFormView.h"

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "app/SessionCustId.h"
#include "market/InvestRules.h"
#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "market/OrderInfoOwner.h"
#include "market/invest/CBuyInDlg.h"
#include "market/invest/CBuyOkDlg.h"
#include "market/invest/CCreditBaseInfoDlg.h"
#include "market/invest/CInvestEnsure.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {
CPagedListView::Options InvestmentFormViewOptions()
{
    CPagedListView::Options o = CPagedListView::WideOptions(0.06);
    // The same constant goes to the server as showcount in QueryPage; the two must agree, or the
    // pager would count pages of another size than those delivered.
    o.pageSize = CInvestmentFormView::kPageSize;
    return o;
}

// The order must match the cells given to AddRow in FillList. The fractions are proportions, not
// shares of 1: these seven add up to 1.05, and resizeEvent divides by the sum.
const QList<CPagedListView::Column> kInvestmentFormViewColumns = {
    { QStringLiteral("债权代码"), 0.15 },
    { QStringLiteral("债权数额(元)"), 0.15, Qt::AlignRight },
    { QStringLiteral("转让价(元)"), 0.15, Qt::AlignRight },
    { QStringLiteral("期限(天)"), 0.1, Qt::AlignRight },
    { QStringLiteral("债权到期日期"), 0.15 },
    { QStringLiteral("年利率(%)"), 0.15 },
    { QStringLiteral("债权管理公司"), 0.2 },
};

struct PriceItem {
    const char* text;
    const char* from;
    const char* to;
};
// 万 is ten thousand, so "1-3万" runs from 10000 to 30000. The bounds travel as this text, and the
// position is the item data that PriceRange takes, so the array size, the loop in InitFilterCombos
// and the check in PriceRange must change together.
const PriceItem kPriceItems[8] = {
    { "不限", "0", "9999999999.99" },
    { "1万以下", "0", "9999.99" },
    { "1-3万", "10000", "30000" },
    { "3-5万", "30000", "50000" },
    { "5-10万", "50000", "100000" },
    { "10-15万", "100000", "150000" },
    { "15-20万", "150000", "200000" },
    { "20万以上", "200000.01", "9999999999.99" },
};
// Only the position is sent, as investday: "3-6个月" goes out as 3. Reordering or inserting entries
// would therefore change what the server is asked for.
const char* const kTermItems[7] = { "不限", "1个月以内", "1-3个月", "3-6个月", "6-9个月", "9-12个月", "12个月以上" };

// Used both to label the rows in FillList and to find the record in the click handlers; both sides
// must build the id the same way or no row would be found.
QString IdOf(const qvpb::BuyOrderBean& b)
{
    return QString::number(b.id());
}
} // namespace

// Item 3, for example, gives "30000" and "50000"; a position outside the table gives two empty
// texts.
std::pair<QString, QString> CInvestmentFormView::PriceRange(int item)
{
    if (item < 0 || item >= 8)
        return {};
    return { QString::fromLatin1(kPriceItems[item].from), QString::fromLatin1(kPriceItems[item].to) };
}

CInvestmentFormView::CInvestmentFormView(QWidget* parent)
    : CPagedListView(parent, kInvestmentFormViewColumns, InvestmentFormViewOptions())
{
    setObjectName(QStringLiteral("CInvestmentFormView"));
    QWidget* top = TopArea();
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(8);
    auto label = [top](const char* text) {
        QLabel* l = MarketForm::MakeLabel(QString::fromUtf8(text), top);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    m_comboPrice = new QComboBox(top);
    m_comboPrice->setObjectName(QStringLiteral("combo7467"));
    m_comboPrice->setAccessibleName(QStringLiteral("转让价"));
    m_comboTerm = new QComboBox(top);
    m_comboTerm->setObjectName(QStringLiteral("combo1073"));
    m_comboTerm->setAccessibleName(QStringLiteral("期限"));
    m_editCode = new QLineEdit(top);
    m_editCode->setObjectName(QStringLiteral("edit1009"));
    m_editCode->setAccessibleName(QStringLiteral("债权代码"));
    m_checkFriends = new QCheckBox(QStringLiteral("仅显示来自朋友圈和群的"), top);
    m_checkFriends->setObjectName(QStringLiteral("check1023"));
    m_checkFriends->setAccessibleName(m_checkFriends->text());
    MarketForm::SetTextColour(m_checkFriends, MarketForm::kText);
    m_btnQuery = MarketForm::MakeButton(QStringLiteral("查询"), top);
    m_btnQuery->setObjectName(QStringLiteral("btn1071"));
    for (QWidget* w : std::initializer_list<QWidget*> { m_comboPrice, m_comboTerm, m_editCode })
        w->setMinimumWidth(130);
    grid->addWidget(label("转让价"), 0, 0);
    grid->addWidget(m_comboPrice, 0, 1);
    grid->addWidget(label("期限"), 0, 2);
    grid->addWidget(m_comboTerm, 0, 3);
    grid->addWidget(label("债权代码"), 1, 0);
    grid->addWidget(m_editCode, 1, 1);
    grid->addWidget(m_checkFriends, 1, 2, 1, 2);
    grid->addWidget(m_btnQuery, 1, 4);
    grid->setColumnStretch(5, 1);
    InitFilterCombos();

    connect(m_btnQuery, &QPushButton::clicked, this, [this] { QueryFirstPage(); });
    // Uses clicked and not toggled, because OnFriendsOnly calls setChecked(), which can emit
    // toggled but does not emit clicked, so the handler cannot trigger itself.
    connect(m_checkFriends, &QCheckBox::clicked, this, [this] { OnFriendsOnly(); });
    connect(List(), &QTableWidget::cellClicked, this, [this](int row, int) { OnClaimClick(row); });
    connect(List(), &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OnClaimDoubleClick(row); });

    // The buy pane is not part of the layout; resizeEvent places it by hand, and the right margin
    // below keeps the other widgets out of its way. A pane 300 wide gives a margin of 304.
    m_buyPane = new CBuyInDlg(this);
    // The list, the filters and the pager leave the right part to the buy pane.
    if (QLayout* l = layout()) {
        const QMargins m = l->contentsMargins();
        l->setContentsMargins(m.left(), m.top(), m_buyPane->width() + 4, m.bottom());
    }
}

void CInvestmentFormView::InitFilterCombos()
{
    for (int i = 0; i < 8; ++i)
        m_comboPrice->addItem(QString::fromUtf8(kPriceItems[i].text), i);
    for (int i = 0; i < 7; ++i)
        m_comboTerm->addItem(QString::fromUtf8(kTermItems[i]), i);
    m_comboPrice->setCurrentIndex(0);
    m_comboTerm->setCurrentIndex(0);
}

void CInvestmentFormView::resizeEvent(QResizeEvent* e)
{
    CPagedListView::resizeEvent(e);
    // The columns share the list's width (left of the buy pane) in their proportions.
    double sum = InvestmentFormViewOptions().serialFraction;
    for (const Column& c : kInvestmentFormViewColumns)
        sum += c.fraction;
    // Becomes 0 instead of negative when the view is narrower than the pane. With a view 1000 wide
    // and a pane of 300, 670 remain for the columns.
    const int listWidth = std::max(0, width() - m_buyPane->width() - 30);
    // Column 1 is the serial number; the data columns follow from FirstDataColumn(). Each width is
    // cut down to an integer, so together they do not exceed listWidth.
    List()->SetColumnWidth(1, int(listWidth * InvestmentFormViewOptions().serialFraction / sum));
    for (int i = 0; i < kInvestmentFormViewColumns.size(); ++i)
        List()->SetColumnWidth(FirstDataColumn() + i, int(listWidth * kInvestmentFormViewColumns[i].fraction / sum));
    m_buyPane->PlaceInView(width() - m_buyPane->width(), 2, m_buyPane->width(), height() - 30);
}

void CInvestmentFormView::OnViewQuery(int commandId)
{
    if (commandId == 2881)
        QueryPage(1);
}

// The argument is a flag, not a page: nonzero takes the claim code from the edit first, zero
// reuses the code of the earlier query, for instance while paging. The combos are read at each
// call, and the page number comes from the pager.
void CInvestmentFormView::QueryPage(int updateData)
{
    if (updateData)
        m_strCode = m_editCode->text();
    QString from, to;
    if (m_comboPrice->currentIndex() >= 0)
        std::tie(from, to) = PriceRange(m_comboPrice->currentData().toInt());
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return;
    qvpb::BuyOrderMsg::Request req;
    req.set_crdcode(ToGbk(m_strCode));
    req.set_custid(*custId);
    // With no term selected the largest 32-bit value is sent, which cannot be confused with the
    // positions 0 to 6.
    req.set_investday(m_comboTerm->currentIndex() >= 0 ? m_comboTerm->currentData().toUInt() : 4294967295u);
    req.set_investmoneyfrom(ToGbk(from));
    // An upper bound that reads as practically zero is left out of the request instead of being
    // sent as a limit of 0.
    if (MarketRules::ReadNumber(to) > 0.001)
        req.set_investmoneyto(ToGbk(to));
    req.set_isfrom(static_cast<std::uint32_t>(m_nIsFrom));
    req.set_currentpage(Pager().RequestPage());
    req.set_showcount(kPageSize);
    SendPacket(req.SerializeAsString(), kBuyOrder_13781, kConnBusiness, true);
}

// The reply is kept before any row exists, so a row on screen can be traced back to its record.
// Texts arrive in GBK and are converted for display; the kept records stay as received.
void CInvestmentFormView::FillList(const Reply& reply)
{
    KeepReply(reply);
    BeginFill();
    for (const auto& b : reply.mybuyorderlist())
        AddRow({ FromGbk(b.crdcode()), FormatAmount(FromGbk(b.crdmoney())), FormatAmount(FromGbk(b.plantransmoney())),
                   FromGbk(b.investday()), FromGbk(b.backbuydate()), FromGbk(b.rate()), FromGbk(b.crdorgname()) },
            IdOf(b));
    if (List()->GetItemCount() > 0)
        List()->SelectRow(0); // marked only: the buy pane waits for a click
    List()->setUpdatesEnabled(true);
}

void CInvestmentFormView::UpdatePager(long long total)
{
    CPagedListView::UpdatePager(total);
}

// m_bFriendsToggle decides, and the check box and m_nIsFrom are set from it, so the mark on screen
// and the value sent with the query stay together.
void CInvestmentFormView::OnFriendsOnly()
{
    m_bFriendsToggle = !m_bFriendsToggle;
    m_nIsFrom = m_bFriendsToggle ? 1 : 0;
    m_checkFriends->setChecked(m_bFriendsToggle);
    QueryPage(1);
}

// Finds the record by the row's id, not by its position in the table. Without a kept reply or a
// matching record the buy pane stays as it is.
void CInvestmentFormView::OnClaimClick(int row)
{
    const Reply* kept = KeptReply<Reply>();
    if (row < 0 || !kept)
        return;
    const qvpb::BuyOrderBean* bean = FindById(kept->mybuyorderlist(), RowId(row), IdOf);
    if (!bean)
        return;
    int index = 0;
    // Turns the record into its position in the reply, the third record giving 2. The loop has no
    // end check: it relies on FindById returning a pointer into this very list, not to a copy.
    while (&kept->mybuyorderlist(index) != bean)
        ++index;
    m_buyPane->SetOrder(*bean, kept->sysparambean(), index, FromGbk(kept->partbuycontrol()),
        FromGbk(kept->singlebuymin()), FromGbk(kept->singlebuymax()));
}

void CInvestmentFormView::OnClaimDoubleClick(int row)
{
    const Reply* kept = KeptReply<Reply>();
    if (row < 0 || !kept)
        return;
    const QString id = RowId(row);
    const qvpb::BuyOrderBean* bean = IsRecordId(id) ? FindById(kept->mybuyorderlist(), id, IdOf) : nullptr;
    if (!bean)
        return;
    // Marks the next detail reply as the answer to this double-click; OnReplyDetail would
    // otherwise pass it on to the order details dialog.
    m_bDetailRequested = true;
    // The claim is stored before the request goes out, so the details dialog already has it when
    // the answer arrives.
    if (CCreditBaseInfoDlg* info = CCreditBaseInfoDlg::EnsureInstance())
        info->m_claim = ClaimRecord { bean->sellcustid(), bean->crdid(), FromGbk(bean->crdcode()),
            FromGbk(bean->crdmoney()), FromGbk(bean->plantransmoney()), FromGbk(bean->backbuydate()), 0, QString() };
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return;
    qvpb::CanSaleCrdDetailMsg::Request req;
    req.set_crdid(bean->crdid());
    // Code and amount go back in the bytes the server sent, so they need no ToGbk here, unlike the
    // text typed into the filters.
    req.set_crdcode(bean->crdcode());
    req.set_custid(*custId);
    req.set_id(id.toStdString()); // the whole 64-bit id as decimal text
    req.set_crdnumber(bean->crdmoney());
    SendPacket(req.SerializeAsString(), kCanSaleCrdDetail_13752, kConnBusiness, true);
}

// Detail replies can belong to this view or to an order details dialog, and m_bDetailRequested
// tells them apart. It is cleared on use, so one request claims one reply.
void CInvestmentFormView::OnReplyDetail(AppEvent& e)
{
    // Ownership is taken because the reply may be moved on to another dialog below. detail points
    // into it and must not be used after that move.
    auto reply = e.takeReply();
    const auto* detail = dynamic_cast<const CCreditBaseInfoDlg::Reply*>(reply.get());
    if (!detail)
        return;
    if (m_bDetailRequested) {
        m_bDetailRequested = false;
        if (CCreditBaseInfoDlg* info = CCreditBaseInfoDlg::EnsureInstance())
            info->ShowDetail(*detail, 2);
        return;
    }
    // Not ours: the order details waiting or showing may have asked for it.
    if (QDialog* orderInfo = OrderInfoOwner::Current())
        PostAppMessage(orderInfo, WM_APP_REPLY_DETAIL, 0, 0, std::move(reply));
}

void CInvestmentFormView::OnBuyReply(AppEvent& e)
{
    auto reply = e.takeReply();
    auto* buy = dynamic_cast<BuyReply*>(reply.get());
    if (!buy)
        return;
    // Code 0 means the purchase was accepted; anything else ends here with the server's message.
    // An accepted one goes back to this view as WM_APP_BUY_RESULT, which OnBuyResult shows.
    if (buy->responsemsg().rescode() != 0) {
        ShowMessage(this, FromGbk(buy->responsemsg().resmsg()), QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    PostAppMessage(this, WM_APP_BUY_RESULT, 0, 0, std::move(reply));
}

void CInvestmentFormView::OnBuyResult(AppEvent& e)
{
    const auto* buy = e.replyAs<BuyReply>();
    if (!buy)
        return;
    // The dialog lives on the stack and exec() blocks, so the event and the reply it holds remain
    // valid while the result is on screen.
    CBuyOkDlg dlg(this);
    dlg.SetBuyResult(*buy);
    dlg.exec();
}

void CInvestmentFormView::OnAppMessage(AppEvent& e)
{
    switch (e.msg()) {
    case WM_APP_REPLY_DETAIL:
        OnReplyDetail(e);
        break;
    case WM_APP_REPLY_TEXT: {
        QString text = QString::fromStdString(e.text());
        // One leading '?' is dropped before the text is shown: "?<html>" becomes "<html>". Further
        // ones are kept.
        if (text.startsWith(QLatin1Char('?')))
            text.remove(0, 1);
        ShowHtmlDocument(text, e.wParam() == 1 ? QStringLiteral("债权详情") : QStringLiteral("转让协议"));
        break;
    }
    // Despite its name, this message brings the answer to a purchase here.
    case WM_APP_PAYEE_ACCOUNT_STATE:
        OnBuyReply(e);
        break;
    case WM_APP_BUY_RESULT:
        OnBuyResult(e);
        break;
    // Message, parameters and reply are handed over unchanged, so CInvestEnsure::event treats the
    // verdict as if it had come to it directly. With no confirmation open it is dropped.
    case WM_APP_REPLY_OK:
    case WM_APP_REPLY_FAILED:
        // A verdict meant for the buy confirmation that reached the view instead.
        if (CInvestEnsure* ensure = m_buyPane->m_pInvestEnsure)
            SendAppMessage(ensure, e.msg(), e.wParam(), e.lParam(), e.reply());
        break;
    default:
        break;
    }
}

#include "moc_CInvestmentFormView.cpp"
