#include "market/invest/CBuyInDlg.h"

#include "app/AppHelpers.h"
#include "app/Decimal.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "market/InvestRules.h"
#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "market/MarketSession.h"
#include "market/invest/CInvestEnsure.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyGroupBox.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {
CBuyInDlg::ConfirmRunner& Runner()
{
    static CBuyInDlg::ConfirmRunner runner;
    return runner;
}

QString FromG(const std::string& s)
{
    return FromGbk(s);
}
} // namespace

void CBuyInDlg::SetConfirmRunner(ConfirmRunner runner)
{
    Runner() = std::move(runner);
}

CBuyInDlg::CBuyInDlg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CBuyInDlg"));
    MarketForm::PaintSkin(this);
    m_group = new CMyGroupBox(QStringLiteral("我要投资"), this);
    m_group->setObjectName(QStringLiteral("group1092"));
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    int row = 0;
    AddRow(grid, row++, QStringLiteral("债权代码"), 1043);
    AddRow(grid, row++, QStringLiteral("初始登记日"), 1003);
    AddRow(grid, row++, QStringLiteral("债权到期日期"), 1047);
    AddRow(grid, row++, QStringLiteral("年利率(%)"), 1054);
    AddRow(grid, row++, QStringLiteral("可投资数额(元)"), 1045)->setAlignment(Qt::AlignRight);
    AddRow(grid, row++, QStringLiteral("折价率(%)"), 1051);
    QLineEdit* amount = AddRow(grid, row++, QStringLiteral("受让数额"), 1052, true);
    amount->setReadOnly(false);
    amount->setAlignment(Qt::AlignRight);
    amount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*\\.?[0-9]*")), amount));
    amount->installEventFilter(this);
    AddRow(grid, row++, QStringLiteral("受让利息"), 1005)->setAlignment(Qt::AlignRight);
    AddRow(grid, row++, QStringLiteral("本息合计"), 1006)->setAlignment(Qt::AlignRight);
    AddRow(grid, row++, QStringLiteral("受让价(元)"), 1048)->setAlignment(Qt::AlignRight);
    AddRow(grid, row++, QStringLiteral("预期年化收益率(%)"), 1049);
    AddRow(grid, row++, QStringLiteral("出让人"), 1055);
    AddRow(grid, row++, QStringLiteral("出让人联系电话"), 1201);
    QLineEdit* phone = AddRow(grid, row++, QStringLiteral("我的联系电话"), 1002, true);
    phone->setReadOnly(false);
    phone->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), phone));
    phone->setMaxLength(11);

    m_checkAgree = new QCheckBox(QStringLiteral("我同意"), this);
    m_checkAgree->setObjectName(QStringLiteral("check1023"));
    m_checkAgree->setAccessibleName(QStringLiteral("我同意"));
    MarketForm::SetTextColour(m_checkAgree, MarketForm::kText);
    m_link = new CHyperLink2(QStringLiteral("《债权转让意向协议》"), QString(), this);
    m_link->setObjectName(QStringLiteral("link1363"));
    m_link->setAccessibleName(m_link->text());
    m_link->SetColours(MarketForm::kLink, MarketForm::kLink, palette().color(QPalette::Highlight));
    m_link->setToolTip(QString());
    connect(m_link, &CHyperLink2::clicked, this, &CBuyInDlg::RequestAgreement);
    auto* agree = new QHBoxLayout();
    agree->addWidget(m_checkAgree);
    agree->addWidget(m_link);
    agree->addStretch();
    grid->addLayout(agree, row++, 1, 1, 2);

    m_btnBuy = MarketForm::MakeButton(QStringLiteral("立即受让"), this);
    m_btnBuy->setObjectName(QStringLiteral("btn1050"));
    m_btnBuy->setMinimumSize(120, 26);
    connect(m_btnBuy, &QPushButton::clicked, this, &CBuyInDlg::OnBuy);
    grid->addWidget(m_btnBuy, row++, 1, 1, 2, Qt::AlignCenter);

    auto* inner = new QVBoxLayout(m_group);
    inner->setContentsMargins(8, 18, 8, 6);
    inner->addLayout(grid);
    inner->addStretch();
    setFixedWidth(300);
    m_group->setGeometry(0, 0, width(), 600);
    ClearForm();
}

QLineEdit* CBuyInDlg::AddRow(QGridLayout* grid, int row, const QString& label, int id, bool star)
{
    if (star) {
        QLabel* s = MarketForm::MakeLabel(QStringLiteral("*"), this);
        MarketForm::SetTextColour(s, MarketForm::kRed);
        grid->addWidget(s, row, 0);
    }
    QLabel* l = MarketForm::MakeLabel(label, this);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* e = MarketForm::MakeReadOnlyEdit(label, this);
    e->setObjectName(QStringLiteral("edit%1").arg(id));
    grid->addWidget(l, row, 1);
    grid->addWidget(e, row, 2);
    return e;
}

QLineEdit* CBuyInDlg::Field(int id) const
{
    return findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

void CBuyInDlg::SetText(int id, const QString& text)
{
    if (QLineEdit* e = Field(id)) {
        e->setText(text);
        e->setCursorPosition(0);
    }
}

QString CBuyInDlg::Text(int id) const
{
    const QLineEdit* e = Field(id);
    return e ? e->text() : QString();
}

void CBuyInDlg::PlaceInView(int x, int y, int width, int height)
{
    setGeometry(x, y, width, height);
    m_group->setGeometry(0, 0, width, std::max(0, height - 12));
    show();
}

void CBuyInDlg::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_group->setGeometry(0, 0, width(), std::max(0, height() - 12));
}

void CBuyInDlg::SetOrder(const Offer& offer, const SysParam& params, int index, const QString& partBuy,
    const QString& singleMin, const QString& singleMax)
{
    m_offer = offer;
    m_params = params;
    m_nIndex = index;
    m_strPartBuy = partBuy;
    m_strSingleMin = singleMin;
    m_strSingleMax = singleMax;

    const QString discount = InvestRules::DiscountText(FromG(offer.discount()));
    SetText(1051, discount);
    m_dDiscount = MarketRules::ReadNumber(discount);
    Field(1045)->setReadOnly(partBuy != QLatin1String("1"));

    const QString available = FromG(offer.cannumber());
    m_strMaxAmount = FormatAmount(available);
    SetText(1043, FromG(offer.crdcode()));
    SetText(1045, available);
    SetText(1052, FormatAmount(available));
    SetText(1003, FromG(offer.crdregdate()));
    const QString due = FromG(offer.backbuydate());
    SetText(1047, due);
    if (due == MarketRules::kLongTerm) {
        m_nTermKind = 2;
        OnAmountKillFocus();
        SetText(1054, FromG(offer.rate()));
        SetText(1049, MarketRules::kNoFigure);
    } else {
        m_nTermKind = 1;
        SetText(1054, MarketRules::kNoFigure);
        SetText(1049, FromG(offer.yearrate()));
        SetText(1005, MarketRules::kNoFigure);
        SetText(1006, MarketRules::kNoFigure);
        const InvestRules::BuyFigures f = InvestRules::DatedFigures(MarketRules::ReadNumber(available), m_dDiscount);
        if (f.price.isEmpty())
            return;
        SetText(1048, f.price);
    }
    SetText(1201, FromG(offer.mobile()));
    SetText(1055, FromG(offer.sellcustname()));
    SetText(1002, FromG(MarketSession().mobile()));
}

void CBuyInDlg::Recalculate(double amount)
{
    if (m_nTermKind == 2) {
        // A registration date that is no date leaves the figures as they are.
        const auto f = InvestRules::LongTermFigures(
            FromG(m_offer.rate()), amount, m_dDiscount, FromG(m_offer.crdregdate()), QDate::currentDate());
        if (!f)
            return;
        SetText(1005, f->interest);
        SetText(1006, f->total);
        SetText(1048, f->price);
        return;
    }
    const InvestRules::BuyFigures f = InvestRules::DatedFigures(amount, m_dDiscount);
    if (!f.price.isEmpty())
        SetText(1048, f.price);
}

void CBuyInDlg::OnAmountKillFocus()
{
    const Decimal available = MarketRules::ReadAmount(Text(1045));
    const Decimal amount = MarketRules::ReadAmount(Text(1052));
    if (amount > available) {
        ShowWarning(this,
            QStringLiteral("受让数额不能大于") + FormatAmount(QString::fromStdString(available.Format(2)))
                + QStringLiteral("元"));
        return;
    }
    Recalculate(amount.ToDouble());
}

bool CBuyInDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Field(1052) && e->type() == QEvent::FocusOut) {
        // Only a focus that moved inside the window: a box or another window taking it
        // (the amount box itself) is no end of the editing.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            OnAmountKillFocus();
    }
    return QWidget::eventFilter(watched, e);
}

void CBuyInDlg::ClearForm()
{
    m_nIndex = -1;
    m_offer.Clear();
    m_strMaxAmount.clear();
    m_strPartBuy.clear();
    m_strSingleMin.clear();
    m_strSingleMax.clear();
    m_dDiscount = 0;
    for (int id : { 1043, 1052, 1048, 1047, 1049, 1201, 1045, 1002 })
        SetText(id, QString());
}

void CBuyInDlg::OnBuy()
{
    if (m_nIndex < 0) {
        ShowWarning(this, QStringLiteral("请选择一条待受让债权！"));
        return;
    }
    const QString amount = InvestRules::WithoutCommas(Text(1052));
    const QString price = InvestRules::WithoutCommas(Text(1048));
    const QString phone = Text(1002).trimmed();
    if (!InvestRules::IsBuyableAmount(amount)) {
        ShowWarning(this, QStringLiteral("受让数额不能为空"));
        return;
    }
    const Decimal amountValue = MarketRules::ReadAmount(amount);
    const Decimal maximum = MarketRules::ReadAmount(m_strMaxAmount);
    if (maximum < amountValue) {
        ShowWarning(this,
            QStringLiteral("受让数额不能大于") + FormatAmount(QString::fromStdString(maximum.Format(2)))
                + QStringLiteral("元"));
        return;
    }
    if (phone.isEmpty()) {
        ShowWarning(this, QStringLiteral("受让人联系电话不能为空"));
        return;
    }
    if (!MarketCheckMobile(this, phone))
        return;
    if (!m_checkAgree->isChecked()) {
        ShowWarning(this, QStringLiteral("请勾选我同意选择框！"));
        return;
    }

    const Offer offer = m_offer;
    const bool longTerm = m_nTermKind == 2;
    const QString rateText = Text(1054);
    const QString interestText = Text(1005).trimmed();
    CclaimdeskApp* app = theAppPtr();
    const QString fee = app ? FromG(app->m_saleFeeInfo.FEE) : QString();

    auto* ensure = new CInvestEnsure(window());
    m_pInvestEnsure = ensure;
    ensure->SetConfirmInfo(
        FromG(offer.crdcode()), Text(1052), Text(1047), Text(1048), fee, CInvestEnsure::kModeInvestment, phone);
    if (Runner()) {
        ensure->InitDialog();
        Runner()(*ensure);
    } else {
        ensure->DoModal();
    }
    const bool verified = ensure->Verified();
    const bool passwordFree = ensure->PasswordFree();
    const QString digest = ensure->Digest().trimmed();
    m_pInvestEnsure = nullptr;
    delete ensure;
    // Only a confirmed purchase goes on: the password accepted by the server, or none needed.
    if (!verified || (digest.isEmpty() && !passwordFree))
        return;

    if (!passwordFree && MarketRules::RefusedByMarketLimit(amountValue, FromG(MarketSession().netintsingle()))) {
        ShowWarning(this,
            QStringLiteral("单笔受让金额超限（单笔限额最高") + FromG(MarketSession().netintsingle())
                + QStringLiteral("）,请调整额度或通过柜台办理转让。"));
        SetText(1052, QStringLiteral("0.00"));
        Field(1052)->setFocus(Qt::OtherFocusReason);
        return;
    }

    const auto buyerId = SessionCustIdAs<std::uint64_t>();
    if (!buyerId)
        return;
    const auto& s = MarketSession();
    BuyRequest req;
    qvpb::BuyCrdBean* b = req.mutable_buycrd();
    b->set_sellorderid(offer.id());
    b->set_buycustid(*buyerId);
    b->set_buycustname(s.custname());
    b->set_sellorcustid(offer.sellcustid());
    b->set_acceptpwd(passwordFree ? std::string() : digest.toStdString());
    b->set_unsigneddata(ToGbk(InvestRules::UnsignedOrderText(FromG(offer.sellcustname()), FromG(offer.crdcode()),
        FromG(offer.crdmoney()), FromG(offer.plantransmoney()), QDateTime::currentDateTime())));
    b->set_signeddata(std::string());
    b->set_cadn(std::string());
    b->set_buycustno(s.custno());
    b->set_sellorderno(offer.sellorderno());
    b->set_crdinnumber(ToGbk(amount));
    b->set_price(ToGbk(price));
    b->set_contracttype("pc");
    b->set_mobile(ToGbk(phone));
    b->set_exempt(passwordFree ? "1" : "2");
    if (longTerm) {
        b->set_rate(ToGbk(rateText));
        b->set_interest(ToGbk(interestText));
    }
    m_lastRequest = req;
    ClearForm();
    SendPacket(req.SerializeAsString(), kBuyCrd_13782, kConnBusiness, true);
}

bool CBuyInDlg::RequestAgreement()
{
    const QString code = Text(1043).trimmed();
    if (code.isEmpty()) {
        ShowMessage(this, QStringLiteral("请选择一笔可受让的债权"), QStringLiteral("提示"), QMessageBox::Warning);
        return false;
    }
    const auto buyerId = SessionCustIdAs<std::uint64_t>();
    if (!buyerId)
        return false;
    qvpb::CreditContractMsg::Request req;
    req.set_opertype(1);
    qvpb::CreditContractBean* b = req.mutable_reqbean();
    b->set_salecustid(m_offer.sellcustid());
    b->set_buycustid(*buyerId);
    b->set_crdid(m_offer.crdid());
    b->set_crdcode(ToGbk(code));
    b->set_crdnumber(InvestRules::TwoPlaces(Text(1052)).toStdString());
    b->set_crdmoney(InvestRules::TwoPlaces(Text(1048)).toStdString());
    b->set_crdbackdate(ToGbk(Text(1047)));
    return SendPacket(req.SerializeAsString(), kCreditContract_13762, kConnBusiness, true);
}

#include "moc_CBuyInDlg.cpp"
