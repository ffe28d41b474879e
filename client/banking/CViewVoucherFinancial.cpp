/*
 * Lists the coupons that customers have taken, filtered by number, state and date, and lets the
 * merchant add a remark to a used one. QueryPage sends the filters with the page the pager asks
 * for, and OnAppMessage passes the reply to FillList, which keeps it and builds the rows from it.
 * Selecting a row or opening the remark dialog looks the record up in that kept reply by the row's
 * id, so the rows and the kept reply must belong to the same answer. Once a remark has been
 * answered, the list is queried again.
 */
#include "banking/CViewVoucherFinancial.h"

#include "app/CclaimdeskApp.h"
#include "banking/BankingUi.h"
#include "banking/CMerchBz.h"
#include "banking/CouponRules.h"
#include "banking/CustomerSession.h"
#include "banking/EnterQueryFilter.h"
#include "net/AppMessage.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pb = com::quorvel::tc::common::buff;

namespace {

CPagedListView::Options ViewOptions()
{
    CPagedListView::Options o;
    o.serialFraction = 0.04;
    // Several rows can be selected, yet the remark works on one record, the one LastSelectedRecord
    // picks.
    o.multiSelect = true;
    return o;
}

// Widths in pixels of a 1000-pixel list, as fractions.
QList<CPagedListView::Column> Columns()
{
    // The order must match the cells that FillList passes to AddRow. These fractions add up to
    // 0.895, and with serialFraction 0.04 to 0.935, so a column can grow by at most 0.065 before
    // the sum passes 1.
    return { { QStringLiteral("券号"), 0.08 }, { QStringLiteral("面值(元)"), 0.06, Qt::AlignRight },
        { QStringLiteral("领用状态"), 0.085 }, { QStringLiteral("领用人"), 0.18 }, { QStringLiteral("领用时间"), 0.13 },
        { QStringLiteral("使用时间"), 0.13 }, { QStringLiteral("商家备注"), 0.23 } };
}

QLabel* Label(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, kStaticTextColor);
    label->setPalette(p);
    return label;
}

} // namespace

QString CViewVoucherFinancial::TotalsText(
    const QString& total, const QString& taken, const QString& used, const QString& expired)
{
    // The four texts go in through one arg() call, which replaces all markers in a single pass.
    // With chained calls, a text containing something like %2 would itself be replaced.
    return QStringLiteral("发放总数：%1，已领取：%2，已使用：%3，已过期：%4").arg(total, taken, used, expired);
}

CViewVoucherFinancial::CViewVoucherFinancial(QWidget* parent)
    : CPagedListView(parent, Columns(), ViewOptions())
{
    setObjectName(QStringLiteral("510"));
    QWidget* top = TopArea();
    m_number = BankingUi::NewEdit(top, 1481, QStringLiteral("券号"));
    m_number->setFixedWidth(140);
    m_state = new QComboBox(top);
    m_state->setObjectName(QStringLiteral("1464"));
    m_state->setAccessibleName(QStringLiteral("领用状态"));
    // The value -1 marks the blank entry, for which QueryPage leaves the state out of the request.
    m_state->addItem(QString(), -1);
    m_state->addItem(QStringLiteral("未使用"), 0);
    m_state->addItem(QStringLiteral("已使用"), 1);
    // The item data is the number sent to the server, not the position in the list: 已过期 stands
    // before 已转赠 but has 3 where that has 2.
    m_state->addItem(QStringLiteral("已过期"), 3);
    m_state->addItem(QStringLiteral("已转赠"), 2);
    m_state->setCurrentIndex(0);
    m_state->setMinimumWidth(90);
    m_start = new CCheckableDateEdit(top);
    m_start->setObjectName(QStringLiteral("1468"));
    m_start->SetAccessibleLabel(QStringLiteral("领用时间"));
    m_end = new CCheckableDateEdit(top);
    m_end->setObjectName(QStringLiteral("1366"));
    m_end->SetAccessibleLabel(QStringLiteral("至"));
    m_btnQuery = BankingUi::NewButton(top, 1456, QStringLiteral("查询"));
    m_btnQuery->setAutoDefault(false);
    StyleTextButton(m_btnQuery);
    m_btnQuery->setMinimumWidth(70);
    m_totals = new QLabel(
        TotalsText(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")), top);
    m_totals->setObjectName(QStringLiteral("1469"));
    SetRedStaticStyle(m_totals);
    m_btnRemark = BankingUi::NewButton(top, 1483, QStringLiteral("商家备注"));
    m_btnRemark->setAutoDefault(false);
    StyleTextButton(m_btnRemark);
    m_btnRemark->setMinimumWidth(90);
    m_btnRemark->setEnabled(false);

    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(4, 4, 4, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    grid->addWidget(Label(QStringLiteral("券号"), top), 0, 0);
    grid->addWidget(m_number, 0, 1);
    grid->addWidget(Label(QStringLiteral("领用状态"), top), 0, 2);
    grid->addWidget(m_state, 0, 3);
    grid->addWidget(Label(QStringLiteral("领用时间"), top), 0, 4);
    grid->addWidget(m_start, 0, 5);
    grid->addWidget(Label(QStringLiteral("至"), top), 0, 6);
    grid->addWidget(m_end, 0, 7);
    grid->addWidget(m_btnQuery, 0, 8);
    grid->setColumnStretch(9, 1);
    auto* second = new QHBoxLayout;
    second->addWidget(m_btnRemark);
    second->addSpacing(16);
    second->addWidget(m_totals);
    second->addStretch(1);
    grid->addLayout(second, 1, 0, 1, 10);

    List()->setAccessibleName(QStringLiteral("领用情况"));
    InitMonthRangePickers(m_start, m_end);

    // The signals are connected last, so filling the state box above does not set off a query
    // through OnStateChanged.
    connect(m_btnQuery, &QPushButton::clicked, this, &CViewVoucherFinancial::OnQuery);
    connect(m_state, &QComboBox::currentIndexChanged, this, &CViewVoucherFinancial::OnStateChanged);
    connect(List(), &QTableWidget::itemSelectionChanged, this, &CViewVoucherFinancial::OnListSelChanged);
    connect(m_btnRemark, &QPushButton::clicked, this, &CViewVoucherFinancial::OnMerchantRemark);
    new EnterQueryFilter(top, [this] { OnQuery(); });
}

void CViewVoucherFinancial::OnViewQuery(int)
{
    OnQuery();
}

void CViewVoucherFinancial::OnQuery()
{
    QueryFirstPage();
}

// Nothing is sent when ReadDateRange refuses the two dates, and the list then stays as it is. The
// filters are read from the controls on each call, so turning a page after editing a filter uses
// the edited value.
void CViewVoucherFinancial::QueryPage()
{
    QString start, end;
    if (!ReadDateRange(m_start, m_end, start, end))
        return;
    pb::QueryUseCustCouponInfoMsg::Request request;
    request.set_custid(CustomerSession().custid());
    request.set_voucherno(ToGbk(m_number->text()));
    request.set_startdate(start.toStdString());
    request.set_enddate(end.toStdString());
    if (const qint64 state = GetComboSelectedData(m_state); state != -1)
        request.set_state(std::to_string(state));
    request.set_showcount(Pager().PageSize());
    request.set_currentpage(Pager().RequestPage());
    SendPacket(request.SerializeAsString(), kQueryUseCustCouponInfo_13935, kConnBusiness, true);
}

// A reply with an error code only shows the server's text: the rows, the totals and the kept reply
// all remain those of the last good answer.
void CViewVoucherFinancial::FillList(const Reply& reply)
{
    if (reply.responsemsg().rescode() != 0) {
        Warn(FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    // Kept before the rows are rebuilt, so that a selection change during the rebuild is looked up
    // in the new reply and not in the old one.
    KeepReply(reply);
    BeginFill();
    // The id passed after the cells is what RowId later gives back for FindRecord.
    for (const Record& r : reply.infolist())
        AddRow({ FromGbk(r.couponsno()), FromGbk(r.facevalue()), FromGbk(r.state()),
                   CouponRules::HolderText(FromGbk(r.custmobile()), FromGbk(r.custname())), FromGbk(r.takedate()),
                   FromGbk(r.usedate()), FromGbk(r.merchantmemo()) },
            FromGbk(r.id()));
    EndFill(reply.pageinfo().total());
    const auto& n = reply.conponsnums();
    m_totals->setText(TotalsText(FromGbk(n.couponstotalnum()), FromGbk(n.couponstakenum()), FromGbk(n.couponsusenum()),
        FromGbk(n.couponsexpirenum())));
}

// The list is queried again after a failure too, from the first page. The error text comes from
// errormsg here, not from resmsg as in FillList.
void CViewVoucherFinancial::OnRemarkReply(const RemarkReply& reply)
{
    if (reply.responsemsg().rescode() != 0)
        ShowInfoMessage(FromGbk(reply.errormsg()));
    OnQuery();
}

void CViewVoucherFinancial::OnAppMessage(AppEvent& e)
{
    if (e.wParam() == kQueryUseCustCouponInfo_13935) {
        if (const Reply* reply = e.replyAs<Reply>())
            FillList(*reply);
    } else if (e.wParam() == kChangeUseCustCouponInfoBz_13936) {
        if (const RemarkReply* reply = e.replyAs<RemarkReply>())
            OnRemarkReply(*reply);
    }
}

// Ids are compared as integers, so "2" and " 2" are the same record. Ids that do not begin with a
// number all count as 0, and the first match wins. The result points into the kept reply, so use
// it at once and do not hold it until another reply is kept.
const CViewVoucherFinancial::Record* CViewVoucherFinancial::FindRecord(const QString& id) const
{
    const Reply* kept = KeptReply<Reply>();
    if (!kept)
        return nullptr;
    const long long value = CouponRules::IntegerValue(id);
    for (const Record& r : kept->infolist())
        if (CouponRules::IntegerValue(r.id()) == value)
            return &r;
    return nullptr;
}

const CViewVoucherFinancial::Record* CViewVoucherFinancial::LastSelectedRecord() const
{
    const QList<int> rows = List()->GetSelectedRows();
    return rows.isEmpty() ? nullptr : FindRecord(RowId(rows.last()));
}

void CViewVoucherFinancial::OnStateChanged()
{
    // The old rows stay on screen until the answer comes. The button is switched off meanwhile and
    // comes back only when a used coupon is selected.
    m_btnRemark->setEnabled(false);
    OnQuery();
}

// The reply carries the state as display text, while the request takes a number, hence the
// comparison with 已使用. Without a record the button is left as it was, which is why
// OnMerchantRemark checks the selection itself.
void CViewVoucherFinancial::OnListSelChanged()
{
    if (const Record* r = LastSelectedRecord())
        m_btnRemark->setEnabled(FromGbk(r->state()) == QStringLiteral("已使用"));
}

void CViewVoucherFinancial::OnMerchantRemark()
{
    if (List()->GetSelectedRows().isEmpty()) {
        Warn(QStringLiteral("请选择一条记录！"));
        return;
    }
    const Record* r = LastSelectedRecord();
    if (!r)
        return;
    m_remark = new CMerchBz(FromGbk(r->id()), FromGbk(r->merchantmemo()), this);
    // open() returns at once and the dialog deletes itself when closed, so m_remark must not be
    // used without a check afterwards.
    m_remark->setAttribute(Qt::WA_DeleteOnClose);
    m_remark->open();
}

CMerchBz* CViewVoucherFinancial::OpenRemarkDialog() const
{
    // A closed dialog can exist for a moment until its deletion runs; the visibility check leaves
    // it out.
    return m_remark && m_remark->isVisible() ? m_remark.data() : nullptr;
}
