/*
 * Checks how a comma-joined file list is cut into names, how a single name is judged, and how a
 * whole list is accepted or refused with a reason.
 */
#include "FileNameRules.h"

#include <gtest/gtest.h>

namespace filenamerulestest {

namespace {

TEST(FileNameRules, PlainBaseNames)
{
    for (const char* good : { "a.dll", "qvledger", "QuorvelAutoUpdate", "说明.txt", "a b.txt", "...x", ".hidden" })
        EXPECT_TRUE(IsPlainBaseName(QString::fromUtf8(good))) << good;
    for (const char* bad :
        { "", ".", "..", "../a", "a/b", "/etc/passwd", "a\\b", "\\\\server\\x", "C:a", "c:", "a\nb", "a\tb", "a\x7f" })
        EXPECT_FALSE(IsPlainBaseName(QString::fromUtf8(bad))) << bad;
    // A zero character needs its own check, since it would end the C strings in the table above.
    EXPECT_FALSE(IsPlainBaseName(QString(QChar(0)) + "a"));
}

TEST(FileNameRules, CutDropsEmptyPiecesAndRepeats)
{
    EXPECT_EQ(CutFileList("a.dll,b.dll"), QStringList({ "a.dll", "b.dll" }));
    EXPECT_EQ(CutFileList("a.dll,,b.dll,"), QStringList({ "a.dll", "b.dll" }));
    // The first occurrence keeps its place, so b,a,b,a,c becomes b,a,c and is not sorted.
    EXPECT_EQ(CutFileList("b,a,b,a,c"), QStringList({ "b", "a", "c" }));
    EXPECT_TRUE(CutFileList("").isEmpty());
    EXPECT_TRUE(CutFileList(",,,").isEmpty());
}

TEST(FileNameRules, ListIsRefusedForAnyUnsafeOrCollidingName)
{
    EXPECT_TRUE(IsSafeFileList({ "a.dll", "b.dll", "a.dll.txt" }));
    // "a.tmp" and "a.bak" are refused beside "a" because the installer uses those names for the
    // temporary file and backup of "a".
    const QList<QStringList> refused = {
        { "a.dll", "../b.dll" },
        { "/etc/passwd" },
        { "a", "a.tmp" },
        { "a.bak", "a" },
        { "a", "a" },
        { QString::fromUtf8("\xF0\x9F\x98\x80.txt") },
    };
    for (const QStringList& list : refused) {
        QString why;
        EXPECT_FALSE(IsSafeFileList(list, &why)) << list.join(',').toStdString();
        EXPECT_FALSE(why.isEmpty());
    }
}

} // namespace

} // namespace filenamerulestest
