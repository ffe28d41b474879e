/*
 * Lets the user pick one of the favourite customers by a double-click. exec asks the server for
 * the list before it starts the modal loop, and the reply fills the rows through FillList. The
 * event filter turns a left double-click into TakeSelectedRow, which stores the customer's number
 * and name and then accepts the dialog.
 */
#include "market/transfer/CDlgCustSel.h"

#include "app/CclaimdeskApp.h"
#include "app/Skin.h"
#include "market/MarketForm.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"

#include "MyCustFavorit.pb.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

CDlgCustSel::CDlgCustSel(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("从我的常用客户中选择"));
    MarketForm::PaintSkin(this);

    m_labelHint = new QLabel(QStringLiteral("温馨提示：双击您所选中的客户即可确认选择。"), this);
    QFont hintFont(QStringLiteral("宋体"));
    hintFont.setPointSizeF(9.8);
    m_labelHint->setFont(hintFont);
    MarketForm::SetTextColour(m_labelHint, MarketForm::kRed);

    m_editCustNo = new QLineEdit(this);
    m_editCustNo->setAccessibleName(QStringLiteral("客户号"));
    m_editCustName = new QLineEdit(this);
    m_editCustName->setAccessibleName(QStringLiteral("客户名称"));
    m_btnQuery = MarketForm::MakeButton(QStringLiteral("查询"), this);
    connect(m_btnQuery, &QPushButton::clicked, this, [this] { QueryFavorites(); });

    m_list = new CMyListCtrl(this);
    m_list->setAccessibleName(QStringLiteral("常用客户"));
    m_list->SetTextColor(MarketForm::kText);
    m_list->SetBkColor(Skin::Current());
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The hidden column 0 shifts the visible ones: number and name sit at 2 and 3, the indexes
    // that FillList fills and TakeSelectedRow reads.
    m_list->InsertColumn(0, QString(), Qt::AlignHCenter, 0);
    m_list->InsertColumn(1, QStringLiteral("序号"), Qt::AlignLeft, 60);
    m_list->InsertColumn(2, QStringLiteral("客户号"), Qt::AlignLeft, 150);
    m_list->InsertColumn(3, QStringLiteral("客户名称"), Qt::AlignLeft, 200);
    m_list->InsertColumn(4, QStringLiteral("备注"), Qt::AlignLeft, 180);
    m_list->setColumnHidden(0, true);
    m_list->SetRowHeight(33);
    m_list->setMinimumSize(600, 300);
    // Clicks on the rows go to the viewport, clicks on the frame to the list itself, so both are
    // watched.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);

    auto* filter = new QHBoxLayout();
    filter->addWidget(MarketForm::MakeLabel(QStringLiteral("客户号"), this));
    filter->addWidget(m_editCustNo);
    filter->addWidget(MarketForm::MakeLabel(QStringLiteral("客户名称"), this));
    filter->addWidget(m_editCustName);
    filter->addWidget(m_btnQuery);
    filter->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_labelHint);
}

// The flag lets the first call query and later ones do nothing, so InitDialog may run before exec
// without a second request going out.
void CDlgCustSel::InitDialog()
{
    if (m_bInitDone)
        return;
    m_bInitDone = true;
    QueryFavorites();
}

int CDlgCustSel::exec()
{
    InitDialog();
    return QDialog::exec();
}

// Only sends: the return value is SendPacket's and says nothing about the rows, which come later.
bool CDlgCustSel::QueryFavorites()
{
    qvpb::MyCustFavoritBuf_Request request;
    if (CclaimdeskApp* app = theAppPtr())
        request.set_ownercustid(app->Session().custid());
    else
        request.set_ownercustid("");
    return SendPacket(request.SerializeAsString(), kMyCustFavoritBuf_13913, kConnBusiness, true);
}

void CDlgCustSel::FillList(const qvpb::MyCustFavoritBuf_Response& reply)
{
    if (reply.custfavoritlist_size() == 0)
        return;
    // Repainting stays off while the rows are swapped, so the list is drawn once. A return added
    // in between would have to turn it on again.
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    int n = 0;
    for (const auto& bean : reply.custfavoritlist()) {
        ++n;
        m_list->AppendRow({ QString(), QString::number(n), FromGbk(bean.custno()), FromGbk(bean.custname()),
            FromGbk(bean.remark()) });
    }
    m_list->setUpdatesEnabled(true);
}

void CDlgCustSel::TakeSelectedRow()
{
    const QList<int> rows = m_list->GetSelectedRows();
    if (rows.isEmpty())
        return;
    // Walking the selection from the top, the last selected row counts.
    const int row = rows.last();
    // Both are stored before accept, which ends exec, so the caller can read them as soon as exec
    // returns.
    m_strCustNo = m_list->GetItemText(row, 2);
    m_strCustName = m_list->GetItemText(row, 3);
    accept();
}

// Qt sends a press before the double-click, so the press settles what is selected by then. On a
// row it passes and selects; below the rows the filter returns true and swallows it. indexAt
// expects viewport coordinates, hence the test that the event belongs to the viewport.
bool CDlgCustSel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list && watched != m_list->viewport())
        return QDialog::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QDialog::eventFilter(watched, event);
    // The cast holds because just press and double-click events get past the type check, and both
    // are QMouseEvents.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, event);
    // Seen before the list acts on it, wherever on the list it lands.
    if (type == QEvent::MouseButtonDblClick) {
        TakeSelectedRow();
        return QDialog::eventFilter(watched, event);
    }
    // A press on the empty space below the rows keeps the selection, so that a
    // double-click there still takes the row chosen before.
    return watched == m_list->viewport() && !m_list->indexAt(mouse->position().toPoint()).isValid();
}

#include "moc_CDlgCustSel.cpp"
