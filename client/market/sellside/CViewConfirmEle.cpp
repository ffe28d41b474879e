/*
 * Shows one transfer and sends the customer's decision on it. SetTransfer fills the fields and
 * keeps the record from which the requests are built, while m_nMode decides what the two buttons
 * do. Accepting may need a password: the dialog then runs inside AcceptTransfer, and the server's
 * answer reaches event(), which closes the dialog or shows the failure in it. The view and the
 * dialog share the result through m_pPwdDlg, m_bAccepted and m_strPassword.
 */
#include "market/sellside/CViewConfirmEle.h"

#include "app/MessageBox.h"
#include "app/OpenUrl.h"
#include "app/Skin.h"
#include "market/FeePaymentSteps.h"
#include "market/IncomingTransferRules.h"
#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "market/MarketSession.h"
#include "market/incoming/CCrdPwdAcceptDlg.h"
#include "market/incoming/IncomingTransferRequests.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyGroupBox.h"

#include "Common.pb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

const QString kViewConfirmEleTitle = QStringLiteral("提示");

} // namespace

CViewConfirmEle::CViewConfirmEle(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("CViewConfirmEle"));
    MarketForm::PaintSkin(this);
    auto* box = new CMyGroupBox(QStringLiteral("受让确认"), this);
    box->SetCaptionTextColor(MarketForm::kText).SetBackgroundColor(Skin::Current()).SetFontBold(true);
    // The code field also serves as the mark of a selection: NoSelection and OnContractLink take
    // an empty one to mean that no transfer is chosen.
    m_editCode = MarketForm::MakeReadOnlyEdit(QStringLiteral("债权代码"), box);
    QFont bold = m_editCode->font();
    bold.setWeight(QFont::Bold);
    m_editCode->setFont(bold);
    m_editDue = MarketForm::MakeReadOnlyEdit(QStringLiteral("债权到期日期"), box);
    m_editAmount = MarketForm::MakeReadOnlyEdit(QStringLiteral("转让数额"), box);
    m_editAmount->setAlignment(Qt::AlignRight);
    m_editOutNo = MarketForm::MakeReadOnlyEdit(QStringLiteral("出让人客户号"), box);
    m_editOutName = MarketForm::MakeReadOnlyEdit(QStringLiteral("出让人名称"), box);
    m_editPrice = MarketForm::MakeReadOnlyEdit(QStringLiteral("转让价款"), box);
    m_editPrice->setAlignment(Qt::AlignRight);
    m_editInNo = MarketForm::MakeReadOnlyEdit(QStringLiteral("受让人客户号"), box);
    m_editInName = MarketForm::MakeReadOnlyEdit(QStringLiteral("受让人名称"), box);
    // The box is disabled, so the customer cannot change it; its state is only read, for the
    // contract request.
    m_checkOffset = new QCheckBox(box);
    m_checkOffset->setEnabled(false);
    m_checkOffset->setAccessibleName(QStringLiteral("抵付债务"));
    m_linkOffset = new CHyperLink2(QStringLiteral("抵付债务"), QString(), box);
    m_linkOffset->setAccessibleName(QStringLiteral("抵付债务"));
    m_editMessage = new QPlainTextEdit(box);
    m_editMessage->setReadOnly(true);
    m_editMessage->setAccessibleName(QStringLiteral("出让人留言"));
    m_editMessage->setFixedHeight(70);
    m_checkAgree = new QCheckBox(QStringLiteral("我同意"), box);
    m_checkAgree->setAccessibleName(QStringLiteral("我同意"));
    m_linkContract = new CHyperLink2(QStringLiteral("《应收账款债权转让电子合同》"), QString(), box);
    m_linkContract->setAccessibleName(QStringLiteral("《应收账款债权转让电子合同》"));
    m_btnAgree = MarketForm::MakeButton(QStringLiteral("同意受让"), box);
    m_btnAgree->setObjectName(QStringLiteral("btn1354"));
    m_btnRefuse = MarketForm::MakeButton(QStringLiteral("不同意受让"), box);
    m_btnRefuse->setObjectName(QStringLiteral("btn1355"));

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(16, 24, 16, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    auto label = [box](const QString& t) { return MarketForm::MakeLabel(t, box); };
    // A field at (row, column) with its label, which is its accessible name, on its left
    // and its unit, when it has one, on its right.
    auto addField = [&](QLineEdit* field, int row, int column, const QString& unit = QString()) {
        grid->addWidget(label(field->accessibleName()), row, column);
        grid->addWidget(field, row, column + 1);
        if (!unit.isEmpty())
            grid->addWidget(label(unit), row, column + 2);
    };
    // The grid holds two fields side by side, in columns 0 to 2 and 3 to 5. The amount, for
    // example, has its label in column 0, its edit in column 1 and its unit in column 2 of row 1.
    addField(m_editCode, 0, 0);
    addField(m_editDue, 0, 3);
    addField(m_editAmount, 1, 0, QStringLiteral("元"));
    addField(m_editPrice, 1, 3, QStringLiteral("元"));
    addField(m_editOutNo, 2, 0);
    addField(m_editOutName, 2, 3);
    addField(m_editInNo, 3, 0);
    addField(m_editInName, 3, 3);
    auto* offsetRow = new QHBoxLayout();
    offsetRow->addWidget(m_checkOffset);
    offsetRow->addWidget(m_linkOffset);
    offsetRow->addStretch();
    grid->addLayout(offsetRow, 4, 1);
    grid->addWidget(label(QStringLiteral("出让人留言")), 5, 0, Qt::AlignTop);
    grid->addWidget(m_editMessage, 5, 1, 1, 5);
    auto* agreeRow = new QHBoxLayout();
    agreeRow->addWidget(m_checkAgree);
    // Without a gap the box's caption and the link read as one phrase, 我同意《应收账款债权转让电子合同》, which is
    // how the warning in AcceptTransfer quotes it.
    agreeRow->setSpacing(0);
    agreeRow->addWidget(m_linkContract);
    agreeRow->addStretch();
    grid->addLayout(agreeRow, 6, 1, 1, 5);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_btnAgree);
    buttons->addSpacing(24);
    buttons->addWidget(m_btnRefuse);
    buttons->addStretch();
    grid->addLayout(buttons, 7, 0, 1, 6);
    // Only the edit columns grow with the window; labels and units keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    auto* noteBox = new CMyGroupBox(QStringLiteral(" 说明"), this);
    noteBox->SetCaptionTextColor(MarketForm::kRed).SetBackgroundColor(Skin::Current());
    m_note = MarketForm::MakeLabel(QString(), noteBox);
    auto* noteLayout = new QVBoxLayout(noteBox);
    noteLayout->setContentsMargins(16, 24, 16, 12);
    noteLayout->addWidget(m_note);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 12);
    main->addWidget(box);
    main->addWidget(noteBox);
    main->addStretch();

    connect(m_btnAgree, &QPushButton::clicked, this, &CViewConfirmEle::OnAgree);
    connect(m_btnRefuse, &QPushButton::clicked, this, &CViewConfirmEle::OnRefuse);
    connect(m_linkContract, &CHyperLink2::clicked, this, &CViewConfirmEle::OnContractLink);
    connect(m_linkOffset, &CHyperLink2::clicked, this, &CViewConfirmEle::OnOffsetLink);
}

CViewConfirmEle::~CViewConfirmEle() = default;

void CViewConfirmEle::SetTransfer(const Transfer& transfer)
{
    // The requests are built from this copy, but the amount checks and the selection test read the
    // edits. Both have to come from the same transfer, so change them only together.
    m_transfer = transfer;
    m_editCode->setText(FromGbk(transfer.crdcode()));
    m_editDue->setText(FromGbk(transfer.backbuydate()));
    m_editAmount->setText(FromGbk(transfer.transferamount()));
    m_editOutNo->setText(FromGbk(transfer.outcustno()));
    m_editOutName->setText(FromGbk(transfer.outcustname()));
    m_editPrice->setText(FromGbk(transfer.price()));
    m_editInNo->setText(FromGbk(transfer.incustno()));
    m_editInName->setText(FromGbk(transfer.incustname()));
    m_editMessage->setPlainText(FromGbk(transfer.transferormsg()));
}

bool CViewConfirmEle::NoSelection()
{
    // True means that nothing is selected and the customer has already been told, so callers
    // simply return.
    if (!m_editCode->text().isEmpty())
        return false;
    ShowMessage(this, QStringLiteral("请在上面的列表中选择1条待确认受让的债权转让记录，再进行操作！"), kViewConfirmEleTitle,
        QMessageBox::Warning);
    return true;
}

void CViewConfirmEle::OnAgree()
{
    // Mode 1 accepts, mode 2 asks for the fee's payment key and mode 3 cancels with state "4". In
    // other modes the button does nothing.
    switch (m_nMode) {
    case 1:
        AcceptTransfer();
        break;
    case 2: {
        // The payment key of the transfer's service fee.
        qvpb::MyInTransfer::Request req;
        req.set_id(m_transfer.id());
        SendPacket(req.SerializeAsString(), kMyInTransfer_13804, kConnBusiness, true);
        break;
    }
    case 3:
        Cancel("4");
        break;
    default:
        break;
    }
}

void CViewConfirmEle::OnRefuse()
{
    // In mode 2 this button cancels the transfer with state "5"; in all other modes it refuses the
    // transfer with decision "2", which goes out under 13813 and not under the 13812 of a
    // cancellation.
    if (m_nMode == 2) {
        Cancel("5");
        return;
    }
    if (NoSelection())
        return;
    if (!AskYesNo(this, IncomingTransferRequests::RefusalQuestion(m_transfer), QStringLiteral("不同意受让债权确认")))
        return;
    SendPacket(IncomingTransferRequests::DecisionRequest(m_transfer, "2").SerializeAsString(), kMyInTransfer_13813,
        kConnBusiness, true);
}

void CViewConfirmEle::Cancel(const char* state)
{
    // Both cancellations share this question and message number and differ only in the state, "4"
    // or "5". Anything but a yes sends nothing.
    if (!AskYesNo(this, QStringLiteral("您确认要取消该债权转让吗？"), QStringLiteral("出让债权取消")))
        return;
    SendPacket(IncomingTransferRequests::DecisionRequest(m_transfer, state).SerializeAsString(), kMyInTransfer_13812,
        kConnBusiness, true);
}

void CViewConfirmEle::UpdateConfirmLevel()
{
    // The result stays in m_strLevel: "0" lets AcceptTransfer send without a password, "2" makes
    // it check the limit and open the password dialog, which is given the level too. The amount is
    // read from the edit, not from m_transfer.
    const bool free = MarketRules::IncomingTransferIsPasswordFree(
        MarketRules::ReadAmount(m_editAmount->text()), MarketSession().nopwdinamount());
    m_strLevel = free ? QStringLiteral("0") : QStringLiteral("2");
}

void CViewConfirmEle::AcceptTransfer()
{
    // The checks run from cheap to costly: selection, consent, limit, password. A refusal at one
    // step returns before the next, and nothing is sent.
    if (NoSelection())
        return;
    if (!m_checkAgree->isChecked()) {
        ShowMessage(this,
            QStringLiteral("您必须完全同意《应收账款债权转让电子合同》才能进行债权受让，\n"
                           "请勾选“我同意《应收账款债权转让电子合同》”！"),
            kViewConfirmEleTitle, QMessageBox::Warning);
        return;
    }
    // The request is built before the password dialog runs. Events are still handled while that
    // dialog is open, so a transfer set meanwhile does not change what is being accepted.
    auto req = IncomingTransferRequests::AcceptRequest(m_transfer, m_transfer.transferormsg());
    // The level has to be worked out anew for each acceptance, since the amount shown may belong
    // to another transfer than last time.
    UpdateConfirmLevel();
    if (m_strLevel == QLatin1String("2")) {
        // Amounts and limits compare exactly: single precision would let amounts above
        // 16,777,216 pass a limit they exceed.
        const QString limit = FromGbk(MarketSession().netintsingle());
        // In single precision 16,777,217 is rounded to 16,777,216 and would look equal to a limit
        // of that size. The test comes before the dialog, so the customer is not asked for a
        // password for an amount that is refused anyway.
        if (MarketRules::RefusedByTransferLimit(MarketRules::ReadAmount(m_editAmount->text()), limit)) {
            ShowMessage(this, IncomingTransferRules::LimitMessage(limit), kViewConfirmEleTitle, QMessageBox::Warning);
            return;
        }
        OpenPasswordDialog();
        // A dialog closed without a confirmed password ends the acceptance here.
        if (!m_bAccepted)
            return;
        // The digest is taken over the GBK bytes in upper-case hex. Another encoding would give a
        // different digest for a password with characters outside ASCII.
        req.set_accesspwd(Md5Context::UpperHexOf(ToGbk(m_strPassword)));
        m_strPassword.clear();
    }
    SendPacket(req.SerializeAsString(), kMyInTransfer_13810, kConnBusiness, true);
}

void CViewConfirmEle::OpenPasswordDialog()
{
    // A dialog left from an earlier call is removed first; deleting a null pointer does nothing.
    // Flag and password are reset as well, so an old result cannot pass for a new one.
    delete m_pPwdDlg.data();
    m_bAccepted = false;
    m_strPassword.clear();
    // The dialog has no parent and is deleted below. The QPointer turns null if something destroys
    // it during the signal or exec(), which is why it is tested after each of them.
    QPointer<CCrdPwdAcceptDlg> dlg = new CCrdPwdAcceptDlg(m_strLevel, m_transfer, nullptr);
    m_pPwdDlg = dlg;
    // The signal goes out before exec(), because exec() returns only once the dialog is closed.
    emit passwordDialogOpened(dlg);
    if (dlg)
        dlg->exec();
    if (dlg) {
        // The results are copied before the dialog is deleted. If it has already gone, m_bAccepted
        // stays false and the transfer is not accepted.
        m_bAccepted = dlg->m_bAccepted != 0;
        m_strPassword = dlg->m_strPassword;
    }
    delete dlg.data();
    m_pPwdDlg = nullptr;
}

void CViewConfirmEle::OnContractLink()
{
    // This test trims the code, so a field holding only blanks counts as no selection too.
    if (m_editCode->text().trimmed().isEmpty()) {
        ShowMessage(this, QStringLiteral("请选择一条记录！"), kViewConfirmEleTitle, QMessageBox::Information);
        return;
    }
    IncomingTransferRequests::RequestContract(m_transfer, m_editCode->text().trimmed(), m_checkOffset->isChecked());
}

void CViewConfirmEle::OnOffsetLink()
{
    ShowMessage(this,
        QStringLiteral("抵付债务是指债权出让人用本债权抵付（抵扣）向债权受让人所负的与本债权转让价款等额的债务（如"
                       "货款、消费款等），抵付（抵扣）相关款项明细可根据需要由双方另行约定。"),
        kViewConfirmEleTitle, QMessageBox::NoIcon);
}

bool CViewConfirmEle::event(QEvent* e)
{
    if (!AppEvent::Is(e))
        return CViewBase::event(e);
    auto* a = static_cast<AppEvent*>(e);
    switch (a->msg()) {
    case WM_APP_REPLY_OK:
        // This runs in the event loop of exec() while AcceptTransfer is still waiting. Password
        // and flag are set on the dialog before accept() ends it, and OpenPasswordDialog then
        // picks them up. Without the flag a closed dialog counts as cancelled.
        if (m_pPwdDlg) {
            m_pPwdDlg->m_strPassword = m_pPwdDlg->PasswordEdit()->text().trimmed();
            m_pPwdDlg->m_bAccepted = 1;
            m_pPwdDlg->accept();
        }
        return true;
    case WM_APP_REPLY_FAILED:
        // A failure does not set the flag, so the acceptance cannot go on from here. The sub-code
        // is text: " 12 " becomes 12, and text that is not a number becomes 0.
        if (const auto* r = a->replyAs<qvpb::CheckTradePwdMsg_Response>(); r && m_pPwdDlg)
            m_pPwdDlg->ShowCheckFailure(FromGbk(r->responsemsg().resmsg()),
                QString::fromStdString(r->responsemsg().subcode()).trimmed().toInt());
        return true;
    case WM_APP_PAY_ORDER_REPLY:
        // The address combines the reply's URL and key with the id of the transfer held at this
        // moment, not one taken from the reply.
        if (const auto* r = a->replyAs<qvpb::MyInTransfer_Response>())
            OpenUrl(FeePaymentSteps::PaymentAddress(r->payurl(), m_transfer.id(), r->dtkey()));
        return true;
    default:
        return CViewBase::event(e);
    }
}

#include "moc_CViewConfirmEle.cpp"
