// The client's side of the Word calls: their messages reach the user as boxes.
#include "app/MessageBox.h"
#include "ui/WordAutomationUi.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace wordmessageboxtest {

TEST(WordMessageBoxes, FailuresAreShownInBoxesTitledTip)
{
    MessageBoxHook::Enable(true);
    MessageBoxHook::Clear();
    if (WordApplicationExists())
        WordQuit();
    {
        QWidget owner;
        WordUseMessageBoxes(&owner);
        EXPECT_EQ(WordNewDocument(), 0);
    }
    // The owner is gone: the next box is shown without one.
    ASSERT_TRUE(WordStartApplication(nullptr));
    EXPECT_EQ(WordNewDocument(), 1);
    WordQuit();
    WordQuit();
    const auto& records = MessageBoxHook::Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, QStringLiteral("创建DOCUMENTS 失败"));
    EXPECT_EQ(records[0].title, QStringLiteral("提示"));
    EXPECT_EQ(records[1].text, QStringLiteral("获取Word 对象失败,关闭操作失败"));
    WordSetMessageSink(nullptr);
    MessageBoxHook::Clear();
    MessageBoxHook::Enable(false);
}

} // namespace wordmessageboxtest
