// Every area's reply cases registered together, as the client does at start-up: each
// code has exactly one case, so no area takes another's replies.
#include "StartupWiring.h"
#include "net/Dispatcher.h"
#include "app/ReplyWaiter.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"

#include "MyTradeInfo.pb.h"

#include <QCoreApplication>
#include <QStringList>
#include <memory>

#include <gtest/gtest.h>

TEST(StartupWiring, EveryCodeHasExactlyOneCase)
{
    Dispatcher& d = Dispatcher::Instance();
    d.ClearHandlers();
    const auto before = d.DuplicateRegistrations();
    RegisterAllReplies();
    EXPECT_EQ(d.DuplicateRegistrations(), before);
    // A few codes of different areas, to show the wiring reached each of them.
    for (std::uint32_t code : { 13001u, 13016u, 13039u })
        EXPECT_TRUE(d.HasHandler(code)) << code;
    d.ClearHandlers();
}

TEST(StartupWiring, ASecondCaseForACodeIsRefusedAndTheFirstStays)
{
    // Without the fatal switch a duplicate is counted and ignored.
    Dispatcher& d = Dispatcher::Instance();
    d.ClearHandlers();
    int first = 0, second = 0;
    d.Register(13004, [&](std::uint32_t, int, const std::string&) { ++first; });
    if (qEnvironmentVariableIntValue("QV_FATAL_DUPLICATE_CASE") == 1) {
        EXPECT_DEATH(d.Register(13004, [&](std::uint32_t, int, const std::string&) { ++second; }), "already has a case");
    } else {
        const auto before = d.DuplicateRegistrations();
        d.Register(13004, [&](std::uint32_t, int, const std::string&) { ++second; });
        EXPECT_EQ(d.DuplicateRegistrations(), before + 1);
    }
    d.DispatchResponse(13004, 1, "x");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    d.ClearHandlers();
}

TEST(StartupWiring, TheWithholdingLetterGoesToTheWindowWaitingForIt)
{
    Dispatcher& d = Dispatcher::Instance();
    d.ClearHandlers();
    RegisterAllReplies();
    struct Recorder : QObject {
        QStringList texts;
        bool event(QEvent* e) override
        {
            if (!AppEvent::Is(e))
                return QObject::event(e);
            auto* a = static_cast<AppEvent*>(e);
            if (a->msg() == WM_APP_REPLY_TEXT)
                texts << QString::fromStdString(a->text());
            return true;
        }
    };
    com::quorvel::tc::common::buff::WithholdingProtocolMsg_Response letter;
    letter.set_myhtml("<p>letter</p>");
    auto waiter = std::make_unique<Recorder>();
    ReplyWaiter::Set(kWithholdingProtocol_13730, waiter.get());
    d.DispatchResponse(kWithholdingProtocol_13730, kConnBusiness, letter.SerializeAsString());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(waiter->texts, QStringList { QStringLiteral("<p>letter</p>") });
    // Once answered, or once the window has gone, the next letter goes to the active view.
    d.DispatchResponse(kWithholdingProtocol_13730, kConnBusiness, letter.SerializeAsString());
    ReplyWaiter::Set(kWithholdingProtocol_13730, waiter.get());
    waiter.reset();
    d.DispatchResponse(kWithholdingProtocol_13730, kConnBusiness, letter.SerializeAsString());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ReplyWaiter::Take(kWithholdingProtocol_13730), nullptr);
    d.ClearHandlers();
}
