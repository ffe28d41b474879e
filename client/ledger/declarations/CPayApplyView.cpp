/*
 * Sets up the shared declaration list for payables: a profile with the request codes and texts,
 * the paging options, and the debt form that the base runs.
 */
#include "ledger/declarations/CPayApplyView.h"

#include "ledger/declarations/CCrdToPayDlg.h"
#include "net/MsgTypes.h"
#include "ui/CTTComboBox.h"

namespace {
CDeclarationListView::Profile PayablesProfile()
{
    // The values are positional and follow the order of Profile's fields, so a field added or
    // moved there must change here too.
    return { "2", false, kMyRecvAndPay_13510, kMyRecvAndPay_13513, kMyRecvAndPay_13512, kMyRecvAndPay_13514, 2,
        QStringLiteral("债权人"), false, false, true, false,
        QStringLiteral("只有待提交状态的记录才允许编辑，请更新数据后重试。"),
        QStringLiteral("该应付账款信息不能撤销") };
}

CPagedListView::Options PayablesOptions()
{
    CPagedListView::Options o;
    o.format = CPager::Format::Wide;
    o.multiSelect = true;
    o.dateRangeText = QStringLiteral("申报开始时间不能大于申报结束时间");
    o.pager.jumpInvalid = QStringLiteral("跳转页数输入有误，请重新输入");
    o.pager.jumpTooLarge = QStringLiteral("转到的页面已经超出最大页数");
    return o;
}
}

CPayApplyView::CPayApplyView(QWidget* parent)
    : CDeclarationListView(parent, PayablesProfile(), PayablesOptions())
{
    setObjectName(QStringLiteral("CPayApplyView"));
    StatusCombo()->setCurrentIndex(-1); // nothing chosen: every status
}

// The command id is ignored and the page index is left alone.
void CPayApplyView::OnViewQuery(int)
{
    QueryPage();
}

CDeclarationFormBase* CPayApplyView::CreateForm()
{
    return new CCrdToPayDlg(this);
}

#include "moc_CPayApplyView.cpp"
