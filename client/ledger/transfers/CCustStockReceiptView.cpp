/*
 * Lists the customer's electronic receipts and starts their download, singly or in a batch.
 * QueryPage sends the filter, and FillList later keeps the reply and draws one row per receipt. A
 * row holds only display texts and the receipt's id, so both downloads go back through
 * ReceiptOfRow to the kept reply for the full record. The selected row and the ticked rows are
 * separate choices: the single download reads the first, the batch download the second.
 */
#include "ledger/transfers/CCustStockReceiptView.h"

#include "app/AppHelpers.h"
#include "app/Skin.h"
#include "ledger/LedgerSession.h"
#include "ledger/holdings/LedgerViewHelpers.h"
#include "ledger/transfers/ReceiptDownload.h"
#include "ledger/transfers/TransferRecordRules.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyGroupBox.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// The first data column holds each row's check box and its number on the page.
constexpr int kCheckColumn = 1;

CPagedListView::Options ViewOptions()
{
    CPagedListView::Options o;
    // The base view's serial column is off because FillList writes the row number into the check
    // box column itself.
    o.serialColumn = false;
    o.pager.last = QStringLiteral("末页");
    o.noSelectionText = QStringLiteral("请选择一笔记录");
    o.dateRangeText = QStringLiteral("结算日开始时间不能大于结束时间");
    return o;
}

// The eight columns stand in the order in which FillList supplies its texts, so a column added or
// moved here must change there too. The first has no title, as it holds the check box and the
// number.
ListLayout Layout()
{
    return FitColumnsToWidth(
        { { QString(), 0.06 }, { QStringLiteral("日期"), 0.2 }, { QStringLiteral("业务类型"), 0.08 },
            { QStringLiteral("对方客户号"), 0.16 }, { QStringLiteral("对方客户名"), 0.19 },
            { QStringLiteral("债权代码"), 0.2 }, { QStringLiteral("债权数额（元）"), 0.22, Qt::AlignRight },
            { QStringLiteral("债权管理公司"), 0.22 } },
        ViewOptions());
}

} // namespace

CCustStockReceiptView::CCustStockReceiptView(QWidget* parent)
    : CPagedListView(parent, Layout().columns, Layout().options)
{
    setObjectName(QStringLiteral("7033"));
    QWidget* top = TopArea();

    auto* group = new CMyGroupBox(QStringLiteral("电子回单查询"), top);
    group->setObjectName(QStringLiteral("1157"));
    group->SetBackgroundColor(Skin::Current()).SetCaptionTextColor(kStaticTextColor);
    m_start = new CCheckableDateEdit(group);
    m_start->setObjectName(QStringLiteral("1147"));
    m_start->SetAccessibleLabel(QStringLiteral("起始日期"));
    m_end = new CCheckableDateEdit(group);
    m_end->setObjectName(QStringLiteral("1148"));
    m_end->SetAccessibleLabel(QStringLiteral("截止日期"));
    m_comboType = new QComboBox(group);
    m_comboType->setObjectName(QStringLiteral("1149"));
    m_comboType->setAccessibleName(QStringLiteral("业务类型"));
    m_comboType->addItem(QStringLiteral("全部"), -1);
    m_comboType->addItem(QStringLiteral("转让"), 1);
    m_comboType->addItem(QStringLiteral("受让"), 2);
    // Here -1 is Qt's index for no entry at all, not the item data -1 of "全部". Adding the first
    // item to an empty combo box selects it, so this line is what makes the box open blank;
    // OnClear selects "全部" instead.
    m_comboType->setCurrentIndex(-1);
    m_comboType->setMinimumWidth(100);
    m_editCustNo = new QLineEdit(group);
    m_editCustNo->setObjectName(QStringLiteral("1006"));
    m_editCustNo->setAccessibleName(QStringLiteral("对方客户号"));
    m_editCustName = new QLineEdit(group);
    m_editCustName->setObjectName(QStringLiteral("1137"));
    m_editCustName->setAccessibleName(QStringLiteral("对方客户名"));
    m_btnQuery = MakeViewActionButton(QStringLiteral("查询"), group, QStringLiteral("1048"));
    m_btnClear = MakeViewActionButton(QStringLiteral("清空"), group, QStringLiteral("1160"));

    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(10, 18, 10, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    AddLabelledField(grid, 0, 0, QStringLiteral("起始日期"), m_start);
    AddLabelledField(grid, 0, 2, QStringLiteral("截止日期"), m_end);
    AddLabelledField(grid, 0, 4, QStringLiteral("业务类型"), m_comboType);
    AddLabelledField(grid, 1, 0, QStringLiteral("对方客户号"), m_editCustNo);
    AddLabelledField(grid, 1, 2, QStringLiteral("对方客户名"), m_editCustName);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(m_btnQuery);
    buttons->addWidget(m_btnClear);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 4, 1, 2);
    // The empty column 6 takes the spare width, so the fields stay packed to the left when the
    // view grows.
    grid->setColumnStretch(6, 1);

    m_checkAll = new QCheckBox(QStringLiteral("全选"), top);
    m_checkAll->setObjectName(QStringLiteral("1158"));
    m_checkAll->setAccessibleName(QStringLiteral("全选"));
    SetEnabledColor(m_checkAll, QPalette::WindowText, kStaticTextColor);
    m_btnDownload = MakeViewActionButton(QStringLiteral("下载电子回单文件"), top, QStringLiteral("1103"));
    m_btnBatch = MakeViewActionButton(QStringLiteral("批量下载电子回单"), top, QStringLiteral("1159"));
    m_btnView = MakeViewActionButton(QStringLiteral("查看电子回单"), top, QStringLiteral("1049"));
    m_btnView->hide();

    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    actions->addWidget(m_checkAll);
    actions->addStretch(1);
    actions->addWidget(m_btnDownload);
    actions->addWidget(m_btnBatch);
    actions->addWidget(m_btnView);

    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(2, 2, 2, 0);
    column->setSpacing(6);
    column->addWidget(group);
    column->addLayout(actions);

    List()->setObjectName(QStringLiteral("1150"));
    List()->setAccessibleName(QStringLiteral("电子回单"));
    InitDateRangePickers(m_start, m_end);

    connect(m_btnQuery, &QPushButton::clicked, this, &CPagedListView::QueryFirstPage);
    connect(m_btnClear, &QPushButton::clicked, this, &CCustStockReceiptView::OnClear);
    connect(m_btnDownload, &QPushButton::clicked, this, &CCustStockReceiptView::OnDownload);
    connect(m_btnBatch, &QPushButton::clicked, this, &CCustStockReceiptView::OnBatchDownload);
    // The signal is clicked, not toggled: only the customer's own click reaches OnSelectAll.
    // FillList can then reset the box with setChecked without running through the rows again.
    connect(m_checkAll, &QCheckBox::clicked, this, &CCustStockReceiptView::OnSelectAll);
}

CCustStockReceiptView::~CCustStockReceiptView() = default;

// Reads the filter controls anew on each call, so a request carries the filter as it stands now,
// not as it stood when the listed rows were asked for.
void CCustStockReceiptView::QueryPage()
{
    QString start, end;
    if (!ReadDateRange(m_start, m_end, start, end))
        return;
    pb::CustStockReceiptMsg_Request request;
    request.set_timestart(start.toStdString());
    request.set_timeend(end.toStdString());
    request.set_receipttype(ReceiptTypeFilter(GetComboSelectedData(m_comboType)).toStdString());
    request.set_othercustno(ToGbk(m_editCustNo->text()));
    request.set_othercustname(ToGbk(m_editCustName->text()));
    request.set_custid(LedgerSession().custid());
    // The page number and page size are not set above; they are left to SendPageRequest.
    SendPageRequest(request, kCustStockReceipt_13570);
}

// The rows already listed, their ticks and the kept reply stay as they are until the next query is
// answered.
void CCustStockReceiptView::OnClear()
{
    InitDateRangePickers(m_start, m_end);
    SelectComboByItemData(m_comboType, -1);
    m_editCustNo->clear();
    m_editCustName->clear();
}

void CCustStockReceiptView::FillList(const Reply& reply)
{
    // Rows and kept reply must come from the same answer, since ReceiptOfRow looks a row's id up
    // in what is kept here.
    KeepReply(reply);
    BeginFill();
    for (const Receipt& r : reply.csrblist()) {
        const int row = AddRow({ QString(), FromGbk(r.createtime()), FromGbk(r.receipttypename()),
                                   FromGbk(r.othercustno()), FromGbk(r.othercustname()), FromGbk(r.crdcode()),
                                   FormatDecimal(FromGbk(r.crdnumber()), 2), FromGbk(r.crdorgname()) },
            FromGbk(r.id()));
        if (QTableWidgetItem* item = List()->item(row, kCheckColumn)) {
            // The number counts within the page and starts again at 1: with twelve rows to a page,
            // the first row of page two shows 1, not 13.
            item->setText(QString::number(row + 1));
            // The flag is added to those the item already has, so the row can still be selected as
            // before.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    // The new rows are all unticked: so is "全选".
    m_checkAll->setChecked(false);
    // The pager needs the count over all pages, not the number of rows just added. A reply without
    // page information counts as 0.
    EndFill(reply.has_pageinfo() ? reply.pageinfo().total() : 0);
}

// The ticks live in the list items alone and are collected afresh on each call, so there is no
// second record of them to keep in step. A row without an item counts as not ticked.
QList<int> CCustStockReceiptView::TickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < List()->GetItemCount(); ++row) {
        const QTableWidgetItem* item = List()->item(row, kCheckColumn);
        if (item && item->checkState() == Qt::Checked)
            rows << row;
    }
    return rows;
}

// Changes this one row and leaves "全选" as it is. A row number outside the list has no item and is
// ignored.
void CCustStockReceiptView::SetRowTicked(int row, bool ticked)
{
    if (QTableWidgetItem* item = List()->item(row, kCheckColumn))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void CCustStockReceiptView::OnSelectAll()
{
    // Qt changes the box before it emits clicked, so this is already the new state.
    const bool all = m_checkAll->isChecked();
    for (int row = 0; row < List()->GetItemCount(); ++row)
        SetRowTicked(row, all);
}

const CCustStockReceiptView::Receipt* CCustStockReceiptView::ReceiptOfRow(int row) const
{
    const Reply* kept = KeptReply<Reply>();
    if (!kept)
        return nullptr;
    const QString id = RowId(row);
    // Both sides of the comparison are converted from GBK, because the row's id was stored
    // converted. The result points into the kept reply, so callers copy the receipt instead of
    // holding the pointer.
    return FindById(kept->csrblist(), id, [](const Receipt& r) { return FromGbk(r.id()); });
}

void CCustStockReceiptView::OnDownload()
{
    if (List()->GetItemCount() == 0)
        return;
    const int row = List()->GetSelectedRow();
    if (row < 0) {
        Warn(GetOptions().noSelectionText);
        return;
    }
    const Receipt* receipt = ReceiptOfRow(row);
    if (!receipt)
        return;
    // The copy keeps the chosen receipt available through LastReceipt after another page has
    // replaced the kept reply.
    m_receipt = *receipt;
    DownloadReceipt(m_receipt);
}

void CCustStockReceiptView::OnBatchDownload()
{
    if (List()->GetItemCount() == 0)
        return;
    QList<Receipt> receipts;
    for (int row : TickedRows())
        if (const Receipt* receipt = ReceiptOfRow(row))
            receipts << *receipt;
    // Ticked rows whose receipt is not found were left out above, so the warning appears both when
    // nothing is ticked and when no ticked row could be matched. With three ticked and one
    // unmatched, two are downloaded.
    if (receipts.isEmpty()) {
        Warn(QStringLiteral("请选择至少一笔记录"));
        return;
    }
    DownloadReceipts(receipts);
}

#include "moc_CCustStockReceiptView.cpp"
