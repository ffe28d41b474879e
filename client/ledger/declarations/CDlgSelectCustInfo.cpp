/*
 * Lets the user search registered customers by name and pick one from a paged list. A search or a
 * pager click goes through QueryPage, which sends the request; FillList later takes the reply,
 * keeps a copy and shows one row per customer. A double-click reads the id stored on the row,
 * refuses the logged-in customer, and has TakeCustomer look the id up in the kept reply to fill
 * the result texts. RunPicker wraps the modal run and copies these texts out before the dialog is
 * deleted.
 */
#include "ledger/declarations/CDlgSelectCustInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/Settings.h"
#include "app/Skin.h"
#include "login/CLoginDlgEx.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"
#include "ui/WidgetHelpers.h"

namespace {
const QString kDlgSelectCustInfoTitle = QStringLiteral("提示");

// Whole-number texts compare by value (any length, leading zeros ignored); others as text.
QString IdKey(const QString& id)
{
    QString t = id.trimmed();
    bool digits = !t.isEmpty();
    for (QChar c : t)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        return t;
    // The size test leaves the last digit in place, so "000" becomes "0" and not an empty text.
    while (t.size() > 1 && t.front() == u'0')
        t.remove(0, 1);
    return t;
}
}

CDlgSelectCustInfo::CDlgSelectCustInfo(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgSelectCustInfo"));
    setWindowTitle(QStringLiteral("选择客户"));
    setWindowFlags((windowFlags() | Qt::Dialog) & ~Qt::WindowContextHelpButtonHint);
    const QColor skin = Skin::Current();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, skin);
    setPalette(pal);
    SetEnabledColor(this, QPalette::WindowText, kStaticTextColor);
    setAutoFillBackground(true);

    auto* nameLabel = new QLabel(QStringLiteral("客户名称"), this);
    auto* marker = new QLabel(QStringLiteral("*"), this);
    SetRedStaticStyle(marker);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edit1019"));
    m_name->setAccessibleName(nameLabel->text());
    m_query = new QPushButton(QStringLiteral("查询"), this);
    m_query->setObjectName(QStringLiteral("btn7466"));
    m_query->setDefault(true);
    m_clear = new QPushButton(QStringLiteral("清空"), this);
    m_clear->setObjectName(QStringLiteral("btn1265"));
    StyleTextButton(m_query);
    StyleTextButton(m_clear);
    m_query->setDefault(true);
    auto* tipLabel = new QLabel(QStringLiteral("温馨提示："), this);
    SetRedStaticStyle(tipLabel);
    tipLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_hint = new QLabel(HintText(), this);
    m_hint->setWordWrap(true);
    m_hint->setTextFormat(Qt::PlainText);

    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("list1312"));
    m_list->setAccessibleName(QStringLiteral("客户列表"));
    m_list->InsertColumn(0, QStringLiteral("序号"), Qt::AlignCenter, 40);
    m_list->InsertColumn(1, QStringLiteral("客户号"), Qt::AlignLeft, 120);
    m_list->InsertColumn(2, QStringLiteral("客户名称"), Qt::AlignLeft, 200);
    m_list->InsertColumn(3, QStringLiteral("手机号"), Qt::AlignLeft, 100);
    m_list->SetTextColor(kStaticTextColor);
    m_list->SetBkColor(skin);
    m_list->SetRowHeight(28);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    m_bar = new CPagerBar(this, kPageSize);
    CPagerBar::Texts texts;
    texts.previous = QStringLiteral("上页");
    texts.next = QStringLiteral("下页");
    m_bar->SetTexts(texts);
    m_bar->SetJumpVisible(true);
    m_bar->SetClampIndex(true);

    auto* search = new QHBoxLayout;
    search->addWidget(nameLabel);
    search->addWidget(marker);
    search->addWidget(m_name, 1);
    search->addWidget(m_query);
    search->addWidget(m_clear);
    auto* hint = new QHBoxLayout;
    hint->addWidget(tipLabel, 0, Qt::AlignTop);
    hint->addWidget(m_hint, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 6);
    layout->addLayout(search);
    layout->addLayout(hint);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_bar);
    resize(640, 470);

    // The button goes through OnQuery, which returns to the first page. The pager calls QueryPage
    // directly, so the page it has just chosen is kept.
    connect(m_query, &QPushButton::clicked, this, &CDlgSelectCustInfo::OnQuery);
    connect(m_clear, &QPushButton::clicked, this, &CDlgSelectCustInfo::OnClear);
    connect(m_bar, &CPagerBar::pageRequested, this, &CDlgSelectCustInfo::QueryPage);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int, int) { OnListDblClk(); });
}

CDlgSelectCustInfo::~CDlgSelectCustInfo() = default;

QString CDlgSelectCustInfo::HintText()
{
    return QStringLiteral(
        "对方如尚未注册债权账号，请邀请对方登录%1网站（%2）免费注册，注册后双方的债权债务即可相互抵销。")
        .arg(AppSettings::LedgerSiteName(), CLoginDlgEx::WebHost());
}

bool CDlgSelectCustInfo::RunPicker(QWidget* parent, Result& out)
{
    CclaimdeskApp* app = theAppPtr();
    // exec runs a nested event loop in which the parent, and the picker with it, may be destroyed.
    // The guarded pointer then turns null, the results are not read, and the delete below does
    // nothing.
    QPointer<CDlgSelectCustInfo> picker = new CDlgSelectCustInfo(parent);
    if (app)
        app->m_pSelectCustDlg = picker.data();
    const int result = picker->exec();
    bool taken = false;
    if (picker && result == IDOK) {
        // Copied while the picker still exists. When the run is cancelled, `out` keeps whatever
        // the caller had in it.
        out = { picker->m_strOrgId, picker->m_strOrgName, picker->m_strCustNo, picker->m_strCustName,
            picker->m_strMobile, picker->m_strCustId, picker->m_strIsCorp, picker->m_strIsCorpName };
        taken = true;
    }
    // The registration goes first, so no reply can reach a released picker.
    if (app && app->m_pSelectCustDlg == picker.data())
        app->m_pSelectCustDlg = nullptr;
    delete picker.data();
    return taken;
}

void CDlgSelectCustInfo::Warn(const QString& text)
{
    ShowMessage(this, text, kDlgSelectCustInfoTitle, QMessageBox::Warning);
}

int CDlgSelectCustInfo::PageIndex() const
{
    return m_bar->Pager().PageIndex();
}

int CDlgSelectCustInfo::PageCount() const
{
    return m_bar->Pager().PageCount();
}

QString CDlgSelectCustInfo::PageText() const
{
    return m_bar->PageText();
}

void CDlgSelectCustInfo::OnQuery()
{
    // A new name may have fewer pages than the last one, so the search starts again at the first
    // page.
    m_bar->Pager().SetPageIndex(0);
    QueryPage();
}

void CDlgSelectCustInfo::QueryPage()
{
    // The name is read from the edit at each request, so paging after the text was changed
    // searches for the new text.
    const QString name = GetTrimmedWindowText(m_name);
    if (name.isEmpty()) {
        Warn(QStringLiteral("请输入客户名称"));
        m_name->setFocus();
        return;
    }
    com::quorvel::tc::common::buff::SelectCustInfoMsg::Request request;
    request.set_showcount(kPageSize);
    request.set_currentpage(m_bar->Pager().RequestPage());
    request.set_custname(ToGbk(name));
    SendPacket(request.SerializeAsString(), kSelectCustInfo_13526, kConnBusiness, true);
}

void CDlgSelectCustInfo::FillList(const Reply& reply)
{
    m_list->setUpdatesEnabled(false);
    // TakeCustomer searches this copy on a double-click, so it has to belong to the same page as
    // the rows built below.
    m_reply = reply;
    m_list->DeleteAllItems();
    if (m_reply.custinfolist_size() == 0)
        Warn(QStringLiteral("未找到符合条件的客户信息，请确认该客户已注册债权账号。"));
    int row = 0;
    for (const auto& c : m_reply.custinfolist()) {
        // The number restarts at 1 on each page; it is the position in this reply, not in the
        // whole result.
        m_list->AppendRow(
            { QString::number(row + 1), FromGbk(c.custno()), FromGbk(c.custname()), FromGbk(c.mobile()) });
        // The customer id has no column of its own. It is kept as data on the first cell, where
        // OnListDblClk reads it under the same role.
        if (QTableWidgetItem* it = m_list->item(row, 0))
            it->setData(Qt::UserRole + 1, FromGbk(c.custid()));
        ++row;
    }
    m_list->setUpdatesEnabled(true);
    // Without page information the total counts as 0, even when the reply holds rows; the pager is
    // told separately whether the list has any.
    m_nTotal = m_reply.has_pageinfo() ? m_reply.pageinfo().total() : 0;
    UpdatePager();
}

void CDlgSelectCustInfo::UpdatePager()
{
    m_bar->SetTotal(m_nTotal, m_list->GetItemCount() > 0);
}

// Works on the dialog only: no request is sent, and the results of an earlier pick are not
// touched.
void CDlgSelectCustInfo::OnClear()
{
    m_name->clear();
    m_list->DeleteAllItems();
    m_nTotal = 0;
    UpdatePager();
}

void CDlgSelectCustInfo::OnListDblClk()
{
    const int row = m_list->GetSelectedRow();
    if (row < 0) {
        m_strCustId.clear();
        return;
    }
    const QTableWidgetItem* it = m_list->item(row, 0);
    const QString id = it ? it->data(Qt::UserRole + 1).toString() : QString();
    CclaimdeskApp* app = theAppPtr();
    const QString own = app ? FromGbk(app->m_loginResponse.custid()) : QString();
    // The ids are compared through IdKey, so "0012" and "12" count as the same customer. With a
    // blank own id the test is skipped, since a row without an id would otherwise match it.
    if (!own.trimmed().isEmpty() && IdKey(id) == IdKey(own)) {
        Warn(QStringLiteral("不可以选择当前客户"));
        return;
    }
    // The dialog closes only when the id was found in the kept reply; otherwise it stays open for
    // another choice.
    if (TakeCustomer(id))
        done(IDOK);
}

bool CDlgSelectCustInfo::TakeCustomer(const QString& custId)
{
    bool taken = false;
    // The id must match exactly here, without IdKey, because the row's text came from this same
    // reply. The loop does not stop at the first match, so with duplicate ids the last one fills
    // the results.
    for (const auto& c : m_reply.custinfolist()) {
        if (FromGbk(c.custid()) != custId)
            continue;
        m_strOrgId = FromGbk(c.orgid());
        m_strOrgName = FromGbk(c.orgname());
        m_strCustNo = FromGbk(c.custno());
        m_strCustName = FromGbk(c.custname());
        m_strMobile = FromGbk(c.mobile());
        m_strCustId = FromGbk(c.custid());
        m_strIsCorp = FromGbk(c.iscorp());
        m_strIsCorpName = FromGbk(c.iscorpname());
        taken = true;
    }
    return taken;
}

void CDlgSelectCustInfo::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int w = contentsRect().width();
    // Shares of the dialog's width for the four columns, cut to whole pixels: a width of 630 gives
    // 37, 126, 220 and 94. They add up to 0.76, so part of the width is not assigned.
    const double fractions[] = { 0.06, 0.2, 0.35, 0.15 };
    for (int c = 0; c < 4; ++c)
        m_list->SetColumnWidth(c, static_cast<int>(w * fractions[c]));
}

#include "moc_CDlgSelectCustInfo.cpp"
