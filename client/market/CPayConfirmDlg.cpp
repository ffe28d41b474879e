/*
 * Shows an unpaid order painted on a fixed-size frameless window, takes the password and a second
 * proof, and turns them into a payment request. SetOrder supplies m_order, from which the
 * painting, the verification level, the remark and the SMS request are all derived. OnPay checks
 * the input, closes the dialog and posts the request to the investment orders pane instead of
 * sending it itself. The reply comes back later as an application message through event, and
 * OnGatewayReply then clears the order and passes the reply's query to the payment gateway.
 * m_order therefore has to outlive the closing of the window.
 */
#include "market/CPayConfirmDlg.h"

#include "app/CSDIApp.h"
#include "app/CclaimdeskApp.h"
#include "app/Decimal.h"
#include "app/ImageRes.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "app/Settings.h"
#include "market/MarketSession.h"
#include "market/PaymentGateway.h"
#include "market/financing/CFinanceFeeDlg.h"
#include "market/invest/CCreditBaseInfoDlg.h"
#include "market/invest/CInvestmentDownFormView.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"
#include "security/SignWithCertificate.h"
#include "security/SmsCodeButton.h"
#include "security/TradeSmsCode.h"
#include "ui/CMyTraButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// Painted text uses grey for captions, dark for plain values and orange for amounts of money.
const QColor kGrey(144, 144, 144);
const QColor kDark(51, 51, 51);
const QColor kOrange(255, 102, 0);

} // namespace

CPayConfirmDlg::CPayConfirmDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("1018"));
    setWindowTitle(QStringLiteral("订单支付确认"));
    // The image sets the window size. When it can't be loaded, the size falls back to 780 x 572
    // and paintEvent fills the window with white. Child widgets and painted texts use fixed
    // coordinates, so a background of another size would not move them.
    m_background = LoadResQImage(210, QSize(780, 572));
    setFixedSize(m_background.isNull() ? QSize(780, 572) : m_background.size());

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("1002"));
    m_password->setAccessibleName(QStringLiteral("转让密码"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setGeometry(290, 431, 174, 24);
    m_sms = new QLineEdit(this);
    m_sms->setObjectName(QStringLiteral("1007"));
    m_sms->setAccessibleName(QStringLiteral("手机验证码"));
    m_sms->setGeometry(290, 471, 174, 24);

    m_btnPay = new QPushButton(QStringLiteral("立即支付"), this);
    m_btnPay->setObjectName(QStringLiteral("1019"));
    m_btnPay->setAccessibleName(m_btnPay->text());
    // An auto-default QPushButton takes Enter as its own click while focused. With this off, Enter
    // passes up to keyPressEvent, which starts the payment.
    m_btnPay->setAutoDefault(false);
    m_btnPay->setGeometry(477, 426, 96, 32);
    m_btnPay->setStyleSheet(
        QStringLiteral("QPushButton{background:#ff6600;color:white;border:none;border-radius:4px;font-weight:bold}"
                       "QPushButton:pressed{background:#e05500}"));
    m_btnCancel = new QPushButton(QStringLiteral("取消"), this);
    m_btnCancel->setObjectName(QStringLiteral("1020"));
    m_btnCancel->setAccessibleName(m_btnCancel->text());
    m_btnCancel->setGeometry(594, 395, 88, 32);
    m_btnCancel->hide();
    m_btnSms = new SmsCodeButton(QStringLiteral("获取验证码"), this, SmsCodeButton::Payment());
    m_btnSms->setObjectName(QStringLiteral("1004"));
    m_btnSms->setAccessibleName(QStringLiteral("获取验证码"));
    m_btnSms->setAutoDefault(false);
    m_btnSms->setGeometry(477, 467, 150, 30);
    m_btnClose = new CMyTraButton(this);
    m_btnClose->setObjectName(QStringLiteral("1320"));
    m_btnClose->setAccessibleName(QStringLiteral("关闭"));
    m_btnClose->LoadImages(420, 39);
    // Placed from the right edge, so setFixedSize has to run first: at a width of 780 the button
    // starts at x = 734.
    m_btnClose->setGeometry(width() - 46, 8, 39, 30);
    m_link = new QLabel(QStringLiteral("业务说明"), this);
    m_link->setObjectName(QStringLiteral("1151"));
    m_link->setAccessibleName(m_link->text());
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setStyleSheet(QStringLiteral("color:rgb(0,102,204)"));
    m_link->setGeometry(511, 538, 80, 18);
    // QLabel has no clicked signal for plain text, so eventFilter watches the label for the mouse
    // press.
    m_link->installEventFilter(this);
    m_feeDlg = new CFinanceFeeDlg(this);

    connect(m_btnPay, &QPushButton::clicked, this, &CPayConfirmDlg::OnPay);
    connect(m_btnSms, &QPushButton::clicked, this, &CPayConfirmDlg::OnGetSmsCode);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnCancel, &QPushButton::clicked, this, &QWidget::close);
    // No order is set yet, so this works on an empty payment text. SetOrder runs it again with the
    // real amount.
    UpdateSmsControls();
    m_password->setFocus(Qt::OtherFocusReason);
}

CPayConfirmDlg::~CPayConfirmDlg() = default;

// The payment amount may move the order across the verification limit, so the SMS controls are set
// again. The repaint is needed because the order texts are painted, not held in widgets.
void CPayConfirmDlg::SetOrder(const Order& order)
{
    m_order = order;
    UpdateSmsControls();
    update();
}

// Empties the order but keeps the three sums. Level depends on the payment text, so keeping it
// leaves the verification level as it was, and the SMS controls still match the painted caption
// without another UpdateSmsControls.
void CPayConfirmDlg::ClearOrder()
{
    const QString payment = m_order.payment;
    const QString fee = m_order.bankFee;
    const QString total = m_order.total;
    m_order = Order();
    m_order.payment = payment;
    m_order.bankFee = fee;
    m_order.total = total;
    update();
}

// Worked out anew on each call from the order's payment and the session's limit, never stored. The
// controls, the painted caption and OnPay all ask here, which keeps them on the same rule.
MarketRules::VerifyLevel CPayConfirmDlg::Level() const
{
    return MarketRules::OrderPaymentLevel(
        MarketRules::ReadAmount(m_order.payment), FromGbk(MarketSession().tradeneedcaamount()));
}

void CPayConfirmDlg::UpdateSmsControls()
{
    const bool sms = Level() == MarketRules::VerifyLevel::SmsCode;
    m_sms->setVisible(sms);
    m_btnSms->setVisible(sms);
}

// Uses the order's price, not the payable sum in payment. In the certificate case this exact text
// is what gets signed, so a change of wording changes the signed content too.
QString CPayConfirmDlg::PaymentRemark() const
{
    return QStringLiteral("受让债权,债权代码：") + m_order.crdCode + QStringLiteral(",投资金额(元)：") + m_order.price
        + QStringLiteral(",订单号：") + m_order.orderNo;
}

// "123456" gives "3456", while "12345" and shorter texts give an empty string. DrawOrderSummary
// then leaves out the card caption, and SmsFields sends an empty card.
QString CPayConfirmDlg::CardTail(const QString& cardNo)
{
    return cardNo.size() > 5 ? cardNo.right(4) : QString();
}

TradeSmsFields CPayConfirmDlg::SmsFields() const
{
    TradeSmsFields f;
    f.amount = m_order.claimAmount;
    f.claimCode = m_order.crdCode;
    // The price sent here is the payment plus 2, not the order's price field: a payment of 100
    // goes out as 102, formatted by Format(2).
    f.price = QString::fromStdString((MarketRules::ReadAmount(m_order.payment) + Decimal::FromInt(2)).Format(2));
    f.bankCard = CardTail(m_order.cardNo);
    f.flag = 3;
    f.busy = true; // the payment's code request shows the busy window until a reply comes
    return f;
}

// Each check that fails returns with the dialog still open, so the user can correct the input and
// try again. Nothing is posted until the password, the customer id and the proof for the current
// level are all there.
void CPayConfirmDlg::OnPay()
{
    const QString password = m_password->text().trimmed();
    if (password.isEmpty()) {
        ShowWarning(this, QStringLiteral("请输入转让密码"));
        m_password->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return; // no payment goes out under a cut-down or missing customer id
    auto request = std::make_unique<PayRequest>();
    // Built once and kept, so that the request's remark and the text handed to the signature are
    // the same string.
    m_remark = PaymentRemark();
    request->set_orderno(ToGbk(m_order.orderNo));
    request->set_custid(*custId);
    request->set_remark(ToGbk(m_remark));
    // The digest is taken over the GBK bytes of the trimmed password. Another encoding would give
    // a different digest for a password with non-ASCII characters.
    request->set_tradepwd(Md5Context::UpperHexOf(ToGbk(password)));
    if (Level() == MarketRules::VerifyLevel::SmsCode) {
        const QString code = m_sms->text().trimmed();
        if (code.isEmpty()) {
            ShowWarning(this, QStringLiteral("请输入短信验证码！"));
            return;
        }
        request->set_smscode(ToGbk(code));
    } else {
        SignPrompts prompts;
        prompts.certMessage = QStringLiteral("请将您的CFCA证书(USBKey)插入到电脑上！");
        prompts.owner = this;
        // An empty result means there is no signature. The payment stops here and the dialog stays
        // open.
        const std::optional<SignedText> signedText = SignWithCertificate(ToGbk(m_remark), prompts);
        if (!signedText)
            return;
        request->set_cadn(signedText->certificate);
        request->set_signeddata(signedText->signature);
        request->set_unsigneddata(signedText->text);
    }
    // The request already holds its own copies of everything it needs, so the window can close
    // before the posting. m_order is not cleared here; that waits for OnGatewayReply.
    reject();
    CSDIApp* app = CSDIApp::Instance();
    // The pane is looked up at this moment, and ownership of the request moves into the message.
    // Without such a pane nothing is posted.
    if (auto* pane = app ? app->GetViewOfClass<CInvestmentDownFormView>() : nullptr)
        PostAppMessage(pane, WM_APP_PAY_ORDER_REPLY, 0, 0, std::move(request));
}

void CPayConfirmDlg::OnGetSmsCode()
{
    m_btnSms->setEnabled(false);
    if (MarketSession().mobile().empty()) {
        ShowWarning(this, QStringLiteral("当前登录用户的手机号码为空,请先完善客户资料！"));
        return;
    }
    m_btnSms->Start();
    // The fields are read from m_order now, so SetOrder must have run before a code is requested.
    SendTradeSmsCode(SmsFields());
}

void CPayConfirmDlg::OnGatewayReply(const PayReply& reply)
{
    ClearOrder();
    accept();
    const QString query = FromGbk(reply.encrepedmsg());
    // The answer arrives after the dialog has ended. The callback therefore captures nothing from
    // it, shows its warnings without a parent and is tied to qApp rather than to this object.
    PaymentGateway::Send(
        AppSettings::PaymentGateway(), query,
        [](const GatewayAnswer& answer) {
            // The comparison is exact, so an answer of "TRUE" or an empty text counts as a
            // refusal.
            if (answer.reached && answer.success != QLatin1String("true")) {
                // Refused: nothing was paid, so nothing changed to refresh. A refusal
                // without a message of its own still has to read as a failure.
                ShowWarning(nullptr, answer.message.isEmpty() ? QStringLiteral("支付失败！") : answer.message);
                return;
            }
            // Paid, or unknown when the gateway did not answer: the view shows the orders anew.
            if (!answer.reached)
                ShowWarning(nullptr, QStringLiteral("支付请求超时！"));
            if (QWidget* view = GetActiveMainView())
                PostAppMessage(view, WM_APP_REFRESH);
        },
        qApp);
}

// Application messages end here whether or not they are handled: an unknown id, or a reply that
// replyAs can't give as the expected type, is consumed without effect. Other events go on to
// QDialog, which the overrides below depend on.
bool CPayConfirmDlg::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto& app = static_cast<AppEvent&>(*e);
        if (app.msg() == WM_APP_PAYEE_ACCOUNT_STATE) {
            if (const auto* r = app.replyAs<PayReply>())
                OnGatewayReply(*r);
        } else if (app.msg() == WM_APP_REPLY_DETAIL) {
            // The claim's details, with the seller's contact.
            const auto* detail = app.replyAs<CCreditBaseInfoDlg::Reply>();
            if (CCreditBaseInfoDlg* info = detail ? CCreditBaseInfoDlg::EnsureInstance() : nullptr)
                info->ShowDetail(*detail, 2);
        }
        return true;
    }
    return QDialog::event(e);
}

// Enter pays from wherever the key reaches the dialog. Escape is swallowed because QDialog would
// otherwise reject the dialog on it; the close button still does so.
void CPayConfirmDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        OnPay();
        return;
    }
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

bool CPayConfirmDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_link && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        m_feeDlg->exec();
        // Consuming the press keeps it from travelling up to mousePressEvent, where it could start
        // a window drag.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// The window has no frame to grab, so m_drag moves it by its own surface. Presses and moves that
// m_drag declines go to QDialog.
void CPayConfirmDlg::mousePressEvent(QMouseEvent* e)
{
    if (!m_drag.Press(this, e))
        QDialog::mousePressEvent(e);
}

void CPayConfirmDlg::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_drag.Move(this, e))
        QDialog::mouseMoveEvent(e);
}

void CPayConfirmDlg::mouseReleaseEvent(QMouseEvent* e)
{
    m_drag.Release();
    QDialog::mouseReleaseEvent(e);
}

void CPayConfirmDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_background.isNull())
        p.drawImage(0, 0, m_background);
    else
        p.fillRect(rect(), Qt::white);
    DrawOrderSummary(p);
}

void CPayConfirmDlg::DrawOrderSummary(QPainter& p)
{
    QFont f(QStringLiteral("SimSun"));
    f.setPointSize(11);
    p.setFont(f);
    // Takes y as the top of the text and adds the ascent, since drawText expects the baseline. It
    // returns the width drawn in the painter's current font, which callers use to place what
    // follows.
    auto text = [&p](int x, int y, const QString& s, const QColor& c) {
        p.setPen(c);
        const QFontMetrics fm = p.fontMetrics();
        p.drawText(x, y + fm.ascent(), s);
        return fm.horizontalAdvance(s);
    };
    text(110, 110, QStringLiteral("订单号 :"), kGrey);
    text(95, 140, QStringLiteral("债权代码 :"), kGrey);
    text(65, 170, QStringLiteral("债权数额(元) :"), kGrey);
    text(80, 200, QStringLiteral("受让价(元) :"), kGrey);
    text(435, 110, QStringLiteral("下单时间 :"), kGrey);
    text(405, 140, QStringLiteral("债权到期日期 :"), kGrey);
    text(450, 170, QStringLiteral("出让人 :"), kGrey);
    text(185, 110, m_order.orderNo, kDark);
    text(185, 140, m_order.crdCode, kDark);
    text(525, 110, m_order.orderTime, kDark);
    text(525, 140, m_order.dueDate, kDark);
    text(525, 170, m_order.seller, kDark);
    text(185, 170, m_order.claimAmount, kOrange);
    text(185, 200, m_order.price, kOrange);
    // The card caption follows the bank name: a name 60 pixels wide puts it at x = 475.
    const int bankWidth = text(400, 305, m_order.bankName, kDark);
    if (const QString tail = CardTail(m_order.cardNo); !tail.isEmpty())
        text(415 + bankWidth, 305, QStringLiteral("银行卡尾号(") + tail + QStringLiteral(")"), kGrey);
    text(240, 360, QStringLiteral("本次应付金额："), kGrey);
    QFont big = f;
    // The larger font has a larger ascent, so the sum starts three pixels above its captions to
    // bring the baselines closer. The small font must be restored before the unit is drawn.
    big.setPointSize(14);
    p.setFont(big);
    const int totalWidth = text(350, 357, m_order.total, kOrange);
    p.setFont(f);
    text(355 + totalWidth, 360, QStringLiteral("元"), kGrey);
    text(215, 400, QStringLiteral("(受让价："), kGrey);
    const int priceWidth = text(290, 400, m_order.price, kOrange);
    text(295 + priceWidth, 400, QStringLiteral("元"), kGrey);
    // The rest of the line shifts with the price. For a price 50 pixels wide, the unit is at 345,
    // the fee caption at 365 and the fee at 475; a fee 30 pixels wide puts the closing text at
    // 510.
    const int x1 = 315 + priceWidth;
    text(x1, 400, QStringLiteral("+ 银联手续费："), kGrey);
    const int feeWidth = text(x1 + 110, 400, m_order.bankFee, kOrange);
    text(x1 + 110 + feeWidth + 5, 400, QStringLiteral("元)"), kGrey);
    text(200, 436, QStringLiteral("*"), QColor(255, 0, 0));
    text(210, 436, QStringLiteral("转让密码:"), kGrey);
    // Painted under the same condition by which UpdateSmsControls shows the code field. The
    // captions stand beside fixed widget positions, so the two have to be moved together.
    if (Level() == MarketRules::VerifyLevel::SmsCode)
        text(192, 475, QStringLiteral("手机验证码："), kGrey);
}

#include "moc_CPayConfirmDlg.cpp"
