/*
 * Searches merchants by name, shows the result page by page and opens a details dialog on a double
 * click. A visit starts in QueryIndustryList(), which either asks for the industries first or goes
 * straight to QueryMerchants(); the industry reply also ends in QueryMerchants(), so both paths
 * lead to the list. The combo and m_industries are filled together from one reply, and the search
 * translates the combo's text into a code through that reply. The list rows carry the merchant id,
 * which the details dialog uses for its own request.
 */
#include "banking/customers/CMerchantQueryView.h"

#include "app/MessageBox.h"
#include "app/OperLogBuilder.h"
#include "banking/CouponRules.h"
#include "banking/CustomerSession.h"
#include "banking/cards/BankingUi.h"
#include "banking/customers/CMerchantDetailDlg.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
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

CPagedListView::Options MerchantQueryViewOptions()
{
    CPagedListView::Options o = CPagedListView::WideOptions(0.05);
    o.jumpVisible = true;
    return o;
}

QList<CPagedListView::Column> MerchantQueryViewColumns()
{
    return { { QStringLiteral("商户名称"), 0.2 }, { QStringLiteral("客户号"), 0.15 },
        { QStringLiteral("联系人"), 0.15 }, { QStringLiteral("联系电话"), 0.15 },
        { QStringLiteral("商户分类"), 0.25 } };
}

} // namespace

CMerchantQueryView::CMerchantQueryView(QWidget* parent)
    : CPagedListView(parent, MerchantQueryViewColumns(), MerchantQueryViewOptions())
{
    setObjectName(QStringLiteral("203"));
    QWidget* top = TopArea();
    m_name = BankingUi::NewEdit(top, 1331, QStringLiteral("商户名称"));
    m_name->setFixedWidth(200);
    m_industry = new QComboBox(top);
    m_industry->setObjectName(QStringLiteral("1002"));
    m_industry->setAccessibleName(QStringLiteral("商户分类"));
    // The form keeps the industry filter hidden and disabled; the search sends its text.
    m_industry->setVisible(false);
    m_industry->setEnabled(false);
    m_btnQuery = BankingUi::NewButton(top, 7466, QStringLiteral("查询"));
    m_btnQuery->setDefault(true);
    StyleTextButton(m_btnQuery);
    m_btnQuery->setMinimumWidth(70);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 4, 0);
    row->setSpacing(6);
    row->addWidget(NewStaticLabel(QStringLiteral("商户名称"), top));
    row->addWidget(m_name);
    row->addWidget(m_industry);
    row->addSpacing(10);
    row->addWidget(m_btnQuery);
    row->addStretch(1);

    List()->setAccessibleName(QStringLiteral("特约商户"));

    // The page jump follows this list's own rule: the edit's whole-number value, 0 refused
    // as a wrong entry, anything beyond the page count (negatives included) as too large.
    CPagerBar* bar = PagerBar();
    // Removes the bar's own handlers, or one click would run its jump rule as well as this one.
    // The validator goes too, because QLineEdit holds back returnPressed while a validator rejects
    // the text, and OnJumpPage() has to see such entries to answer them with its own messages.
    bar->JumpButton()->disconnect(bar);
    bar->PageEdit()->disconnect(bar);
    bar->PageEdit()->setValidator(nullptr);
    connect(bar->JumpButton(), &QPushButton::clicked, this, &CMerchantQueryView::OnJumpPage);
    connect(bar->PageEdit(), &QLineEdit::returnPressed, this, &CMerchantQueryView::OnJumpPage);
    connect(m_btnQuery, &QPushButton::clicked, this, &CMerchantQueryView::OnQuery);
    connect(m_name, &QLineEdit::returnPressed, this, &CMerchantQueryView::OnQuery);
}

void CMerchantQueryView::OnViewQuery(int)
{
    QueryIndustryList();
}

void CMerchantQueryView::QueryIndustryList()
{
    // A filled combo means the industries are already here, so the search can start at once.
    // Otherwise it starts from FillIndustryCombo() when the reply arrives.
    if (m_industry->count() > 0) {
        QueryMerchants();
        return;
    }
    pb::MerchantInfoMsg::Request request;
    request.set_custtype("ddd");
    SendPacket(request.SerializeAsString(), kMerchantInfo_13031, kConnBusiness, true);
}

void CMerchantQueryView::FillIndustryCombo(const Reply& reply)
{
    if (m_industry->count() == 0) {
        m_industries = reply;
        // The blank entry goes in even when the reply lists no industry, so the count is then 1
        // and the industries are not asked for again.
        m_industry->addItem(QString(), -1);
        for (int i = 0; i < reply.codeindustry_size(); ++i)
            m_industry->addItem(FromGbk(reply.codeindustry(i).grandname()), i);
        // Qt selects the first entry added to an empty combo; -1 undoes that, so the search starts
        // with no industry chosen.
        m_industry->setCurrentIndex(-1);
    }
    QueryMerchants();
}

void CMerchantQueryView::QueryMerchants()
{
    const QString industry = GetTrimmedWindowText(m_industry);
    // Stays empty when no industry name equals the combo's text. With duplicate names the first
    // one in the reply supplies the code.
    std::string custType;
    for (const auto& bean : m_industries.codeindustry())
        if (FromGbk(bean.grandname()) == industry) {
            custType = bean.grandcode();
            break;
        }
    pb::MerchantInfoMsg::Request request;
    request.set_custtype(custType);
    request.set_custname(ToGbk(GetTrimmedWindowText(m_name)));
    *request.mutable_operlogbean() = MakeOperLogBean({ QStringLiteral("特约商户查询"), QStringLiteral("查询"),
        QStringLiteral("特约商户查询"), QStringLiteral("PC 客户端查询明细"), CustomerSession().custid() });
    SendPageRequest(request, kMerchantInfo_13032);
}

void CMerchantQueryView::FillMerchantList(const Reply& reply)
{
    BeginFill();
    // The id is stored with the row as decimal text; OnListDoubleClicked() reads it back through
    // RowId().
    for (const auto& m : reply.merchantinfolist())
        AddRow({ FromGbk(m.custname()), FromGbk(m.custno()), FromGbk(m.contactperson()), FromGbk(m.tel()),
                   FromGbk(m.custbigtypename()) },
            QString::number(m.id()));
    EndFill(reply.pageinfo().total());
}

void CMerchantQueryView::ShowMerchantDetail(const DetailReply& reply)
{
    // A closed dialog can exist for a moment until Qt deletes it, so the pointer alone does not
    // prove that it is open.
    if (m_detail && m_detail->isVisible())
        m_detail->FillDetail(reply.merchantinfolist());
}

void CMerchantQueryView::OnQuery()
{
    QueryFirstPage();
}

void CMerchantQueryView::OnJumpPage()
{
    QLineEdit* edit = PagerBar()->PageEdit();
    const QString text = edit->text();
    if (text.isEmpty())
        return;
    const long long n = CouponRules::IntegerValue(text);
    QString message;
    // Example with 5 pages: 0 gives the first message, 6 and -1 the second, and 5 passes. With a
    // page count of 0 any positive number is too large.
    if (n == 0)
        message = kJumpInvalid;
    else if (n < 0 || n > Pager().PageCount())
        message = kJumpTooLarge;
    if (!message.isEmpty()) {
        Warn(message);
        edit->setFocus();
        return;
    }
    // The pager counts from 0, so entry 3 sets index 2. The checks above keep n between 1 and the
    // page count, which makes the cast to int harmless.
    Pager().SetPageIndex(static_cast<int>(n - 1));
    QueryMerchants();
}

void CMerchantQueryView::OnListDoubleClicked()
{
    const int row = List()->GetSelectedRow();
    // While a details dialog exists a second one is refused. WA_DeleteOnClose deletes it after
    // closing, the QPointer then turns null, and the next double click works again.
    if (row < 0 || m_detail)
        return;
    m_detail = new CMerchantDetailDlg(RowId(row), this);
    m_detail->setAttribute(Qt::WA_DeleteOnClose);
    m_detail->open();
    // Asked after open(), because ShowMerchantDetail() accepts the answer only for a visible
    // dialog. open() returns at once, so this line runs while the dialog is up.
    m_detail->QueryDetail();
}

#include "moc_CMerchantQueryView.cpp"
