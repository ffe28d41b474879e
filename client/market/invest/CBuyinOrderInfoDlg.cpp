/*
 * Shows one order taken from a list and lets the buyer act on it. SetOrder copies the order and
 * its row, fills six read-only fields and enables the pay button by status; OnPay and
 * OnCancelOrder then work on that copy, not on the list. A row of -1 means no order is held, and
 * both actions test it before they look at the status. A cancel that gets as far as its request
 * ends in ClearOrder, which empties the fields and disables the button.
 */
#include "market/invest/CBuyinOrderInfoDlg.h"

#include "app/AppHelpers.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "market/MarketForm.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/CTradePwdDlg.h"
#include "ui/CMyGroupBox.h"

#include "MyTradeInfo.pb.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {
// Compared with the status text after FromGbk, so the test depends on the server's exact wording;
// other text counts as neither payable nor cancellable.
const QString kAwaitingPayment = QStringLiteral("待付款");
// Runs parallel to kLabels and to texts in SetOrder: entry i of all three is the same row, so a
// new field must go into each at the same place and the limits of 6 must follow.
constexpr int kFieldIds[6] = { 1052, 1057, 1043, 1053, 1045, 1048 };
const char* const kLabels[6] = { "订单号", "下单时间", "债权代码", "出让人", "债权数额(元)", "受让价(元)" };
} // namespace

CBuyinOrderInfoDlg::CBuyinOrderInfoDlg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CBuyinOrderInfoDlg"));
    MarketForm::PaintSkin(this);
    m_group = new CMyGroupBox(QStringLiteral("订单信息"), this);
    m_group->setObjectName(QStringLiteral("group1093"));
    auto* grid = new QGridLayout();
    grid->setVerticalSpacing(8);
    for (int i = 0; i < 6; ++i) {
        QLabel* l = MarketForm::MakeLabel(QString::fromUtf8(kLabels[i]), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* e = MarketForm::MakeReadOnlyEdit(l->text(), this);
        e->setObjectName(QStringLiteral("edit%1").arg(kFieldIds[i]));
        if (i >= 4)
            e->setAlignment(Qt::AlignRight);
        grid->addWidget(l, i, 0);
        grid->addWidget(e, i, 1);
    }
    m_btnPay = MarketForm::MakeButton(QStringLiteral("付款"), this);
    m_btnPay->setObjectName(QStringLiteral("btn1055"));
    m_btnPay->setMinimumSize(100, 28);
    m_btnPay->setEnabled(false);
    connect(m_btnPay, &QPushButton::clicked, this, &CBuyinOrderInfoDlg::OnPay);
    grid->addWidget(m_btnPay, 6, 1, Qt::AlignCenter);
    auto* inner = new QVBoxLayout(m_group);
    inner->setContentsMargins(10, 24, 10, 10);
    inner->addLayout(grid);
    inner->addStretch();
    setFixedWidth(280);

    m_dlgTradePwd = new CTradePwdDlg(this);
    m_dlgTradePwd->hide();
}

CBuyinOrderInfoDlg::~CBuyinOrderInfoDlg() = default;

QLineEdit* CBuyinOrderInfoDlg::Field(int id) const
{
    return findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

void CBuyinOrderInfoDlg::SetOrder(int index, const Order& order, const SysParam& params)
{
    m_nIndex = index;
    m_order = order;
    m_params = params;
    const QString texts[6] = { FromGbk(order.orderno()), FromGbk(order.orderdate()), FromGbk(order.crdcode()),
        FromGbk(order.sellcustname()), FormatAmount(FromGbk(order.crdnumber())), FormatAmount(FromGbk(order.price())) };
    for (int i = 0; i < 6; ++i) {
        Field(kFieldIds[i])->setText(texts[i]);
        // setText leaves the cursor at the end, which would show the tail of a text wider than the
        // field; position 0 shows its start.
        Field(kFieldIds[i])->setCursorPosition(0);
    }
    m_btnPay->setEnabled(FromGbk(order.orderstatus()) == kAwaitingPayment);
}

void CBuyinOrderInfoDlg::ClearOrder()
{
    m_nIndex = -1;
    m_order.Clear();
    for (int id : kFieldIds)
        Field(id)->clear();
    m_btnPay->setEnabled(false);
}

// The status is tested again here because CInCompleteOrderDlg::OnPay calls this directly, and the
// disabled state of the pay button stops only its own clicks.
void CBuyinOrderInfoDlg::OnPay()
{
    QString text;
    if (m_nIndex < 0)
        text = QStringLiteral("请选择一条待付款的订单！");
    else if (FromGbk(m_order.orderstatus()) != kAwaitingPayment)
        text = QStringLiteral("只有待付款的订单才能进行此操作！");
    else
        text = QStringLiteral("请尽快联系出让人在") + FromGbk(m_order.payduedate()) + QStringLiteral("前至")
            + FromGbk(m_order.orgname())
            + QStringLiteral("现场或通过平台自助办理正式的债权转让相关手续，逾期将自动取消订单。");
    ShowMessage(this, text, QStringLiteral("提示"), QMessageBox::Warning);
}

void CBuyinOrderInfoDlg::OnCancelOrder()
{
    if (m_nIndex < 0) {
        ShowMessage(this, QStringLiteral("请选择要取消的订单！"), QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    if (FromGbk(m_order.orderstatus()) != kAwaitingPayment) {
        ShowMessage(this, QStringLiteral("该订单目前状态不可取消！"), QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    if (ShowMessage(this, QStringLiteral("您确认要取消该订单吗？"), QStringLiteral("取消订单"), QMessageBox::Question,
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Without a usable session customer number nothing is sent and the order stays in the pane.
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return;
    qvpb::CancelOrderMsg::Request req;
    req.set_orderno(m_order.orderno());
    req.set_custid(*custId);
    req.set_expirememo(ToGbk(QStringLiteral("客户主动取消订单")));
    SendPacket(req.SerializeAsString(), kCancelOrder_13705, kConnBusiness, true);
    // Comes last because the request takes its order number from m_order, which this empties.
    ClearOrder();
}

void CBuyinOrderInfoDlg::PlaceInView(int x, int y, int width, int height)
{
    setGeometry(x, y, width, height);
    show();
}

void CBuyinOrderInfoDlg::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The clamp keeps a pane lower than 5 pixels from giving a negative height: 3 - 5 becomes 0.
    m_group->setGeometry(0, 0, width(), std::max(0, height() - 5));
}

#include "moc_CBuyinOrderInfoDlg.cpp"
