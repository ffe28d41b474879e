/*
 * Pages through notices held by the server and opens one on a double click. The pager buttons
 * change m_nPage and call QueryNotices, which sets a mark and sends the request. When the reply
 * arrives, the dispatcher is expected to call TakeQueryMark and then FillList, which keeps the
 * reply, rebuilds the rows and lets UpdatePager recompute the page count and button states. Table
 * rows and the entries of m_reply share the same index, and OpenSelected depends on that.
 */
#include "social/notices/CViewNoticeInfomation.h"

#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "social/notices/CDlgNoticeInfo.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CViewNoticeInfomation::CViewNoticeInfomation(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("CViewNoticeInfomation"));
    m_btnRefresh = new QPushButton(QStringLiteral("刷新"), this);
    m_btnRefresh->setObjectName(QStringLiteral("btn1494"));
    m_btnRefresh->setGeometry(10, 10, 72, 28);

    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("list0xE000"));
    m_list->setAccessibleName(QStringLiteral("公告资讯"));
    m_list->InsertColumn(0, QString(), Qt::AlignCenter, 0);
    m_list->InsertColumn(1, QStringLiteral("发布日期"), Qt::AlignLeft, 200);
    m_list->InsertColumn(2, QStringLiteral("标题"), Qt::AlignLeft, 400);
    m_list->SetTextColor(QColor(28, 67, 119));
    m_list->SetRowHeight(33);
    // Sorting would move rows away from their index in m_reply, and OpenSelected would then open
    // the wrong notice.
    m_list->setSortingEnabled(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0 only carries the inserted item; the visible texts start at column 1.
    m_list->setColumnHidden(0, true);
    m_list->horizontalHeader()->setStretchLastSection(true);

    m_pageText = new QLabel(this);
    m_pageText->setObjectName(QStringLiteral("pageText1238"));
    m_pageEdit = new QLineEdit(this);
    m_pageEdit->hide();
    m_btnJump = new QPushButton(QStringLiteral("跳转"), this);
    m_btnJump->hide();
    m_btnFirst = new QPushButton(QStringLiteral("首页"), this);
    m_btnLast = new QPushButton(QStringLiteral("尾页"), this);
    m_btnPrev = new QPushButton(QStringLiteral("上一页"), this);
    m_btnNext = new QPushButton(QStringLiteral("下一页"), this);
    InitPagerButtons(m_btnPrev, m_btnNext, m_btnFirst, m_btnLast, m_btnJump);
    for (QPushButton* b : { m_btnFirst, m_btnLast, m_btnPrev, m_btnNext, m_btnJump })
        b->adjustSize();
    m_pageText->resize(360, 20);

    connect(m_btnRefresh, &QPushButton::clicked, this, &CViewNoticeInfomation::QueryNotices);
    connect(m_btnFirst, &QPushButton::clicked, this, [this] {
        m_nPage = 0;
        QueryNotices();
    });
    connect(m_btnPrev, &QPushButton::clicked, this, [this] {
        // Checked here as well as through the button state, so the index can't drop below 0.
        if (m_nPage > 0) {
            --m_nPage;
            QueryNotices();
        }
    });
    connect(m_btnNext, &QPushButton::clicked, this, [this] {
        if (m_nPage + 1 < m_nPageCount) {
            ++m_nPage;
            QueryNotices();
        }
    });
    connect(m_btnLast, &QPushButton::clicked, this, [this] {
        // With no pages the count is 0, and the bound turns the resulting -1 into page 0.
        m_nPage = std::max(0, m_nPageCount - 1);
        QueryNotices();
    });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int, int) { OpenSelected(); });
    // Gives the pager its empty state before the first reply. It touches the list, the page text,
    // the edit and the buttons, so it has to follow their creation.
    UpdatePager(0);
}

void CViewNoticeInfomation::OnViewQuery(int)
{
    QueryNotices();
}

void CViewNoticeInfomation::QueryNotices()
{
    // Set before the packet goes out, so the mark already stands when the reply is dispatched.
    m_bQuerying = true;
    com::quorvel::tc::common::buff::NoticeInfoBean::Request req;
    req.set_showcount(kPageSize);
    // m_nPage counts from 0 and the request from 1, so index 2 asks for page 3.
    req.set_currentpage(m_nPage + 1);
    req.set_range("0");
    std::string bytes;
    req.SerializeToString(&bytes);
    SendPacket(bytes, kNoticePoll, kConnBusiness, true);
}

bool CViewNoticeInfomation::TakeQueryMark()
{
    if (!m_bQuerying)
        return false;
    // Clearing the mark makes one query claim one reply. Two queries sent before a reply still
    // leave a single mark.
    m_bQuerying = false;
    return true;
}

void CViewNoticeInfomation::FillList(const NoticeReply& reply)
{
    // Kept because the table holds only the date and title; OpenSelected takes the content from
    // here.
    m_reply = reply;
    // Holds back repainting until the rows are complete.
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    int row = 0;
    for (const auto& n : m_reply.result()) {
        m_list->InsertItem(row, QString());
        m_list->SetItemText(row, 1, FromGbk(n.releastime()));
        m_list->SetItemText(
            row, 2, QStringLiteral("[") + FromGbk(n.classname()) + QStringLiteral("]") + FromGbk(n.title()));
        ++row;
    }
    m_list->setUpdatesEnabled(true);
    // A reply without page information counts as total 0, which disables the pager buttons on page
    // 0 even if rows were filled.
    UpdatePager(m_reply.has_pageinfo() ? static_cast<int>(m_reply.pageinfo().total()) : 0);
}

void CViewNoticeInfomation::UpdatePager(int total)
{
    m_nTotal = total;
    // Rounds up, so 24 notices make 2 pages and 25 make 3.
    m_nPageCount = total / kPageSize + ((total % kPageSize) != 0 ? 1 : 0);
    // An empty list shows page 0. The rows must be in place before this call, since the row count
    // decides it.
    const int shown = m_list->GetItemCount() > 0 ? m_nPage + 1 : 0;
    m_pageText->setText(
        QStringLiteral("第 %1 页   总页数:%2    总条数:%3 ").arg(shown).arg(std::max(0, m_nPageCount)).arg(total));
    m_pageEdit->setText(QString::number(shown));
    // A negative total disables the four paging buttons whatever the current page is.
    if (total < 0) {
        for (QPushButton* b : { m_btnFirst, m_btnLast, m_btnPrev, m_btnNext })
            b->setEnabled(false);
        return;
    }
    // With 25 notices the last index is 2: 2 + 1 < 3 is false, so next and last are off there.
    m_btnNext->setEnabled(m_nPage + 1 < m_nPageCount);
    m_btnLast->setEnabled(m_nPage + 1 < m_nPageCount);
    m_btnFirst->setEnabled(m_nPage != 0);
    m_btnPrev->setEnabled(m_nPage != 0);
}

QString CViewNoticeInfomation::PageText() const
{
    return m_pageText->text();
}

QString CViewNoticeInfomation::PageEditText() const
{
    return m_pageEdit->text();
}

void CViewNoticeInfomation::OpenSelected()
{
    const QList<int> rows = m_list->GetSelectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.back();
    // Guards the lookup in m_reply, since protobuf doesn't accept an index outside the repeated
    // field.
    if (row < 0 || row >= m_reply.result_size())
        return;
    const auto& n = m_reply.result(row);
    CDlgNoticeInfo::ShowNotice(FromGbk(n.title()), FromGbk(n.content()));
}

void CViewNoticeInfomation::resizeEvent(QResizeEvent* e)
{
    CViewBase::resizeEvent(e);
    Layout();
}

void CViewNoticeInfomation::Layout()
{
    const QRect client = rect().adjusted(8, 0, -8, -4);
    LayoutPager(m_btnPrev, m_btnNext, m_btnFirst, m_btnLast, m_pageEdit, m_btnJump, m_pageText, client);
    // Moves the text sideways only and keeps the height LayoutPager gave it, so it must come after
    // that call.
    m_pageText->move(client.left() + 4, m_pageText->y());
    LayoutListArea(this, m_list, m_btnRefresh, m_btnFirst, 0, client);
    // 30 % and 70 % of the list's width; the title column takes what is left.
    const int w = m_list->width() - 2 * m_list->frameWidth();
    // For a width of 605 the date column gets 181 and the title 424. Taking the remainder avoids
    // losing a pixel to rounding.
    m_list->SetColumnWidth(1, w * 30 / 100);
    m_list->SetColumnWidth(2, w - w * 30 / 100);
}

#include "moc_CViewNoticeInfomation.cpp"
