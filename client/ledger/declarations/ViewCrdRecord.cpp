/*
 * Adapts the shared declaration list to receivable records by giving it a profile of message codes
 * and texts, list options and the form to open; the base class does the remaining work.
 */
#include "ledger/declarations/ViewCrdRecord.h"

#include <QKeyEvent>

#include "ledger/declarations/CrdRecordAdd.h"
#include "net/MsgTypes.h"
#include "ui/CTTComboBox.h"

namespace {
CDeclarationListView::Profile RecordsProfile()
{
    // Filled by position, so the order of these values must follow the members of Profile.
    return { "1", true, kMyRecvAndPay_13521, kMyRecvAndPay_13524, kMyRecvAndPay_13532, kMyRecvAndPay_13533, 1,
        QStringLiteral("债务人"), true, true, false, true, QStringLiteral("只有处理状态为待提交的记录才允许编辑"),
        QStringLiteral("该应收账款信息不能撤销") };
}

CPagedListView::Options RecordsOptions()
{
    CPagedListView::Options o;
    o.multiSelect = true;
    o.dateRangeText = QStringLiteral("申报开始时间不能大于申报结束时间");
    return o;
}
}

ViewCrdRecord::ViewCrdRecord(QWidget* parent)
    : CDeclarationListView(parent, RecordsProfile(), RecordsOptions())
{
    setObjectName(QStringLiteral("ViewCrdRecord"));
    StatusCombo()->setCurrentIndex(0); // the empty entry: every status
}

CDeclarationFormBase* ViewCrdRecord::CreateForm()
{
    // The view is the form's parent, so Qt destroys the form with the view at the latest.
    return new CrdRecordAdd(this);
}

void ViewCrdRecord::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The key is consumed here and does not reach the base class.
        QueryFirstPage();
        return;
    }
    CDeclarationListView::keyPressEvent(e);
}

#include "moc_ViewCrdRecord.cpp"
