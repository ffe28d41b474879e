/*
 * Shows customers' comments on coupons, filtered by stars and date, and lets code without a
 * pointer to the view reach it. The constructor registers the view in a static pointer,
 * LiveInstance() hands it out and the destructor clears it. QueryComments() sends the filters for
 * the current page, and FillList() turns the reply into rows and the pager's total.
 */
#include "banking/customers/CViewVoucherEvaluation.h"

#include "app/OperLogBuilder.h"
#include "banking/CouponRules.h"
#include "banking/CustomerSession.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// Returned by reference so that the constructor and destructor can assign to it. Being a QPointer,
// it does not keep the view alive.
QPointer<CViewVoucherEvaluation>& Live()
{
    static QPointer<CViewVoucherEvaluation> live;
    return live;
}

CPagedListView::Options ViewVoucherEvaluationViewOptions()
{
    return CPagedListView::WideOptions(0.03, false);
}

// Widths in pixels of a 1200-pixel list, as fractions.
QList<CPagedListView::Column> ViewVoucherEvaluationColumns()
{
    // Example: 0.125 of 1200 pixels is 150, and 0.63 is 756 for the comment text.
    return { { QStringLiteral("客户名称"), 0.125 }, { QStringLiteral("评价星级"), 0.067 },
        { QStringLiteral("评价时间"), 0.14 }, { QStringLiteral("评价内容"), 0.63 } };
}

} // namespace

CViewVoucherEvaluation::CViewVoucherEvaluation(QWidget* parent)
    : CCouponListView(parent, ViewVoucherEvaluationColumns(), ViewVoucherEvaluationViewOptions())
{
    setObjectName(QStringLiteral("509"));
    // The view made last wins: a second one takes the place of the first.
    Live() = this;
    QWidget* top = TopArea();
    m_star = new QComboBox(top);
    m_star->setObjectName(QStringLiteral("1473"));
    m_star->setAccessibleName(QStringLiteral("星级"));
    m_star->addItem(QString(), 0);
    for (unsigned i = 1; i <= 5; ++i)
        m_star->addItem(CouponRules::StarText(i), static_cast<int>(i));
    // Undoes Qt's automatic choice of the first entry, so the combo starts with nothing selected.
    m_star->setCurrentIndex(-1);
    m_star->setMinimumWidth(110);
    MakeDateFilters(1474, QStringLiteral("评价时间"), 1476);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 4, 0);
    row->setSpacing(6);
    row->addWidget(NewStaticLabel(QStringLiteral("星级"), top));
    row->addWidget(m_star);
    row->addSpacing(10);
    AddDateRange(row, QStringLiteral("评价时间"), StartDate(), EndDate());
    row->addSpacing(10);
    row->addWidget(QueryButton());
    row->addStretch(1);

    List()->setAccessibleName(QStringLiteral("优惠券评价"));
    InitDateRangePickers(StartDate(), EndDate());
}

CViewVoucherEvaluation::~CViewVoucherEvaluation()
{
    // The check matters with two views: if B was made after A, destroying A must leave B
    // registered. Clearing here, and not waiting for the QPointer, keeps LiveInstance() from
    // returning a view whose destruction has begun.
    if (Live() == this)
        Live() = nullptr;
}

CViewVoucherEvaluation* CViewVoucherEvaluation::LiveInstance()
{
    return Live();
}

void CViewVoucherEvaluation::QueryComments()
{
    SendPageQuery<pb::CustCommentMsg::Request>(kCustComment_13075, [this](auto& request) {
        request.set_custid(CustomerSession().custid());
        // Ratings 1 to 5 are sent. The blank entry carries 0 and leaves the field unset, so it
        // does not filter by stars.
        if (const qint64 star = GetComboSelectedData(m_star); star > 0)
            request.set_star(static_cast<std::uint32_t>(star));
        *request.mutable_operlogbean() = MakeOperLogBean({ QStringLiteral("评论查询"), QStringLiteral("查询"),
            QStringLiteral("评论查询"), QStringLiteral("PC 客户端查询优惠券评论"), CustomerSession().custid() });
    });
}

void CViewVoucherEvaluation::FillList(const Reply& reply)
{
    BeginFill();
    // The rows get an empty id, as this class looks up no record for a row.
    for (const auto& c : reply.infolist())
        AddRow(
            { FromGbk(c.custname()), CouponRules::StarText(c.star()), FromGbk(c.createdate()), FromGbk(c.content()) },
            QString());
    EndFill(reply.pageinfo().total());
}

#include "moc_CViewVoucherEvaluation.cpp"
