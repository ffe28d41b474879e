/*
 * Provides the filter row, the list and the optional pager that the order pages share, and turns
 * the filter into a query. The constructor only creates the widgets; a derived page then calls
 * InitList for the columns and either LayOutPage or LayOutPagedPage, once, to place them.
 * UpdatePager needs the pager that LayOutPagedPage makes. For a query, FillQuery reads the dates
 * and the status and refuses when they or the session's id do not fit. OpenOrderDetails starts
 * from a row's order, not from the filter.
 */
#include "market/invest/COrderQueryPage.h"

#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "market/MarketForm.h"
#include "market/OrderInfoOwner.h"
#include "market/invest/COrderInfoDlg.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagedListView.h"
#include "ui/CPagerBar.h"
#include "ui/WidgetHelpers.h"

#include "MyTradeInfo.pb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qvpb = com::quorvel::tc::common::buff;

COrderQueryPage::COrderQueryPage(QWidget* parent, const QStringList& statusTexts)
    : QWidget(parent)
{
    MarketForm::PaintSkin(this);
    m_start = new CCheckableDateEdit(this);
    m_start->SetAccessibleLabel(QStringLiteral("下单时间"));
    m_end = new CCheckableDateEdit(this);
    m_end->SetAccessibleLabel(QStringLiteral("至"));
    InitDateRangePickers(m_start, m_end);
    m_status = new QComboBox(this);
    m_status->setAccessibleName(QStringLiteral("订单状态"));
    for (int i = 0; i < statusTexts.size(); ++i)
        m_status->addItem(statusTexts[i], i);
    // A combo box selects its first item as soon as one is added; this undoes it so that the page
    // starts with no status chosen.
    m_status->setCurrentIndex(-1);
    m_status->setMinimumWidth(110);
    m_btnQuery = MarketForm::MakeButton(QStringLiteral("查询"), this);

    m_filters = new QHBoxLayout();
    m_filters->setSpacing(6);
    m_filters->addWidget(MarketForm::MakeLabel(QStringLiteral("下单时间"), this));
    m_filters->addWidget(m_start);
    m_filters->addWidget(MarketForm::MakeLabel(QStringLiteral("至"), this));
    m_filters->addWidget(m_end);
    m_filters->addSpacing(6);
    m_filters->addWidget(MarketForm::MakeLabel(QStringLiteral("订单状态"), this));
    m_filters->addWidget(m_status);
    m_filters->addWidget(m_btnQuery);

    m_list = new CMyListCtrl(this);
    m_list->setAccessibleName(QStringLiteral("订单"));
    m_list->SetRowHeight(33);
    m_list->SetTextColor(MarketForm::kText);
}

void COrderQueryPage::InitList(const QList<Column>& columns)
{
    // Kept because resizeEvent needs the fractions again each time the width changes.
    m_columns = columns;
    // A width of 80 is taken as 80 pixels. A fraction such as 0.25 gets 60 pixels for now, until
    // the first resize works out its share.
    for (int i = 0; i < columns.size(); ++i)
        m_list->InsertColumn(
            i, columns[i].heading, columns[i].align, columns[i].width >= 1 ? int(columns[i].width) : 60);
}

QVBoxLayout* COrderQueryPage::LayOutPage(const QMargins& margins)
{
    // The layout is installed on the page itself, and a widget can have only one, hence the single
    // call.
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(margins);
    main->addLayout(m_filters);
    main->addWidget(m_list, 1);
    return main;
}

void COrderQueryPage::LayOutPagedPage(const QMargins& margins, int pageSize, CPager::Format format,
    const std::function<void()>& queryPage, const QString& initialText)
{
    m_pager = new CPagerBar(this, pageSize, format);
    CPagerBar::Texts texts;
    // The text for page 0 of 0 stands in when the page gives no initial text of its own.
    texts.initial = initialText.isEmpty() ? CPager::FormatPageText(format, 0, 0, 0) : initialText;
    m_pager->SetTexts(texts);
    m_pager->SetClampIndex(false);
    LayOutPage(margins)->addWidget(m_pager);
    // A new filter on an old page would show nothing.
    connect(m_btnQuery, &QPushButton::clicked, m_pager, &CPagerBar::OnFirst);
    connect(m_pager, &CPagerBar::pageRequested, this, queryPage);
}

void COrderQueryPage::UpdatePager(long long total)
{
    // The row count is read from the list, so the list must be filled before this is called.
    m_pager->SetTotal(std::max(0LL, total), m_list->GetItemCount() > 0);
}

void COrderQueryPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Columns given as fractions share the list's width in their proportions, so that
    // every column stays in view.
    double sum = 0;
    // Only fractions are added up; columns given in pixels keep the width from InitList.
    for (const Column& c : m_columns)
        if (c.width > 0 && c.width < 1)
            sum += c.width;
    // The viewport leaves out the frame and a scroll bar. The list's full width is the fallback
    // while the viewport has none yet.
    const int w = m_list->viewport()->width() > 0 ? m_list->viewport()->width() : m_list->width();
    // Fractions are scaled down only when they add up to more than 1. With 0.75, 0.5 and 0.25 the
    // sum is 1.5, and a width of 600 gives 300, 200 and 100. With 0.5 and 0.25 the divisor stays
    // 1, giving 300 and 150, and the rest is left free.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].width < 1 && m_columns[i].width > 0)
            m_list->SetColumnWidth(i, int(w * m_columns[i].width / std::max(1.0, sum)));
}

void COrderQueryPage::keyPressEvent(QKeyEvent* e)
{
    // Esc and Enter neither close the page nor press a button.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Accepting the event keeps it from travelling on to the parent, where a dialog would act
        // on it.
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool COrderQueryPage::ReadDates(QString& start, QString& end)
{
    start = CPagedListView::DateText(m_start);
    end = CPagedListView::DateText(m_end);
    // With year, month and day in that order and zero-padded, comparing the texts compares the
    // dates: "2024-09-30" sorts before "2024-10-01". Equal dates pass, and a single date is not
    // checked. The outputs are already written when this refuses.
    if (!start.isEmpty() && !end.isEmpty() && start > end) {
        ShowMessage(this, QStringLiteral("开始日期不能大于结束日期！"), QStringLiteral("提示"), QMessageBox::Warning);
        return false;
    }
    return true;
}

unsigned COrderQueryPage::SelectedStatus() const
{
    // The first item's data is 0 as well, so a caller cannot tell it from no selection.
    return m_status->currentIndex() >= 0 ? m_status->currentData().toUInt() : 0;
}

bool COrderQueryPage::FillQuery(qvpb::QueryPayOrderMsg_Request& req, bool statusAlways)
{
    QString start, end;
    // Both checks come before the first write, so a refusal leaves `req` as it was.
    if (!ReadDates(start, end))
        return false;
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    req.set_custid(*custId);
    req.set_startdate(ToGbk(start));
    req.set_enddate(ToGbk(end));
    // Status 0 goes into the request only with `statusAlways`; otherwise the field stays unset.
    if (const unsigned status = SelectedStatus(); statusAlways || status > 0)
        req.set_orderstatus(status);
    return true;
}

bool COrderQueryPage::OpenOrderDetails(const Order& order, bool busy)
{
    auto* dlg = new COrderInfoDlg(this);
    // The record is filled by position, so the values must keep the order of ClaimRecord's
    // members. The last one is the order's id(), while the request below uses orderno().
    dlg->m_claim
        = ClaimRecord { order.sellcustid(), order.crdid(), FromGbk(order.crdcode()), FromGbk(order.crdnumber()),
              FromGbk(order.price()), FromGbk(order.backbuydate()), order.buycustid(), FromGbk(order.id()) };
    qvpb::GetOrderDetailMsg::Request req;
    req.set_orderno(order.orderno());
    req.set_crdcode(order.crdcode());
    const std::string bytes = req.SerializeAsString();
    // The lambda holds `bytes` and `busy` by reference, so it may run only before this function
    // returns. The result is the one Open reports.
    return OrderInfoOwner::Open(dlg, [&] { return SendPacket(bytes, kGetOrderDetail_13708, kConnBusiness, busy); });
}

#include "moc_COrderQueryPage.cpp"
