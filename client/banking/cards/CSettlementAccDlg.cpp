/*
 * Shows the customer's receiving accounts and sends the requests that delete one or make it the
 * default. FillAccountList keeps the reply in m_kept and gives each row its index there, and the
 * handlers get from the selected row back to the full record through SelectedEntry, so rows and
 * m_kept must change together. Deleting and setting the default run through selection, question,
 * session customer id and packet in that order, and stopping at one of them sends nothing. Neither
 * touches the list itself; the rows change at the next FillAccountList.
 */
#include "banking/cards/CSettlementAccDlg.h"

#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "app/Skin.h"
#include "banking/BankCardRules.h"
#include "banking/cards/CAddBankCardDlg.h"
#include "banking/photo/CardPhotoFlow.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/SecurityUi.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QPushButton>

using namespace SecurityUi;
namespace pb = com::quorvel::tc::common::buff;

namespace {

struct ColumnInfo {
    const char* title;
    double fraction;
};
// One entry per list column, in the order FillAccountList writes them. The fractions are shares of
// the page's width, not the list's, and add up to 0.77.
const ColumnInfo kColumnInfo[CSettlementAccDlg::kColumns] = {
    { "", 0.0 },
    { "序号", 0.05 },
    { "银行账号", 0.12 },
    { "开户行", 0.12 },
    { "开户行省", 0.12 },
    { "开户行市", 0.12 },
    { "支行名称", 0.12 },
    { "默认账户", 0.12 },
};

// The values fill AccountTexts by position: account name, number, bank, branch. A changed order
// would still compile, as all four are texts, but the questions would show them in the wrong
// places.
BankCardRules::AccountTexts TextsOf(const pb::CustBankAccountBean& a)
{
    return { FromGbk(a.bankaccountname()), FromGbk(a.bankaccountno()), FromGbk(a.bankname()),
        FromGbk(a.bankbranchname()) };
}

} // namespace

CSettlementAccDlg::CSettlementAccDlg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("5016"));
    ApplySkinBackground(this);
    m_add = NewButton(this, 1004, QStringLiteral("添加银行卡"));
    m_delete = NewButton(this, 1008, QStringLiteral("删除银行卡"));
    m_default = NewButton(this, 1086, QStringLiteral("设置默认账户"));
    for (QPushButton* b : { m_add, m_delete, m_default }) {
        StyleTextButton(b);
        b->adjustSize();
        // Grows with the caption but is at least 100 wide; resizeEvent places the buttons by these
        // widths.
        b->resize(qMax(b->width(), 100), 28);
    }
    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("1025"));
    m_list->setAccessibleName(QStringLiteral("收款账户"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    SetupList();

    connect(m_add, &QPushButton::clicked, this, &CSettlementAccDlg::OnAddCard);
    connect(m_delete, &QPushButton::clicked, this, &CSettlementAccDlg::OnDeleteCard);
    connect(m_default, &QPushButton::clicked, this, &CSettlementAccDlg::OnSetDefault);
    // The photo re-upload exists but the page never shows it.
    m_reupload = NewButton(this, 1150, QStringLiteral("重传银行卡照片"));
    m_reupload->hide();
    connect(m_reupload, &QPushButton::clicked, this, &CSettlementAccDlg::OnReuploadPhoto);
}

CSettlementAccDlg::~CSettlementAccDlg() = default;

void CSettlementAccDlg::SetupList()
{
    // FillAccountList calls this for every reply, so the old columns have to go before new ones
    // are added.
    m_list->setColumnCount(0);
    for (int c = 0; c < kColumns; ++c)
        m_list->InsertColumn(c, QString::fromUtf8(kColumnInfo[c].title));
    ApplyColumnWidths();
    m_list->SetTextColor(kStaticTextColor);
    m_list->SetBkColor(Skin::Current());
    m_list->SetRowHeight(33);
}

void CSettlementAccDlg::ApplyColumnWidths()
{
    for (int c = 0; c < kColumns; ++c)
        m_list->SetColumnWidth(c, GetScaledClientWidth(this, kColumnInfo[c].fraction));
}

void CSettlementAccDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The buttons in a row 16 pixels below the top, 10 pixels apart; the list under them.
    const int left = 10;
    int x = left;
    for (QPushButton* b : { m_add, m_delete, m_default }) {
        b->move(x, 16);
        x += b->width() + 10;
    }
    // The buttons end at 16 + 28 = 44, which leaves 18 pixels above the list. A page 800 wide
    // gives a list of 770; qMax stops a page narrower than 30 from giving a negative width.
    m_list->setGeometry(left, 62, qMax(0, width() - 2 * left - 10), height() / 2);
    // The widths are shares of the page, so they have to be worked out again at each new size.
    ApplyColumnWidths();
}

void CSettlementAccDlg::FillAccountList(const AccountList& reply)
{
    SetupList();
    m_kept = reply;
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    for (int i = 0; i < reply.rsplist_size(); ++i) {
        const pb::CustBankAccountBean& a = reply.rsplist(i);
        const int row = m_list->InsertItem(i, QString());
        // The index into m_kept, which SelectedEntry reads back; the visible number in column 1 is
        // one higher.
        m_list->SetItemData(row, i);
        m_list->SetItemText(row, 1, QString::number(i + 1));
        m_list->SetItemText(row, 2, BankCardRules::MaskAccountNumber(FromGbk(a.bankaccountno())));
        m_list->SetItemText(row, 3, FromGbk(a.bankname()));
        m_list->SetItemText(row, 4, FromGbk(a.bankprovince()));
        m_list->SetItemText(row, 5, FromGbk(a.bankcity()));
        m_list->SetItemText(row, 6, FromGbk(a.bankbranchname()));
        m_list->SetItemText(row, 7, a.ismaster() == "1" ? QStringLiteral("是") : QStringLiteral("否"));
    }
    m_list->setUpdatesEnabled(true);
}

// Gives a pointer into m_kept, good only until the next FillAccountList replaces the reply. With
// no row selected the index is -1, so the caller's text is shown and null returned; an index past
// the end is treated the same way.
const pb::CustBankAccountBean* CSettlementAccDlg::SelectedEntry(const QString& noSelection)
{
    const int row = m_list->GetSelectedRow();
    const qint64 index = row >= 0 ? m_list->GetItemData(row) : -1;
    if (index < 0 || index >= m_kept.rsplist_size()) {
        Warn(this, noSelection);
        return nullptr;
    }
    return &m_kept.rsplist(int(index));
}

void CSettlementAccDlg::OnReuploadPhoto()
{
    const pb::CustBankAccountBean* selected = SelectedEntry(QStringLiteral("请选择一条要重传银行卡照片的记录"));
    if (selected)
        CardPhotoFlow::Reupload(this, FromGbk(selected->id()), false);
}

bool CSettlementAccDlg::OnDeleteCard()
{
    const pb::CustBankAccountBean* selected = SelectedEntry(QStringLiteral("请选择要删除的银行账户。"));
    if (!selected)
        return false;
    // A copy: a new list may replace the kept reply while the question is open.
    const pb::CustBankAccountBean entry = *selected;
    if (!AskYesNo(this, BankCardRules::DeleteQuestion(TextsOf(entry))))
        return false;
    // Read after the question is answered, so the id is that of the session at the time of
    // sending; without one nothing goes out.
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    pb::CustBankCardAuthDeleteMsg_Request req;
    req.set_id(entry.id());
    req.set_custid(*custId);
    req.set_accounttype("2");
    req.set_state(entry.state());
    return SendPacket(req.SerializeAsString(), kCustBankCardAuthDelete_13726, kConnBusiness, true);
}

bool CSettlementAccDlg::OnSetDefault()
{
    const pb::CustBankAccountBean* entry = SelectedEntry(QStringLiteral("请选择要设为默认收款账户的银行账户。"));
    if (!entry)
        return false;
    if (entry->ismaster() == "1") {
        Warn(this, QStringLiteral("该银行账户已是默认账户"));
        return false;
    }
    // Stays "0" when no account is the default yet; otherwise the first one marked "1" gives the
    // id to be replaced.
    std::string oldId = "0";
    for (const pb::CustBankAccountBean& a : m_kept.rsplist()) {
        if (a.ismaster() == "1") {
            oldId = a.id();
            break;
        }
    }
    // Copies: a new list may replace the kept reply while the question is open.
    const std::string newId = entry->id();
    // TextsOf builds its texts before the question opens, and entry is not used after it.
    if (!AskYesNo(this, BankCardRules::DefaultQuestion(TextsOf(*entry))))
        return false;
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    pb::ChangeDefaultBankCardMsg_Request req;
    req.set_custid(*custId);
    req.set_oldid(oldId);
    req.set_newid(newId);
    req.set_accounttype("2");
    return SendPacket(req.SerializeAsString(), kChangeDefaultBankCard_13733, kConnBusiness, true);
}

void CSettlementAccDlg::OnAddCard()
{
    // One add-card dialog at a time: while one exists, another click does nothing.
    if (m_addDlg)
        return;
    m_addDlg = new CAddBankCardDlg(this);
    m_addDlg->setAttribute(Qt::WA_DeleteOnClose);
    m_addDlg->OnInitDialog();
    // open() returns at once, so the dialog is made with new and deletes itself on closing; its
    // OnInitDialog has to run first.
    m_addDlg->open();
}

CAddBankCardDlg* CSettlementAccDlg::OpenAddCardDlg() const
{
    // A dialog that exists but is hidden counts as not open.
    return m_addDlg && m_addDlg->isVisible() ? m_addDlg.data() : nullptr;
}

#include "moc_CSettlementAccDlg.cpp"
