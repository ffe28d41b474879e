/*
 * Shows the four balances of the customer's custody account and asks the server for them. The
 * view's own query and the refresh button both go through QueryMyMoney, which only sends. The
 * answer arrives later as an AppEvent in event(), which hands it to OnMoneyReply and from there to
 * FillBalances. The constructor's row order decides which balance each entry of m_values shows,
 * and FillBalances relies on that order.
 */
#include "banking/CMyMoneyView.h"

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/OpenUrl.h"
#include "banking/CustomerSession.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {

QLabel* MakeText(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

QPushButton* MakeButton(const QString& text, const QString& id, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(id);
    b->setAutoDefault(false);
    // The size hint is read before StyleTextButton runs, so the minimum is the width the button
    // has at this point plus 24 pixels.
    b->setMinimumWidth(b->sizeHint().width() + 24);
    StyleTextButton(b);
    return b;
}

} // namespace

// The customer number is read from the session at each call. Without an application object the
// session is the empty reply, and the request still goes out with an empty number.
void QueryMyMoney()
{
    pb::MyMoneyMsg::Request request;
    request.set_custid(CustomerSession().custid());
    SendPacket(request.SerializeAsString(), kMyMoney_13784, kConnBusiness, true);
}

CMyMoneyView::CMyMoneyView(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("3510"));
    struct Row {
        const char* label;
        const char* labelId;
        const char* valueId;
        const char* unitId;
    };
    // The order of the rows must match the array in FillBalances: index 2, for example, is 可用金额
    // here and takes availablebal() there.
    static const Row rows[4] = { { "资金余额：", "1052", "1043", "1057" }, { "冻结金额：", "1053", "1049", "1058" },
        { "可用金额：", "1054", "1050", "1059" }, { "可提现金额：", "1055", "1051", "1060" } };

    // The values in a larger variant of the view font (20 pixels high), in red.
    QFont valueFont = font();
    valueFont.setPixelSize(20);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(14);
    for (int i = 0; i < 4; ++i) {
        QLabel* label = MakeText(QString::fromUtf8(rows[i].label), kStaticTextColor, this);
        label->setObjectName(QString::fromLatin1(rows[i].labelId));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The dashes stand until the first reply is filled in.
        QLabel* value = MakeText(QStringLiteral("--"), QColor(255, 0, 0), this);
        value->setObjectName(QString::fromLatin1(rows[i].valueId));
        value->setFont(valueFont);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(200);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAccessibleName(label->text());
        label->setBuddy(value);
        QLabel* unit = MakeText(QStringLiteral("元"), kStaticTextColor, this);
        unit->setObjectName(QString::fromLatin1(rows[i].unitId));
        grid->addWidget(label, i, 0);
        grid->addWidget(value, i, 1);
        grid->addWidget(unit, i, 2);
        m_values[i] = value;
    }
    // The empty fourth column takes the spare width, so label, value and unit stay together on the
    // left.
    grid->setColumnStretch(3, 1);

    m_btnRefresh = MakeButton(QStringLiteral("刷新"), QStringLiteral("1044"), this);
    m_btnAccount = MakeButton(QStringLiteral("登录Quorvel网"), QStringLiteral("1045"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addSpacing(40);
    buttons->addWidget(m_btnRefresh);
    buttons->addSpacing(20);
    buttons->addWidget(m_btnAccount);
    buttons->addStretch(1);

    auto* notes = new QVBoxLayout;
    notes->setSpacing(6);
    const QColor noteColour(50, 82, 41);
    const char* noteTexts[4][2] = { { "1046", "说明：" }, { "1047", "1.此处的资金是指您托管账户中的资金。" },
        { "1048", "2.可用金额表示可用于投资债权的金额。" },
        { "1056", "3.托管账户交易记录及收支明细请登录银联商务托管账户系统查询。" } };
    // n[0] is the object name of the note and n[1] its text.
    for (const auto& n : noteTexts) {
        QLabel* note = MakeText(QString::fromUtf8(n[1]), noteColour, this);
        note->setObjectName(QString::fromLatin1(n[0]));
        notes->addWidget(note);
    }

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(40, 30, 20, 20);
    page->setSpacing(24);
    page->addLayout(grid);
    page->addLayout(buttons);
    page->addLayout(notes);
    page->addStretch(1);

    connect(m_btnRefresh, &QPushButton::clicked, this, &CMyMoneyView::OnRefresh);
    connect(m_btnAccount, &QPushButton::clicked, this, &CMyMoneyView::OnOpenAccountPage);
}

void CMyMoneyView::OnViewQuery(int)
{
    QueryMyMoney();
}

void CMyMoneyView::OnRefresh()
{
    QueryMyMoney();
}

void CMyMoneyView::OnOpenAccountPage()
{
    // OpenUrl opens only http and https addresses; anything else opens nothing.
    OpenUrl(FromGbk(CustomerSession().myaccounturl()).trimmed());
}

// The pointers refer to strings inside the reply, so nothing is copied before the loop decodes
// them from GBK. A new balance needs its entry at the same index as its row in the constructor.
void CMyMoneyView::FillBalances(const Reply& reply)
{
    const std::string* values[4] = { &reply.bal(), &reply.frzbal(), &reply.availablebal(), &reply.drawbal() };
    for (int i = 0; i < 4; ++i)
        m_values[i]->setText(FormatDecimal(FromGbk(*values[i]).trimmed(), 2));
}

void CMyMoneyView::OnMoneyReply(const Reply& reply)
{
    // The notice does not replace the balances: they are filled in whatever isnocp says.
    if (reply.isnocp() == 1)
        ShowMessage(this, kUpgradeNotice, QStringLiteral("提示"), QMessageBox::Warning);
    FillBalances(reply);
}

bool CMyMoneyView::event(QEvent* e)
{
    // The check must come before the cast. Each AppEvent is consumed here, even one of another
    // type or one from which replyAs gives no reply, so the base class gets only the other events.
    if (AppEvent::Is(e)) {
        auto& app = static_cast<AppEvent&>(*e);
        if (app.type() == QEvent::Type(WM_APP_REPLY_DETAIL))
            if (const Reply* reply = app.replyAs<Reply>())
                OnMoneyReply(*reply);
        return true;
    }
    return CViewBase::event(e);
}

#include "moc_CMyMoneyView.cpp"
