/*
 * Lets the merchant change the remark kept on one coupon record. The record id and present remark
 * come in through the constructor; the id is held unseen until OnModify sends it with the edited
 * text. The dialog can be run again only by building a new one, as it has no way to load another
 * record.
 */
#include "banking/customers/CMerchBz.h"

#include "banking/cards/BankingUi.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/SecurityUi.h"
#include "ui/TextLimit.h"
#include "ui/WidgetHelpers.h"

#include "CustCoupons.pb.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

CMerchBz::CMerchBz(const QString& recordId, const QString& remark, QWidget* parent)
    : QDialog(parent)
    , m_id(recordId)
    , m_edit(new QPlainTextEdit(this))
    , m_btnModify(BankingUi::NewButton(this, 1100, QStringLiteral("修改")))
{
    setObjectName(QStringLiteral("6027"));
    setWindowTitle(QStringLiteral("商家备注"));
    SecurityUi::ApplySkinBackground(this);
    m_edit->setObjectName(QStringLiteral("1028"));
    m_edit->setAccessibleName(QStringLiteral("商家备注"));
    // Starts from the edit's own palette so that only the text colour changes and the other roles
    // stay.
    QPalette editPal = m_edit->palette();
    editPal.setColor(QPalette::Text, kStaticTextColor);
    m_edit->setPalette(editPal);
    LimitTextBytes(m_edit, 50);
    m_edit->setPlainText(remark);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press this
    // one.
    m_btnModify->setAutoDefault(false);
    StyleTextButton(m_btnModify);
    m_btnModify->setMinimumWidth(80);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnModify);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    resize(360, 180);
    m_edit->setFocus();
    m_edit->moveCursor(QTextCursor::End);
    connect(m_btnModify, &QPushButton::clicked, this, &CMerchBz::OnModify);
}

// Sends and closes in one go, without waiting for the answer as the favourite customer dialog
// does. The text is not checked, so an emptied edit sends an empty remark.
void CMerchBz::OnModify()
{
    pb::ChangeUseCustCouponInfoBzMsg::Request request;
    request.set_id(ToGbk(m_id));
    request.set_merbzinfo(ToGbk(m_edit->toPlainText()));
    SendPacket(request.SerializeAsString(), kChangeUseCustCouponInfoBz_13936, kConnBusiness, true);
    accept();
}

#include "moc_CMerchBz.cpp"
