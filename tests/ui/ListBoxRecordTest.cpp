// CListBoxEx rows keep the kind and id of their record: a group whose id equals a
// member's id never answers for that member, in lookups, expanding or collapsing.
#include "ui/CListBoxEx.h"

#include <gtest/gtest.h>

namespace listboxrecordtest {

namespace {
ListBoxExItem Row(int kind, int id, int group, const QString& name)
{
    ListBoxExItem r;
    r.kind = kind;
    r.id = id;
    r.groupId = group;
    r.name = name;
    return r;
}
} // namespace

TEST(CListBoxExRecords, GroupAndMemberWithTheSameIdStayApart)
{
    CListBoxEx box;
    box.AddItem(Row(1, 1, 0, QStringLiteral("我的好友")));
    box.AddItem(Row(1, 100007, 0, QStringLiteral("同名组")));
    box.AddItem(Row(0, 100007, 1, QStringLiteral("王五"))); // friend 7 (+100000) in group 1
    ASSERT_EQ(box.count(), 2);
    ASSERT_NE(box.RecordForRow(1), nullptr);
    EXPECT_EQ(box.RecordForRow(1)->name, QStringLiteral("同名组"));
    EXPECT_TRUE(box.RecordForRow(1)->isGroup());
    EXPECT_EQ(box.RecordForRow(1)->memberCount, 0);
    EXPECT_EQ(box.RecordForRow(0)->memberCount, 1);

    ListBoxExItem g = *box.RecordForRow(0);
    box.ExpandGroup(g, 0);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.RecordForRow(1)->name, QStringLiteral("王五"));
    EXPECT_FALSE(box.RecordForRow(1)->isGroup());
    EXPECT_EQ(box.RecordForRow(2)->name, QStringLiteral("同名组"));
    EXPECT_EQ(box.FindRecordRow(1, 100007), 2);
    EXPECT_EQ(box.FindRecordRow(0, 100007), 1);

    // Expanding the other group does not pick up the member that shares its id.
    ListBoxExItem other = *box.RecordForRow(2);
    box.ExpandGroup(other, 2);
    EXPECT_EQ(box.count(), 3);

    // Collapsing group 1 removes its member row only, not the group that shares its id.
    box.CollapseGroup(g, 0);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.RecordForRow(1)->name, QStringLiteral("同名组"));
    EXPECT_EQ(box.RecordForRow(5), nullptr);
}

} // namespace listboxrecordtest
