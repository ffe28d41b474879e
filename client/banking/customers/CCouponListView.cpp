/*
 * Gives the coupon lists their shared filter row and query triggers. A derived view calls
 * MakeDateFilters first, since LayoutFilterGrid places the pickers, label and button which that
 * call stores in the members. The button, the Enter key and the navigation bar all end in OnQuery,
 * which asks for the first page.
 */
#include "banking/customers/CCouponListView.h"

#include "banking/cards/BankingUi.h"
#include "banking/customers/EnterQueryFilter.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CPagedListView::Options CCouponListView::CouponOptions()
{
    Options o;
    o.serialFraction = 0.04;
    o.multiSelect = true;
    return o;
}

CCouponListView::CCouponListView(QWidget* parent, const QList<Column>& columns, const Options& options)
    : CPagedListView(parent, columns, options)
{
}

void CCouponListView::OnViewQuery(int)
{
    OnQuery();
}

void CCouponListView::OnQuery()
{
    QueryFirstPage();
}

void CCouponListView::MakeDateFilters(int startId, const QString& startLabel, int queryId)
{
    QWidget* top = TopArea();
    m_startLabel = startLabel;
    NewDateRangePickers(top, QString::number(startId), QStringLiteral("1366"), startLabel, m_start, m_end);
    m_btnQuery = BankingUi::NewButton(top, queryId, QStringLiteral("查询"));
    StyleTextButton(m_btnQuery);
    m_btnQuery->setMinimumWidth(70);
    connect(m_btnQuery, &QPushButton::clicked, this, &CCouponListView::OnQuery);
}

void CCouponListView::LayoutFilterGrid(const QList<QPair<QString, QWidget*>>& filters, QLayout* below)
{
    QWidget* top = TopArea();
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(4, 4, 4, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    int column = 0;
    const QList<QPair<QString, QWidget*>> row
        = filters + QList<QPair<QString, QWidget*>> { { m_startLabel, m_start }, { QStringLiteral("至"), m_end } };
    // Each pair takes two columns. With two filters of the view's own, the four pairs fill columns
    // 0 to 7, the button takes 8, column 9 stretches, and the second row spans 10 columns.
    for (const auto& [label, control] : row) {
        grid->addWidget(NewStaticLabel(label, top), 0, column++);
        grid->addWidget(control, 0, column++);
    }
    grid->addWidget(m_btnQuery, 0, column++);
    grid->setColumnStretch(column, 1);
    // The grid takes ownership of the layout passed in.
    grid->addLayout(below, 1, 0, 1, column + 1);
}

void CCouponListView::QueryOnEnter()
{
    new EnterQueryFilter(this, [this] { OnQuery(); });
}

// True means refused, the reverse of BeginFillReply, which returns false in that case and leaves
// the kept reply and the rows alone.
bool CCouponListView::WarnRefusal(const com::quorvel::tc::common::buff::ResponseBean& response)
{
    if (response.rescode() == 0)
        return false;
    Warn(FromGbk(response.resmsg()));
    return true;
}

#include "moc_CCouponListView.cpp"
