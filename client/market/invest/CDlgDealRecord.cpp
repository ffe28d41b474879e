/*
 * Lists the deals of one reply in a table and runs it modally. RunWith lends the reply through
 * m_pReply, DoModal calls OnInitDialog to prepare the table, and exec blocks until the dialog is
 * closed. The dialog can be run repeatedly: the columns stay, and the next reply with records
 * replaces the rows.
 */
#include "market/invest/CDlgDealRecord.h"

#include "market/InvestRules.h"
#include "market/MarketForm.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"

#include <QVBoxLayout>

CDlgDealRecord::CDlgDealRecord(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
{
    setObjectName(QStringLiteral("CDlgDealRecord"));
    setWindowTitle(QStringLiteral("成交记录"));
    MarketForm::PaintSkin(this);
    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("list1544"));
    m_list->setAccessibleName(QStringLiteral("成交记录"));
    m_list->SetRowHeight(33);
    m_list->SetTextColor(MarketForm::kText);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(8, 8, 8, 8);
    main->addWidget(m_list);
    resize(700, 360);
}

void CDlgDealRecord::OnInitDialog()
{
    // OnInitDialog runs before each showing, so the flag keeps a second run from inserting the
    // seven columns again.
    if (!m_bColumns) {
        m_bColumns = true;
        m_list->InsertColumn(0, QString(), Qt::AlignCenter, 20);
        m_list->InsertColumn(1, QStringLiteral("序号"), Qt::AlignLeft, 40);
        m_list->InsertColumn(2, QStringLiteral("受让人"), Qt::AlignLeft, 160);
        m_list->InsertColumn(3, QStringLiteral("受让数额(元)"), Qt::AlignRight, 100);
        m_list->InsertColumn(4, QStringLiteral("成交价(元)"), Qt::AlignRight, 100);
        m_list->InsertColumn(5, QStringLiteral("订单状态"), Qt::AlignLeft, 80);
        m_list->InsertColumn(6, QStringLiteral("成交时间"), Qt::AlignLeft, 150);
    }
    if (m_pReply)
        FillList(*m_pReply);
}

void CDlgDealRecord::FillList(const Reply& reply)
{
    if (reply.rsplist_size() == 0)
        return;
    // Painting is held back until all rows are in, so a half-filled table is not drawn.
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    int row = 0;
    for (const auto& d : reply.rsplist()) {
        ++row;
        m_list->AppendRow({ QString(), QString::number(row), FromGbk(d.buycustname()),
            InvestRules::ListAmount(FromGbk(d.crdnumber())), InvestRules::ListAmount(FromGbk(d.price())),
            FromGbk(d.orderstatusname()), FromGbk(d.paytime()) });
    }
    m_list->setUpdatesEnabled(true);
}

int CDlgDealRecord::DoModal()
{
    OnInitDialog();
    return exec();
}

int CDlgDealRecord::RunWith(const Reply& reply)
{
    m_pReply = &reply;
    const int result = DoModal();
    // The reply belongs to the caller and may be gone after this returns; with null, a later plain
    // DoModal leaves the rows alone.
    m_pReply = nullptr;
    return result;
}

#include "moc_CDlgDealRecord.cpp"
