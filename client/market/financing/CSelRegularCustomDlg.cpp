/*
 * Lists the customers of m_offered with check boxes and builds m_result from the text of the
 * checked rows, so the GBK fields are decoded for display and encoded again on the way out.
 */
#include "market/financing/CSelRegularCustomDlg.h"

#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"

CSelRegularCustomDlg::CSelRegularCustomDlg(QWidget* parent)
    : CCheckListPicker(parent, QStringLiteral("常用客户选择"),
        { { QStringLiteral("序号"), 60 }, { QStringLiteral("客户号"), 100 }, { QStringLiteral("客户名称"), 120 } },
        QStringLiteral("1040"))
{
    setObjectName(QStringLiteral("5012"));
}

void CSelRegularCustomDlg::FillRows()
{
    for (const auto& c : m_offered.rsplist())
        AddRow({ FromGbk(c.custno()), FromGbk(c.custname()) });
}

void CSelRegularCustomDlg::TakeResult()
{
    // The directed-customers dialog runs one picker object repeatedly, so an earlier choice must
    // go first.
    m_result.Clear();
    for (int row : CheckedRows()) {
        const QString number = List()->GetItemText(row, 1).trimmed();
        const QString name = List()->GetItemText(row, 2).trimmed();
        if (number.isEmpty() || name.isEmpty())
            continue;
        auto* c = m_result.add_rsplist();
        c->set_custno(ToGbk(number));
        c->set_custname(ToGbk(name));
    }
}

#include "moc_CSelRegularCustomDlg.cpp"
