// Session-wide requests and the message-count replies.
#include "FrameTestSupport.h"

#include "TestPeer.h"
#include "frame/CMyMenuBar.h"
#include "frame/SessionRequests.h"
#include "support/FlowSetUp.h"
#include "support/SessionIdTestCases.h"

#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace sessionrequeststest {

using namespace frametest;
using namespace sessionidtestcases;
namespace pb = com::quorvel::tc::common::buff;

// Checks what the session-wide requests put on the wire, when they are held back, and what the
// count replies do to the application's captions. The batching and number helpers are plain
// functions and are called without any setup. The customer id test needs two local peers, one per
// connection, and looks at the frames that arrive there. The count tests hand a reply straight to
// its handler and then read the result from fields of the application object and from the frame's
// blink state.
TEST(CustomerLogos, BatchesAreSortedUniqueAndOfFive)
{
    // Ids lose their duplicates, are sorted and then cut into groups of five, and each id is
    // followed by a comma, the last one too. Twelve ids therefore give batches of 5, 5 and 2.
    struct Case {
        QStringList ids;
        std::vector<std::string> batches;
    } cases[] = {
        { { "7", "3", "7", "5" }, { "3,5,7," } }, { {}, {} }, { { "9" }, { "9," } },
        { { "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21" },
            { "10,11,12,13,14,", "15,16,17,18,19,", "20,21," } },
        { { "2", "10" }, { "10,2," } }, // byte-wise text order
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomerLogoBatches(c.ids), c.batches) << c.ids.join(',').toStdString();
}

// A lone comma names no customer, so the function reports false for it. The shortest batch sent in
// these tests is "a,", two characters long.
TEST(CustomerLogos, ABatchOfOneCharacterIsNotSent)
{
    FrameApp env;
    EXPECT_FALSE(SendCustomerLogoBatch(","));
    EXPECT_FALSE(SendCustomerLogoBatch(""));
}

// Blanks around the number are skipped and a minus sign survives, so a caller that shows the count
// must deal with negative values itself.
TEST(CountTexts, NonNumbersCountAsZero)
{
    EXPECT_EQ(CountOf("12"), 12);
    EXPECT_EQ(CountOf(" 3 "), 3);
    EXPECT_EQ(CountOf("abc"), 0);
    EXPECT_EQ(CountOf(""), 0);
    EXPECT_EQ(CountOf("-2"), -2);
}

TEST(SessionCustIdRequests, AnIdTheFieldCannotHoldIsNotSent)
{
    FrameApp env;
    TestPeer business, files;
    // Closes both connections even when an ASSERT below leaves the test early. It is declared
    // after the peers and so is destroyed before them, while they still exist.
    struct Links {
        ~Links()
        {
            Net().DisConnect(kConnBusiness);
            Net().DisConnect(kConnFile);
        }
    } links;
    ASSERT_TRUE(qvtest::ConnectToPeer(business, kConnBusiness));
    ASSERT_TRUE(qvtest::ConnectToPeer(files, kConnFile));
    struct Case {
        const char* what;
        std::function<bool()> send;
        TestPeer& peer;
        std::uint32_t type;
        std::uint64_t (*custIdOf)(const TestPeer::Frame&);
        bool wide; // CUSTID is 64 bits wide
    } cases[] = {
        { "friend groups", [] { return RequestFriendGroups(); }, business, 13919,
            CustIdIn<pb::CustFriendGroupMsg::Request>, false },
        { "logo batch", [] { return SendCustomerLogoBatch("a,"); }, files, 13017, CustIdIn<pb::CustLogoMsg::Request>,
            false },
        { "offset service check", [] { return CheckOffsetServiceOpened(0); }, business, 13530,
            CustIdIn<pb::CancelSaleCrdMsg::Request>, true },
        { "offset service protocol", [] { return RequestOffsetServiceProtocol(); }, business, 13535,
            CustIdIn<pb::CrdCloseProtocolMsg::Request>, true },
        { "offset service opening", [] { return RequestOffsetServiceOpening(); }, business, 13535,
            CustIdIn<pb::CrdCloseProtocolMsg::Request>, true },
    };
    // Each request says whether it went out; 2^32 + 77 goes out only where the field is 64
    // bits wide (cut to 32 bits it would be customer 77).
    for (const Case& c : cases) {
        // The checks run inside a shared helper, so without the trace a failure would not say
        // which request it belongs to.
        SCOPED_TRACE(c.what);
        if (c.wide)
            ExpectOnlyWholeSessionIdsSent<std::uint64_t>(c.peer, c.type, c.send, c.custIdOf);
        else
            ExpectOnlyWholeSessionIdsSent<std::uint32_t>(c.peer, c.type, c.send, c.custIdOf);
    }
}

TEST(MessageCounts, CaptionsFollowTheCountsAndStartTheBlink)
{
    CMainFrame::SetTimings(QuietTimings());
    FrameApp env;
    ASSERT_TRUE(env.Start());
    CMainFrame* frame = env.Frame();
    ASSERT_TRUE(frame);

    // Counts travel as text. Only the contacts count is above zero here, so one caption gets a
    // number and the other three stay bare.
    pb::MessageCountMsg::Response r;
    auto* c = r.mutable_messagecountlist();
    c->set_clustermsgcount("0");
    c->set_contactsmsgcount("2");
    c->set_temporarymsgcount("0");
    c->set_sysmsgcount("0");
    OnMessageCounts(r);
    EXPECT_EQ(env.app->m_strFriendMsgTab, QStringLiteral("好友消息(2)"));
    EXPECT_EQ(env.app->m_strGroupMsgTab, QStringLiteral("群消息"));
    EXPECT_EQ(env.app->m_strTempSessionTab, QStringLiteral("临时会话"));
    EXPECT_EQ(env.app->m_strSysMsgTab, QStringLiteral("系统消息"));
    ASSERT_TRUE(frame->IsBlinking());
    // The messages button loses and regains its icon.
    bool sawOff = false, sawOn = false;
    // Each round notes whether the icon is on or off at that moment; the wait ends once both
    // states have been seen.
    ASSERT_TRUE(PumpUntil([&] {
        (frame->MenuBar()->MessageIconVisible() ? sawOn : sawOff) = true;
        return sawOn && sawOff;
    }));

    // Opening the message centre stops the blink and keeps the icon; new counts no
    // longer start it while the centre is open.
    frame->OnMessageCenter();
    EXPECT_FALSE(frame->IsBlinking());
    EXPECT_TRUE(frame->MenuBar()->MessageIconVisible());
    EXPECT_FALSE(env.app->m_bFlashOnMessage);
    // The reply object is reused, so the contacts count is still 2 and the group count becomes 3;
    // even so the blink must stay off.
    c->set_clustermsgcount("3");
    c->set_temporarymsgcount("-1"); // a negative count reads as none
    c->set_sysmsgcount("x");
    OnMessageCounts(r);
    EXPECT_EQ(env.app->m_strGroupMsgTab, QStringLiteral("群消息(3)"));
    EXPECT_EQ(env.app->m_strTempSessionTab, QStringLiteral("临时会话"));
    EXPECT_EQ(env.app->m_strSysMsgTab, QStringLiteral("系统消息"));
    EXPECT_FALSE(frame->IsBlinking());
}

// An empty reply gives "0". With two entries the invite counts are 9 and then 1, and the result is
// "1", neither the first value nor the sum of 10.
TEST(SysMessageCount, TakesTheLastEntry)
{
    FrameApp env;
    pb::SysMessageCountMsg::Response r;
    OnSysMessageCount(r);
    EXPECT_EQ(env.app->m_strInviteCount, QStringLiteral("0"));
    auto* a = r.add_custfriendlist();
    a->set_invitecount(9);
    auto* b = r.add_custfriendlist();
    b->set_invitecount(1);
    b->set_groupcount(2);
    b->set_custsendmessagecount(3);
    OnSysMessageCount(r);
    EXPECT_EQ(env.app->m_strInviteCount, QStringLiteral("1"));
    EXPECT_EQ(env.app->m_strGroupInviteCount, QStringLiteral("2"));
    EXPECT_EQ(env.app->m_strCustMessageCount, QStringLiteral("3"));
}

} // namespace sessionrequeststest
