/*
 * Queries one page of claims by the filters in its upper area and shows the reply as rows under
 * the totals sent by the server. The constructor builds the filters and QueryPage checks and sends
 * them; FillList later replaces the rows from the reply. A failed date check sends nothing, so the
 * rows already shown stay in place.
 */
#include "ledger/expiry/CExpireMyIsSecTFView.h"

#include "app/AppHelpers.h"
#include "ledger/LedgerSession.h"
#include "ledger/expiry/ExpiryRoles.h"
#include "ledger/holdings/LedgerViewHelpers.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// FillList adds its cells by position, so a column inserted or moved here needs the same change
// there.
QList<CPagedListView::Column> Columns()
{
    return {
        { QStringLiteral("债权代码"), 0.13 },
        { QStringLiteral("债权数额（元）"), 0.13, Qt::AlignRight },
        { QStringLiteral("承诺日期"), 0.13 },
        { QStringLiteral("担保受让方式"), 0.13 },
        { QStringLiteral("托管银行"), 0.13 },
        { QStringLiteral("初始债权人"), 0.13 },
        { QStringLiteral("债务人"), 0.13 },
        { QStringLiteral("债权依据（合同）"), 0.21 },
        { QStringLiteral("初始登记日期"), 0.13 },
        { QStringLiteral("到期日"), 0.13 },
        { QStringLiteral("业务品种"), 0.19 },
        { QStringLiteral("债权管理公司"), 0.19 },
    };
}

CPagedListView::Options ExpireMyIsSecTFViewOptions()
{
    CPagedListView::Options o
        = ExpiryListOptions(CPager::Format::Summary, QStringLiteral("债权到期日开始时间不能大于结束时间"));
    // Stands in the pager until a reply brings real totals.
    o.pager.initial = QStringLiteral("合计：债权数额(元):0.00  第 0 页  总页数:0  总条数:0 ");
    return o;
}

// The parent owns the picker. The accessible label names the field for screen readers, since the
// visible label is a separate widget.
CCheckableDateEdit* Picker(const QString& name, const QString& label, QWidget* parent)
{
    auto* p = new CCheckableDateEdit(parent);
    p->setObjectName(name);
    p->SetAccessibleLabel(label);
    return p;
}

} // namespace

CExpireMyIsSecTFView::CExpireMyIsSecTFView(QWidget* parent)
    : CPagedListView(parent, Columns(), ExpireMyIsSecTFViewOptions())
{
    QWidget* top = TopArea();
    auto* group = new QGroupBox(QStringLiteral("担保受让债权信息查询"), top);
    m_promiseStart = Picker(QStringLiteral("date1110"), QStringLiteral("承诺日期"), group);
    m_promiseEnd = Picker(QStringLiteral("date1111"), QStringLiteral("承诺日期至"), group);
    m_editCode = new QLineEdit(group);
    m_editCode->setObjectName(QStringLiteral("edit1006"));
    m_editCode->setAccessibleName(QStringLiteral("债权代码"));
    m_dueStart = Picker(QStringLiteral("date1112"), QStringLiteral("债权到期日"), group);
    m_dueEnd = Picker(QStringLiteral("date1113"), QStringLiteral("债权到期日至"), group);
    m_stockOnly = new QCheckBox(QStringLiteral("仅显示存量数据"), group);
    m_stockOnly->setObjectName(QStringLiteral("check1114"));
    m_stockOnly->setAccessibleName(m_stockOnly->text());
    m_btnQuery = MakeViewActionButton(QStringLiteral("查询"), group, QStringLiteral("btn1048"));
    InitDateRangePickers(m_promiseStart, m_promiseEnd);
    InitDateRangePickers(m_dueStart, m_dueEnd);
    // Ticked at the start, so the first query is limited by ISSTOCK unless the user clears the
    // box.
    m_stockOnly->setChecked(true);
    List()->setAccessibleName(QStringLiteral("担保受让债权"));

    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(6);
    AddLabelledField(grid, 0, 0, QStringLiteral("承诺日期"), m_promiseStart);
    AddLabelledField(grid, 0, 2, QStringLiteral("至"), m_promiseEnd);
    AddLabelledField(grid, 0, 4, QStringLiteral("债权代码"), m_editCode);
    AddLabelledField(grid, 1, 0, QStringLiteral("债权到期日"), m_dueStart);
    AddLabelledField(grid, 1, 2, QStringLiteral("至"), m_dueEnd);
    // The check box spans columns 4 and 5, below the claim code's label and field, which leaves
    // column 6 to the button. Column 7 takes the spare width and keeps the fields together on the
    // left.
    grid->addWidget(m_stockOnly, 1, 4, 1, 2);
    grid->addWidget(m_btnQuery, 1, 6);
    grid->setColumnStretch(7, 1);
    auto* outer = new QVBoxLayout(top);
    outer->setContentsMargins(4, 2, 4, 0);
    outer->addWidget(group);

    // The button starts from the first page; connecting it to QueryPage would keep the current
    // page number under changed filters.
    connect(m_btnQuery, &QPushButton::clicked, this, &CPagedListView::QueryFirstPage);
}

CExpireMyIsSecTFView::~CExpireMyIsSecTFView() = default;

void CExpireMyIsSecTFView::QueryPage()
{
    QString dueStart, dueEnd;
    // The message for a wrong due range is the one given in ExpireMyIsSecTFViewOptions; the
    // commitment dates have no such option and are checked by hand below.
    if (!ReadDateRange(m_dueStart, m_dueEnd, dueStart, dueEnd))
        return;
    const QString promiseStart = DateText(m_promiseStart);
    const QString promiseEnd = DateText(m_promiseEnd);
    // The dates are compared as text, which gives the right order only while DateText writes the
    // year first with padded months and days. A range open at either end is not compared, and
    // equal days pass.
    if (!promiseStart.isEmpty() && !promiseEnd.isEmpty() && promiseStart > promiseEnd) {
        Warn(QStringLiteral("承诺日期开始时间不能大于结束时间"));
        return;
    }
    Request request;
    request.set_startcrdexpiredate(ToGbk(dueStart));
    request.set_endcrdexpiredate(ToGbk(dueEnd));
    // A commitment date that is not set goes out as an empty string.
    request.set_starttimestart(ToGbk(promiseStart));
    request.set_starttimeend(ToGbk(promiseEnd));
    if (m_stockOnly->isChecked())
        request.set_isstock("1");
    request.set_crdcode(ToGbk(m_editCode->text()));
    // The customer comes from the session and not from the filters, so the user cannot choose
    // another one here.
    request.set_custid(LedgerSession().custid());
    SendPageRequest(request, kExpireSecCrdList_13556);
}

QString CExpireMyIsSecTFView::TotalsText(const Reply& reply)
{
    // Both values go into one arg call, which replaces the markers in a single pass; a "%2" inside
    // the first value would not be taken for a marker.
    return QStringLiteral("合计：债权数量：%1  债权数额(元):%2")
        .arg(FromGbk(reply.totalcount()), ExpiryAmount(reply.totalcrdamount()));
}

void CExpireMyIsSecTFView::FillList(const Reply& reply)
{
    // BeginFill, the rows and EndFill belong together in this order, and the totals are set last.
    BeginFill();
    // The twelve cells must stay in the order of Columns().
    for (const pb::ExpireSecCrdBean& b : reply.expireseccrdlist())
        AddRow({ FromGbk(b.crdcode()), ExpiryAmount(b.crdamount()), FromGbk(b.starttime()), FromGbk(b.guatypename()),
                   FromGbk(b.bankname()), FromGbk(b.creditorcustname()), FromGbk(b.debtorcustname()),
                   FromGbk(b.originalcontract()), FromGbk(b.crdlenddate()), FromGbk(b.backbuydate()),
                   FromGbk(b.biztypename()), FromGbk(b.orgname()) },
            QString());
    // The server's total is signed; a negative one means no rows, not billions of pages.
    const long long total = reply.has_pageinfo() ? reply.pageinfo().total() : 0;
    // Without page information the total is 0, and a total of -1 is also passed on as 0. The
    // amount comes from the reply and is not summed from the rows.
    EndFill(total < 0 ? 0 : total, TotalsText(reply));
}

#include "moc_CExpireMyIsSecTFView.cpp"
