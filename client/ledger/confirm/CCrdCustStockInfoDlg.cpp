/*
 * Shows one held claim read-only: the constructor builds the fields and the close button, and
 * FillDetail writes the record kept by the base class into them, or blanks them when there is
 * none.
 */
#include "ledger/confirm/CCrdCustStockInfoDlg.h"

#include "app/AppHelpers.h"
#include "ledger/confirm/DetailFields.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyGroupBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CCrdCustStockInfoDlg::CCrdCustStockInfoDlg(QWidget* parent)
    : CClaimReplyDlg(WM_APP_SHOW_STOCK_INFO, parent)
{
    setObjectName(QStringLiteral("CCrdCustStockInfoDlg"));
    auto* claim = MakeDetailGroup(this, QStringLiteral("债权信息"), QStringLiteral("group1522"));
    auto* cg = MakeGroupGrid(claim);
    m_crdCode = AddDetailRow(cg, 0, 0, QStringLiteral("债权代码"), 1043);
    m_amount = AddDetailRow(cg, 0, 1, QStringLiteral("债权数额(元)"), 1078, true);
    m_regDate = AddDetailRow(cg, 1, 0, QStringLiteral("初始登记日期"), 1079);
    m_dueDate = AddDetailRow(cg, 1, 1, QStringLiteral("到期日期"), 1080);
    m_summary = AddDetailRow(cg, 2, 0, QStringLiteral("债权依据(合同)"), 1081, false, 3);
    m_orgName = AddDetailRow(cg, 3, 0, QStringLiteral("所属管理公司"), 1082, false, 3);

    m_btnClose = LayOut({ m_partiesGroup, claim }, 1083);
    // Comes last because FillDetail uses the field pointers and the close button without a null
    // test. Called from a constructor, it runs this class's own version.
    FillDetail();
}

QLineEdit* CCrdCustStockInfoDlg::Field(int id) const
{
    // The search goes through nested children and matches by type and name, so id 1078 asks for a
    // line edit called "edit1078".
    return findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

void CCrdCustStockInfoDlg::FillDetail()
{
    const Record& r = m_record;
    const bool has = m_bHasRecord;
    m_parties.Fill(has ? &r : nullptr);
    m_crdCode->setText(has ? FromGbk(r.crdcode()) : QString());
    m_amount->setText(has ? FormatDecimal(FromGbk(r.amount()).trimmed(), 2) : QString());
    m_regDate->setText(has ? FromGbk(r.crdregdate()) : QString());
    m_dueDate->setText(has ? FromGbk(r.duedate()) : QString());
    m_summary->setText(has ? FromGbk(r.crdsummary()) : QString());
    m_orgName->setText(has ? FromGbk(r.crdorgname()) : QString());
    // No caret in the first field.
    m_btnClose->setFocus();
    // setText leaves the cursor at the end, so a text longer than its field would show only its
    // tail; position 0 shows the start.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setCursorPosition(0);
}

#include "moc_CCrdCustStockInfoDlg.cpp"
