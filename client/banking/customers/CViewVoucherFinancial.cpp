/*
 * Shows who took and used a merchant's coupons, with totals above the list, and lets the merchant
 * edit the remark on a used one. Changing the state filter queries at once. The list reply is
 * kept, and the remark button and dialog work on the record found there through the selected row's
 * id. The answer to a changed remark comes back through OnAppMessage() and starts a new query,
 * which brings the new text into the list.
 */
#include "banking/customers/CViewVoucherFinancial.h"

#include "app/CclaimdeskApp.h"
#include "banking/CouponRules.h"
#include "banking/CustomerSession.h"
#include "banking/cards/BankingUi.h"
#include "banking/customers/CMerchBz.h"
#include "net/AppMessage.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// Widths in pixels of a 1000-pixel list, as fractions.
QList<CPagedListView::Column> ViewVoucherFinancialColumns()
{
    return { { QStringLiteral("券号"), 0.08 }, { QStringLiteral("面值(元)"), 0.06, Qt::AlignRight },
        { QStringLiteral("领用状态"), 0.085 }, { QStringLiteral("领用人"), 0.18 }, { QStringLiteral("领用时间"), 0.13 },
        { QStringLiteral("使用时间"), 0.13 }, { QStringLiteral("商家备注"), 0.23 } };
}

} // namespace

// The four values are filled in by one arg() call, so a percent sign followed by a digit inside a
// value is not taken for a placeholder. With 100, 40, 25 and 10 the text reads
// "发放总数：100，已领取：40，已使用：25，已过期：10".
QString CViewVoucherFinancial::TotalsText(
    const QString& total, const QString& taken, const QString& used, const QString& expired)
{
    return QStringLiteral("发放总数：%1，已领取：%2，已使用：%3，已过期：%4").arg(total, taken, used, expired);
}

CViewVoucherFinancial::CViewVoucherFinancial(QWidget* parent)
    : CCouponListView(parent, ViewVoucherFinancialColumns(), CouponOptions())
{
    setObjectName(QStringLiteral("510"));
    QWidget* top = TopArea();
    m_number = BankingUi::NewEdit(top, 1481, QStringLiteral("券号"));
    m_number->setFixedWidth(140);
    m_state = new QComboBox(top);
    m_state->setObjectName(QStringLiteral("1464"));
    m_state->setAccessibleName(QStringLiteral("领用状态"));
    // The number is the code sent to the server and differs from the position at the end: "已过期" is
    // 3 and "已转赠", after it, is 2.
    m_state->addItem(QString(), -1);
    m_state->addItem(QStringLiteral("未使用"), 0);
    m_state->addItem(QStringLiteral("已使用"), 1);
    m_state->addItem(QStringLiteral("已过期"), 3);
    m_state->addItem(QStringLiteral("已转赠"), 2);
    m_state->setCurrentIndex(0);
    m_state->setMinimumWidth(90);
    MakeDateFilters(1468, QStringLiteral("领用时间"), 1456);
    m_totals = new QLabel(
        TotalsText(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")), top);
    m_totals->setObjectName(QStringLiteral("1469"));
    SetRedStaticStyle(m_totals);
    m_btnRemark = BankingUi::NewButton(top, 1483, QStringLiteral("商家备注"));
    m_btnRemark->setAutoDefault(false);
    StyleTextButton(m_btnRemark);
    m_btnRemark->setMinimumWidth(90);
    // Disabled until OnListSelChanged() finds a used coupon selected.
    m_btnRemark->setEnabled(false);

    auto* second = new QHBoxLayout;
    second->addWidget(m_btnRemark);
    second->addSpacing(16);
    second->addWidget(m_totals);
    second->addStretch(1);
    LayoutFilterGrid({ { QStringLiteral("券号"), m_number }, { QStringLiteral("领用状态"), m_state } }, second);

    List()->setAccessibleName(QStringLiteral("领用情况"));
    InitMonthRangePickers(StartDate(), EndDate());

    // Connected after the combo is filled and set, because those steps change the current index
    // and would otherwise start queries from within the constructor.
    connect(m_state, &QComboBox::currentIndexChanged, this, &CViewVoucherFinancial::OnStateChanged);
    connect(List(), &QTableWidget::itemSelectionChanged, this, &CViewVoucherFinancial::OnListSelChanged);
    connect(m_btnRemark, &QPushButton::clicked, this, &CViewVoucherFinancial::OnMerchantRemark);
    QueryOnEnter();
}

void CViewVoucherFinancial::QueryPage()
{
    SendPageQuery<pb::QueryUseCustCouponInfoMsg::Request>(kQueryUseCustCouponInfo_13935, [this](auto& request) {
        request.set_custid(CustomerSession().custid());
        request.set_voucherno(ToGbk(m_number->text()));
        // The blank entry carries -1, and the state is then left out of the request; "未使用" has
        // code 0 and is sent, so a test for 0 would lose that filter.
        if (const qint64 state = GetComboSelectedData(m_state); state != -1)
            request.set_state(std::to_string(state));
    });
}

void CViewVoucherFinancial::FillList(const Reply& reply)
{
    // A refused reply ends here, so the totals label keeps its earlier numbers too.
    if (!BeginFillReply(reply))
        return;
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

void CViewVoucherFinancial::OnRemarkReply(const RemarkReply& reply)
{
    // A message appears only on failure, but the list is queried again in both cases and so shows
    // the remark as the server has it.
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

const CViewVoucherFinancial::Record* CViewVoucherFinancial::FindRecord(const QString& id) const
{
    const Reply* kept = KeptReply<Reply>();
    return kept ? FindByIntegerId(kept->infolist(), id) : nullptr;
}

// Null has two causes: no row is selected, or the row's record is not in the kept reply.
// OnMerchantRemark() tells them apart by checking the selection first.
const CViewVoucherFinancial::Record* CViewVoucherFinancial::LastSelectedRecord() const
{
    const QList<int> rows = List()->GetSelectedRows();
    return rows.isEmpty() ? nullptr : FindRecord(RowId(rows.last()));
}

void CViewVoucherFinancial::OnStateChanged()
{
    // The new query replaces the rows, so the button is disabled until a row of the new result is
    // selected.
    m_btnRemark->setEnabled(false);
    OnQuery();
}

void CViewVoucherFinancial::OnListSelChanged()
{
    // The record's state is compared as display text, not as the code the filter sends. When no
    // record is found, the button stays as it is.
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
    // The dialog receives decoded texts and not the record, so a list reply that arrives while it
    // is open does not touch what is being edited.
    m_remark = new CMerchBz(FromGbk(r->id()), FromGbk(r->merchantmemo()), this);
    m_remark->setAttribute(Qt::WA_DeleteOnClose);
    m_remark->open();
}

CMerchBz* CViewVoucherFinancial::OpenRemarkDialog() const
{
    // After closing, the dialog is hidden but may not be deleted yet; the visibility test makes it
    // count as gone at once.
    return m_remark && m_remark->isVisible() ? m_remark.data() : nullptr;
}

#include "moc_CViewVoucherFinancial.cpp"
