/*
 * Keeps a paged bank list in step with the server. Each paging handler first moves the index in
 * m_pager and then calls QueryPage, which builds its request from that index and the name field,
 * so the index must be set before the call. The rows and the pager display change later, when
 * FillBankList gets the reply and keeps it in m_kept. A double click goes through the row's item
 * data to PickBank, which searches that same reply. OnInitDialog has to be called after
 * construction, because the constructor neither makes the columns nor sends a query.
 */
#include "banking/cards/CSelectBankDlg.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/Skin.h"
#include "banking/BankCardRules.h"
#include "banking/cards/BankingUi.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/SecurityUi.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace SecurityUi;

CSelectBankDlg::CSelectBankDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("5021"));
    setWindowTitle(QStringLiteral("选择银行"));
    ApplySkinBackground(this);
    m_name = BankingUi::NewEdit(this, 1011, QStringLiteral("银行名称"));
    m_query = NewButton(this, 1019, QStringLiteral("查询"));
    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("1025"));
    m_list->setAccessibleName(QStringLiteral("银行列表"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_first = NewButton(this, 1234, QStringLiteral("首页"));
    m_previous = NewButton(this, 1233, QStringLiteral("上一页"));
    m_next = NewButton(this, 1235, QStringLiteral("下一页"));
    m_last = NewButton(this, 1236, QStringLiteral("尾页"));
    m_pageEdit = BankingUi::NewEdit(this, 1237, QStringLiteral("页数"));
    // At most nine digits and no sign can be typed, but an empty field and 0 still pass, so
    // OnJumpPage checks both.
    m_pageEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_pageEdit));
    m_pageEdit->setFixedWidth(40);
    m_jump = NewButton(this, 1403, QStringLiteral("跳转"));
    m_pageText = NewStatic(this, 1238, QString());
    InitPagerButtons(m_previous, m_next, m_first, m_last, m_jump);

    auto* top = new QHBoxLayout;
    top->addWidget(NewStatic(this, -1, QStringLiteral("银行名称：")));
    top->addWidget(m_name, 1);
    top->addWidget(m_query);
    auto* pager = new QHBoxLayout;
    pager->addWidget(m_pageText);
    pager->addStretch(1);
    for (QWidget* w :
        { static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_next),
            static_cast<QWidget*>(m_last), static_cast<QWidget*>(m_pageEdit), static_cast<QWidget*>(m_jump) })
        pager->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(pager);
    // Room for a full page: ten rows of 33 pixels, the height SetupList sets, plus 130 for
    // everything else, which makes 460.
    resize(560, 33 * kPageSize + 130);

    connect(m_query, &QPushButton::clicked, this, &CSelectBankDlg::QueryFirstPage);
    connect(m_first, &QPushButton::clicked, this, &CSelectBankDlg::OnFirstPage);
    connect(m_previous, &QPushButton::clicked, this, &CSelectBankDlg::OnPreviousPage);
    connect(m_next, &QPushButton::clicked, this, &CSelectBankDlg::OnNextPage);
    connect(m_last, &QPushButton::clicked, this, &CSelectBankDlg::OnLastPage);
    connect(m_jump, &QPushButton::clicked, this, &CSelectBankDlg::OnJumpPage);
    connect(m_list, &CMyListCtrl::cellDoubleClicked, this, &CSelectBankDlg::OnDoubleClick);
    // Both edits send their key presses through eventFilter, where Enter starts a query or a jump.
    m_name->installEventFilter(this);
    m_pageEdit->installEventFilter(this);
}

void CSelectBankDlg::OnInitDialog()
{
    SetupList();
    // Puts the pager into its state for an empty list until the first reply arrives.
    UpdatePager(0);
    QueryFirstPage();
}

void CSelectBankDlg::SetupList()
{
    // Dropping the old columns first lets this run again without doubling them. Column 0 has no
    // width and takes the empty text of InsertItem; the visible texts start at column 1.
    m_list->setColumnCount(0);
    m_list->InsertColumn(0, QString(), Qt::AlignLeft, 0);
    m_list->InsertColumn(1, QStringLiteral("序号"), Qt::AlignLeft, 40);
    m_list->InsertColumn(2, QStringLiteral("银行名称"), Qt::AlignLeft, 450);
    m_list->SetTextColor(kStaticTextColor);
    m_list->SetBkColor(Skin::Current());
    m_list->SetRowHeight(33);
}

void CSelectBankDlg::QueryFirstPage()
{
    m_pager.SetPageIndex(0);
    QueryPage();
}

bool CSelectBankDlg::QueryPage()
{
    com::quorvel::tc::common::buff::ChinaUnionPaySupportBankMsg_Request req;
    req.set_showcount(kPageSize);
    req.set_currentpage(m_pager.RequestPage());
    const QString name = GetTrimmedWindowText(m_name);
    // With a blank name the field is left unset instead of being sent as an empty string.
    if (!name.isEmpty())
        req.set_bankname(ToGbk(name));
    req.set_selecttype("1");
    return SendPacket(req.SerializeAsString(), kChinaUnionPaySupportBank_13732, kConnBusiness, true);
}

void CSelectBankDlg::FillBankList(const BankList& reply)
{
    // Replaced together with the rows, since PickBank looks up a row's id in this reply.
    m_kept = reply;
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    for (int i = 0; i < reply.rsplist_size(); ++i) {
        const BankInfo& bank = reply.rsplist(i);
        const int row = m_list->InsertItem(i, QString());
        // The id is parsed here exactly as in PickBank, so the two numbers can be compared.
        m_list->SetItemData(row, BankCardRules::ParseId(FromGbk(bank.bankid())));
        // Numbering starts at 1 on every page; it is the place within the page, not in the whole
        // result.
        m_list->SetItemText(row, 1, QString::number(i + 1));
        m_list->SetItemText(row, 2, FromGbk(bank.bankname()));
    }
    m_list->setUpdatesEnabled(true);
    // Must come after the rows are inserted, because UpdatePager reads the list's item count.
    UpdatePager(reply.pageinfo().total());
}

void CSelectBankDlg::UpdatePager(long long total)
{
    m_pager.SetTotal(total, m_list->GetItemCount() > 0);
    ApplyPagerState(m_pager, m_previous, m_next, m_first, m_last, m_pageText);
}

void CSelectBankDlg::OnFirstPage()
{
    m_pager.SetPageIndex(0);
    QueryPage();
}

void CSelectBankDlg::OnPreviousPage()
{
    if (m_pager.PageIndex() > 0) {
        m_pager.SetPageIndex(m_pager.PageIndex() - 1);
        QueryPage();
    }
}

void CSelectBankDlg::OnNextPage()
{
    // The index counts from 0. With 3 pages, index 1 gives 2 < 3 and moves on, while index 2 gives
    // 3 < 3 and leads to the message. A single page or an empty result also ends at the message.
    if (m_pager.PageIndex() + 1 < m_pager.PageCount()) {
        m_pager.SetPageIndex(m_pager.PageIndex() + 1);
        QueryPage();
        return;
    }
    CclaimdeskApp* app = theAppPtr();
    ShowMessage(app ? app->MessageOwner() : this, QStringLiteral("已到最后一页!"), QStringLiteral("提示"),
        QMessageBox::Information);
}

void CSelectBankDlg::OnLastPage()
{
    m_pager.SetPageIndex(m_pager.PageCount() - 1);
    QueryPage();
}

void CSelectBankDlg::OnJumpPage()
{
    const QString text = GetTrimmedWindowText(m_pageEdit);
    if (text.isEmpty()) {
        ShowMessage(this, QStringLiteral("请输入页数"), QString(), QMessageBox::NoIcon);
        m_pageEdit->setFocus();
        return;
    }
    bool ok = false;
    const long long n = text.toLongLong(&ok);
    // The customer counts pages from 1 and the pager from 0: with 5 pages, "5" becomes index 4,
    // while "0" and "6" are refused. The upper bound also keeps the cast to int below from losing
    // digits.
    if (!ok || n < 1 || n > m_pager.PageCount()) {
        Warn(this, QStringLiteral("输入的页码有误，请检查。"));
        return;
    }
    m_pager.SetPageIndex(int(n - 1));
    QueryPage();
}

bool CSelectBankDlg::PickBank(qint64 bankId)
{
    // Cleared first, so a failed search leaves the flag at 0. m_pickedBank is not cleared then, so
    // it means something only while the flag is 1.
    m_picked = 0;
    for (const BankInfo& bank : m_kept.rsplist()) {
        if (BankCardRules::ParseId(FromGbk(bank.bankid())) == bankId) {
            // A copy, so the pick does not depend on m_kept afterwards. If two entries share an
            // id, the first one is taken.
            m_pickedBank = bank;
            m_picked = 1;
            accept();
            return true;
        }
    }
    return false;
}

void CSelectBankDlg::OnDoubleClick()
{
    const int row = m_list->GetSelectedRow();
    if (row >= 0)
        PickBank(m_list->GetItemData(row));
}

bool CSelectBankDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_name)
                QueryPage();
            else if (watched == m_pageEdit)
                OnJumpPage();
            // Enter is consumed here, so neither the edit nor the dialog handles it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CSelectBankDlg::keyPressEvent(QKeyEvent* event)
{
    // Esc and Enter never close the picker: only a pick or the window's close button do.
    if (!SwallowDialogKeys(event))
        QDialog::keyPressEvent(event);
}

#include "moc_CSelectBankDlg.cpp"
