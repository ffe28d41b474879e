// Text conversions, application events, the message-box hook and the URL opener.
#include <QApplication>
#include <gtest/gtest.h>

#include "net/AppMessage.h"
#include "app/MessageBox.h"
#include "app/OpenUrl.h"
#include "platform/text/TextCodec.h"
#include <google/protobuf/descriptor.pb.h>

namespace commontest {

namespace {

const std::string kGbkZhangSan = "\xd5\xc5\xc8\xfd"; // 张三

// Characters with no counterpart turn into a replacement and the rest is kept: "?" towards GBK,
// U+FFFD (three bytes in UTF-8) for the stray byte 0xff. GbkLength counts bytes, so two Chinese
// characters and one letter give 2 + 2 + 1 = 5.
TEST(TextCodec, ConvertsBetweenGbkAndUtf8)
{
    EXPECT_EQ(GbkToUtf8(kGbkZhangSan), "张三");
    EXPECT_EQ(Utf8ToGbk("张三"), kGbkZhangSan);
    EXPECT_EQ(FromGbk(ToGbk(QStringLiteral("债权abc"))), QStringLiteral("债权abc"));
    EXPECT_EQ(GbkToUtf8(""), "");
    EXPECT_EQ(Utf8ToGbk("\xF0\x9F\x98\x80x"), "?x"); // not in GBK
    EXPECT_EQ(GbkToUtf8("a\xff"), "a\xEF\xBF\xBD");
    EXPECT_EQ(GbkLength(QStringLiteral("张三a")), 5u);
}

// Limits are in bytes. A limit of 2 would cut the first Chinese character in half, so only "a" is
// left; 3 admits it whole, and 4 gives the same as 3.
TEST(TextCodec, TruncateNeverSplitsADoubleByteCharacter)
{
    const std::string s = "a" + kGbkZhangSan; // a + 2 double-byte chars
    EXPECT_EQ(GbkTruncate(s, 0), "");
    EXPECT_EQ(GbkTruncate(s, 1), "a");
    EXPECT_EQ(GbkTruncate(s, 2), "a");
    EXPECT_EQ(GbkTruncate(s, 3), "a\xd5\xc5");
    EXPECT_EQ(GbkTruncate(s, 4), "a\xd5\xc5");
    EXPECT_EQ(GbkTruncate(s, 99), s);
}

TEST(TextCodec, WideAndAnsiHelpers)
{
    EXPECT_EQ(WideToUtf8(u""), "");
    // Two characters of three UTF-8 bytes each.
    EXPECT_EQ(WideToUtf8(u"张三").size(), 6u);
    EXPECT_EQ(AnsiToWide(kGbkZhangSan).size(), 2u);
    // The explicit length 5 puts the zero byte inside the string; the conversion stops there.
    EXPECT_EQ(AnsiToWide(std::string("ab\0cd", 5)), u"ab");
}

// Copies what it checks out of the event, because Qt deletes a posted event once it is delivered.
class Receiver : public QObject {
public:
    int lastMsg = 0;
    std::string lastText;
    bool hadReply = false;
    bool event(QEvent* e) override
    {
        if (AppEvent::Is(e)) {
            auto* a = static_cast<AppEvent*>(e);
            lastMsg = a->msg();
            lastText = a->text();
            hadReply = a->reply() != nullptr;
            return true;
        }
        return QObject::event(e);
    }
};

TEST(AppMessage, PostedMessageArrivesWithItsPayloadAndDiesWithItsReceiver)
{
    Receiver r;
    auto reply = std::make_unique<google::protobuf::FileDescriptorProto>();
    PostAppMessage(&r, 1427, 1, 2, std::move(reply), "hello");
    // Posting only queues the event; it is delivered here.
    QCoreApplication::processEvents();
    EXPECT_EQ(r.lastMsg, 1427);
    EXPECT_EQ(r.lastText, "hello");
    EXPECT_TRUE(r.hadReply);

    auto* gone = new Receiver;
    PostAppMessage(gone, 1300, 0, 0, std::make_unique<google::protobuf::FileDescriptorProto>());
    delete gone; // pending event and its reply are freed with the receiver
    QCoreApplication::processEvents();
    EXPECT_FALSE(PostAppMessage(nullptr, 1300));
}

TEST(MessageBoxHook, RecordsAndAnswers)
{
    MessageBoxHook::Enable();
    MessageBoxHook::Clear();
    // The preset answer serves one box: AskYesNo turns No into false, and the next box gets Ok
    // again.
    MessageBoxHook::SetNextAnswer(QMessageBox::No);
    EXPECT_FALSE(AskYesNo(nullptr, QStringLiteral("是否强制登录？")));
    EXPECT_EQ(ShowMessage(nullptr, QStringLiteral("x")), QMessageBox::Ok);
    ASSERT_EQ(MessageBoxHook::Records().size(), 2u);
    EXPECT_EQ(MessageBoxHook::Records()[0].title, QStringLiteral("提示"));
    MessageBoxHook::Enable(false);
}

TEST(OpenUrl, OnlyWebAddressesAreOpened)
{
    std::vector<QUrl> opened;
    SetOpenUrlHook([&](const QUrl& u) { opened.push_back(u); });
    EXPECT_TRUE(OpenUrl("https://example.test/a?b=1"));
    EXPECT_TRUE(OpenUrl("http://127.0.0.1:8080/"));
    EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(OpenUrl("javascript:alert(1)"));
    EXPECT_FALSE(OpenUrl("example.test/no-scheme"));
    EXPECT_FALSE(OpenUrl(""));
    // The two web addresses reached the hook; the four refused ones did not.
    EXPECT_EQ(opened.size(), 2u);
    SetOpenUrlHook(nullptr);
}

} // namespace

} // namespace commontest
