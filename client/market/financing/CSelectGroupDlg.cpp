/*
 * Shows the offered groups with those of the current request already checked, then rebuilds a
 * group list from the rows checked at the end.
 */
#include "market/financing/CSelectGroupDlg.h"

#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"

CSelectGroupDlg::CSelectGroupDlg(QWidget* parent)
    : CCheckListPicker(parent, QStringLiteral("群选择"),
        { { QStringLiteral("序号"), 40 }, { QStringLiteral("群"), 160 } }, QStringLiteral("1023"))
{
    setObjectName(QStringLiteral("5010"));
}

void CSelectGroupDlg::FillRows()
{
    // The id goes in as the row's item data, since only the name is a column; the loop below and
    // TakeResult both identify a group by it.
    for (const auto& g : m_groups.rsplist())
        AddRow({ FromGbk(g.groupname()) }, g.groupid());
    for (const auto& chosen : m_reqInitial.grouplist())
        for (int row = 0; row < List()->GetItemCount(); ++row)
            if (List()->GetItemData(row) == static_cast<qint64>(chosen.groupid()))
                SetRowChecked(row, true);
}

void CSelectGroupDlg::TakeResult()
{
    m_reqResult.Clear();
    for (int row : CheckedRows()) {
        auto* g = m_reqResult.add_grouplist();
        g->set_groupid(static_cast<std::uint32_t>(List()->GetItemData(row)));
        g->set_groupname(ToGbk(List()->GetItemText(row, 1)));
    }
}

#include "moc_CSelectGroupDlg.cpp"
