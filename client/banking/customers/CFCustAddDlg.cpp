/*
 * Collects a favourite customer's number, name and remark and sends them as a save request. The
 * caller runs SetTexts, then OnInitDialog, then opens the dialog; the first only stores the texts,
 * the second puts them into the edits and picks add or edit mode. OnSave reads the edits back,
 * checks them and sends, without closing the dialog itself.
 */
#include "banking/customers/CFCustAddDlg.h"

#include "app/MessageBox.h"
#include "banking/CustomerSession.h"
#include "banking/cards/BankingUi.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/SecurityUi.h"
#include "ui/TextLimit.h"
#include "ui/WidgetHelpers.h"

#include "MyCustFavorit.pb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {

QLabel* FCustAddDlgStar(QWidget* parent, int id)
{
    auto* star = new QLabel(QStringLiteral("*"), parent);
    star->setObjectName(QString::number(id));
    SetRedStaticStyle(star);
    return star;
}

} // namespace

// Qt's default tab order follows the order of creation, so the initializer list also sets the path
// of the Tab key: number, name, remark, "确定", "取消".
CFCustAddDlg::CFCustAddDlg(QWidget* parent)
    : QDialog(parent)
    , m_no(BankingUi::NewEdit(this, 1006, QStringLiteral("客户号")))
    , m_name(BankingUi::NewEdit(this, 1007, QStringLiteral("客户名称")))
    , m_remark(new QPlainTextEdit(this))
    , m_starNo(FCustAddDlgStar(this, 1009))
    , m_starName(FCustAddDlgStar(this, 1010))
    , m_btnOk(BankingUi::NewButton(this, 1003, QStringLiteral("确定")))
    , m_btnCancel(BankingUi::NewButton(this, 1004, QStringLiteral("取消")))
{
    setObjectName(QStringLiteral("102"));
    setWindowTitle(QStringLiteral("新增常用客户"));
    SecurityUi::ApplySkinBackground(this);
    m_remark->setObjectName(QStringLiteral("1008"));
    m_remark->setAccessibleName(QStringLiteral("备注"));
    m_remark->setFixedHeight(70);
    LimitTextBytes(m_no, 12);
    LimitTextBytes(m_name, 100);
    LimitTextBytes(m_remark, 100);
    // Enter in the number or name edit presses "确定". With auto-default off, "取消" does not take
    // over as the default button when it gets the focus. In the remark, Enter starts a new line
    // instead.
    m_btnOk->setDefault(true);
    m_btnCancel->setAutoDefault(false);
    for (QPushButton* b : { m_btnOk, m_btnCancel }) {
        StyleTextButton(b);
        b->setMinimumWidth(80);
    }

    // Made without a parent because the vertical layout below is the one installed on the dialog;
    // it takes over both this grid and the button row.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    grid->addWidget(NewStaticLabel(QStringLiteral("客户号"), this), 0, 0, Qt::AlignRight);
    grid->addWidget(m_no, 0, 1);
    grid->addWidget(m_starNo, 0, 2);
    grid->addWidget(NewStaticLabel(QStringLiteral("客户名称"), this), 1, 0, Qt::AlignRight);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(m_starName, 1, 2);
    grid->addWidget(NewStaticLabel(QStringLiteral("备注"), this), 2, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_remark, 2, 1);
    grid->setColumnMinimumWidth(2, 12);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    buttons->addSpacing(16);
    buttons->addWidget(m_btnCancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(14);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(400, 240);

    connect(m_btnOk, &QPushButton::clicked, this, &CFCustAddDlg::OnSave);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Nothing on screen changes until OnInitDialog runs. The dialog object can be used again, so each
// opening needs fresh texts and a fresh flag from here.
void CFCustAddDlg::SetTexts(
    const QString& custNo, const QString& custName, const QString& remark, const QString& editFlag)
{
    m_custNo = custNo;
    m_custName = custName;
    m_remarkText = remark;
    m_editFlag = editFlag;
}

void CFCustAddDlg::OnInitDialog()
{
    m_no->setText(m_custNo);
    m_name->setText(m_custName);
    m_remark->setPlainText(m_remarkText);
    InitControls();
}

void CFCustAddDlg::InitControls()
{
    // The name decides the mode (the edit flag travels with the request only).
    m_editMode = !m_custName.isEmpty();
    // Read-only rather than emptied or disabled: OnSave reads the number and name back from these
    // edits in edit mode too, so they must keep their text.
    m_no->setReadOnly(m_editMode);
    m_name->setReadOnly(m_editMode);
    m_starNo->setVisible(!m_editMode);
    m_starName->setVisible(!m_editMode);
    if (m_editMode) {
        setWindowTitle(QStringLiteral("编辑常用客户"));
        m_remark->setFocus();
        // Puts the cursor after the existing remark, so typing adds to it.
        m_remark->moveCursor(QTextCursor::End);
    } else {
        setWindowTitle(QStringLiteral("新增常用客户"));
        // Without a name the dialog starts blank: a number or remark that was passed in is dropped
        // from both the members and the edits.
        m_custNo.clear();
        m_custName.clear();
        m_remarkText.clear();
        m_no->clear();
        m_name->clear();
        m_remark->clear();
        m_no->setFocus();
    }
}

void CFCustAddDlg::Warn(const QString& text)
{
    ShowMessage(this, text, QStringLiteral("提示"), QMessageBox::Warning);
}

bool CFCustAddDlg::OnSave()
{
    m_custNo = m_no->text();
    m_custName = m_name->text();
    m_remarkText = m_remark->toPlainText();
    if (m_custNo.isEmpty()) {
        Warn(QStringLiteral("请输入客户号！"));
        return false;
    }
    if (m_custName.isEmpty()) {
        Warn(QStringLiteral("请输入客户名称！"));
        return false;
    }
    // Converted before the comparison because the session's number is a byte string, as in the
    // request. The match is exact, so "0012" and "12" count as different customers.
    const std::string custNo = ToGbk(m_custNo);
    if (custNo == CustomerSession().custno()) {
        Warn(QStringLiteral("添加的常用客户不可以为当前登录客户！"));
        return false;
    }
    pb::MyCustFavoritBuf::Request request;
    request.set_custno(custNo);
    request.set_custname(ToGbk(m_custName));
    request.set_remark(ToGbk(m_remarkText));
    // The flag is a plain digit, "0" or "1", which has the same bytes in UTF-8 and GBK, so it
    // needs no ToGbk like the texts above.
    request.set_isedit(m_editFlag.toStdString());
    request.set_ownercustid(CustomerSession().custid());
    // The caller gets SendPacket's own result, so false can also come from the send and not just
    // from the checks. A click on "确定" ignores the value.
    return SendPacket(request.SerializeAsString(), kMyCustFavoritBuf_13028, kConnBusiness, true);
}

#include "moc_CFCustAddDlg.cpp"
