/*
 * Builds a read-only form for one merchant, sends the request for its details and writes the
 * answer into the form. The widgets are tied to the data by numeric ids: Field() looks a child up
 * by its id as object name, and FillDetail() pairs the same ids with strings of the bean.
 * QueryDetail() sends without waiting, so the form stays blank until the owner passes the answer
 * to FillDetail(). Texts come in GBK and are decoded on their way into the widgets.
 */
#include "banking/customers/CMerchantDetailDlg.h"

#include "banking/CouponRules.h"
#include "banking/cards/BankingUi.h"
#include "frame/COfflineBrowser.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/SecurityUi.h"
#include "ui/WidgetHelpers.h"

#include "CustQuery.pb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// The id becomes the object name, by which Field() finds the box later. The palette is read from
// the edit and put back with the text colour changed, so its other colours stay as they were.
QPlainTextEdit* MultiLine(QWidget* parent, int id, const QString& label)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setAccessibleName(label);
    edit->setReadOnly(true);
    edit->setFixedHeight(54);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, kStaticTextColor);
    edit->setPalette(pal);
    return edit;
}

} // namespace

CMerchantDetailDlg::CMerchantDetailDlg(const QString& merchantId, QWidget* parent)
    : QDialog(parent)
    , m_id(merchantId)
    , m_browser(new COfflineBrowser(this))
{
    setObjectName(QStringLiteral("204"));
    setWindowTitle(QStringLiteral("特约商户信息"));
    SecurityUi::ApplySkinBackground(this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 16, 18, 16);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    // A pair takes two grid columns: with col 2 the label goes to column 2 and the edit to column
    // 3. Hence the stretch on columns 1 and 3 below, which widens the edits and not the labels.
    auto single = [&](int row, int col, int id, const QString& label) {
        grid->addWidget(NewStaticLabel(label, this), row, col, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(BankingUi::NewEdit(this, id, label, true), row, col + 1);
    };
    single(0, 0, 1331, QStringLiteral("商户名称"));
    single(0, 2, 1001, QStringLiteral("客户号"));
    single(1, 0, 1003, QStringLiteral("商户分类"));
    grid->addWidget(NewStaticLabel(QStringLiteral("联系方式"), this), 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    auto* contact = new QHBoxLayout;
    contact->addWidget(BankingUi::NewEdit(this, 1013, QStringLiteral("联系人"), true));
    contact->addWidget(BankingUi::NewEdit(this, 1004, QStringLiteral("联系电话"), true));
    grid->addLayout(contact, 1, 3);
    grid->addWidget(NewStaticLabel(QStringLiteral("联系地址"), this), 2, 0, Qt::AlignRight | Qt::AlignVCenter);
    auto* address = new QHBoxLayout;
    address->addWidget(BankingUi::NewEdit(this, 1006, QStringLiteral("省"), true), 1);
    address->addWidget(BankingUi::NewEdit(this, 1007, QStringLiteral("市"), true), 1);
    address->addWidget(BankingUi::NewEdit(this, 1008, QStringLiteral("区县"), true), 1);
    address->addWidget(BankingUi::NewEdit(this, 1005, QStringLiteral("联系地址"), true), 3);
    // One row high and three columns wide, so the address line runs under both pairs above. Its
    // last edit has 3 of the 6 stretch parts, the three region edits one part each.
    grid->addLayout(address, 2, 1, 1, 3);
    auto multi = [&](int row, int id, const QString& label) {
        grid->addWidget(NewStaticLabel(label, this), row, 0, Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(MultiLine(this, id, label), row, 1, 1, 3);
    };
    multi(3, 1011, QStringLiteral("合作方式"));
    multi(4, 1009, QStringLiteral("主营产品"));
    multi(5, 1012, QStringLiteral("使用规则"));
    grid->addWidget(NewStaticLabel(QStringLiteral("商户介绍"), this), 6, 0, Qt::AlignRight | Qt::AlignTop);
    m_browser->setObjectName(QStringLiteral("4561"));
    m_browser->setAccessibleName(QStringLiteral("商户介绍"));
    m_browser->setMinimumHeight(200);
    grid->addWidget(m_browser, 6, 1, 1, 3);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    resize(720, 620);
}

// Null when no child bears this id. The result is a plain QWidget, so a caller that needs the text
// must cast it, as FillDetail() does.
QWidget* CMerchantDetailDlg::Field(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

bool CMerchantDetailDlg::QueryDetail()
{
    // False without sending when there is no id; otherwise the result is that of SendPacket.
    if (m_id.isEmpty())
        return false;
    pb::MerchantDetailInfoMsg::Request request;
    request.set_id(static_cast<std::int32_t>(CouponRules::IntegerValue(m_id)));
    return SendPacket(request.SerializeAsString(), kMerchantDetailInfo_13033, kConnBusiness, true);
}

void CMerchantDetailDlg::FillDetail(const pb::MerchantInfoBean& bean)
{
    // The table points at the bean's own strings and copies nothing, so it may be used only while
    // the bean lives. An id whose widget is absent or of another type is skipped.
    const std::pair<int, const std::string*> singles[]
        = { { 1331, &bean.custname() }, { 1001, &bean.custno() }, { 1003, &bean.custbigtypename() },
              { 1013, &bean.contactperson() }, { 1004, &bean.tel() }, { 1006, &bean.provincename() },
              { 1007, &bean.cityname() }, { 1008, &bean.countyname() }, { 1005, &bean.addr() } };
    for (const auto& [id, text] : singles)
        if (auto* edit = qobject_cast<QLineEdit*>(Field(id)))
            edit->setText(FromGbk(*text));
    const std::pair<int, const std::string*> multis[]
        = { { 1011, &bean.content() }, { 1009, &bean.mainproducts() }, { 1012, &bean.abstracts() } };
    for (const auto& [id, text] : multis)
        if (auto* edit = qobject_cast<QPlainTextEdit*>(Field(id)))
            edit->setPlainText(FromGbk(*text));
    // The introduction is the one text shown as HTML. The decoded string is also kept, so
    // Introduction() returns what was received and not what the viewer made of it.
    m_intro = FromGbk(bean.qvshowdesc());
    m_browser->setHtml(m_intro);
}

#include "moc_CMerchantDetailDlg.cpp"
