/*
 * Turns one purchase reply into a short text and shows it above a single button that accepts the
 * dialog. The constructor builds only an empty label, so SetBuyResult has to be called before the
 * dialog is shown; a further call keeps the new reply and rewrites the whole text from it.
 */
#include "market/invest/CBuyOkDlg.h"

#include "app/AppHelpers.h"
#include "market/MarketForm.h"
#include "platform/text/TextCodec.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CBuyOkDlg::CBuyOkDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("133"));
    setWindowTitle(QStringLiteral("订单已生成"));
    MarketForm::PaintSkin(this);
    m_summary = MarketForm::MakeLabel(QString(), this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setMinimumWidth(320);
    m_btnClose = MarketForm::MakeButton(QStringLiteral("关闭"), this);
    m_btnClose->setObjectName(QStringLiteral("IDOK"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addWidget(m_summary);
    layout->addWidget(m_btnClose, 0, Qt::AlignCenter);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void CBuyOkDlg::SetBuyResult(Reply reply)
{
    m_reply = std::move(reply);
    // Refers to the kept copy, since the parameter has just been moved from.
    const auto& o = m_reply.orderinfo();
    QStringList lines;
    lines << QStringLiteral("您的受让订单已生成。");
    // A field that arrives empty gets no line, so a reply with only an order number gives two
    // lines: the heading and 订单号.
    auto add = [&lines](const char* label, const std::string& value) {
        if (!value.empty())
            lines << QString::fromUtf8(label) + FromGbk(value);
    };
    add("订单号：", o.orderno());
    add("债权代码：", o.crdcode());
    if (!o.crdnumber().empty())
        lines << QStringLiteral("受让数额(元)：") + FormatAmount(FromGbk(o.crdnumber()));
    if (!o.price().empty())
        lines << QStringLiteral("受让价(元)：") + FormatAmount(FromGbk(o.price()));
    add("付款截止日期：", o.payduedate());
    m_summary->setText(lines.join(QLatin1Char('\n')));
    m_summary->setAccessibleName(m_summary->text());
}

#include "moc_CBuyOkDlg.cpp"
