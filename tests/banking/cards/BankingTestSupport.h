#pragma once
// Shared set-up of the bank-card tests: an application with a session (CUSTID 1042,
// name "张三"), a frame with the bank-card view, the area's reply cases and a loopback
// peer on the business connection (made once for the whole program). Message boxes are
// recorded and answered through the MessageBox hook.
#include "TestPeer.h"
#include "app/MessageBox.h"
#include "support/BoxRecorder.h"
#include "support/EventPump.h"
#include "support/Screenshots.h"

#include <QString>
#include <google/protobuf/message.h>
#include <memory>
#include <gtest/gtest.h>
#include <vector>

class CclaimdeskApp;
class CSDIFrame;
class CMyBankCardFormView;
class CSettlementAccDlg;

namespace bankingtest {

using qvtest::Pump;
using qvtest::PumpUntil;

struct Env {
    CclaimdeskApp* app = nullptr;
    CSDIFrame* frame = nullptr;
    TestPeer* business = nullptr;
    TestPeer* files = nullptr; // the file connection
};
Env& E();

// The test customer again (ISCORP empty).
void ResetSession();
// Pushes a reply on the file connection and waits until it has been dispatched.
void PushFile(std::uint32_t code, const google::protobuf::Message& m);
// The bank-card view, made by switching to page 2885.
CMyBankCardFormView* BankCardView();

// Answers and records message boxes while it lives.
using qvtest::BoxRecorder;

// Pushes a reply on the business connection and waits until it has been dispatched.
void Push(std::uint32_t code, const google::protobuf::Message& m);
// Saves `w`'s picture as tests/<name>.png under the build folder; returns the path.
using qvtest::SaveShot;

// The tests of the settlement-card page: each starts with the test customer, a business
// peer without replies or frames, boxes recorded and the bank-card view on its page.
class SettlementPageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CMyBankCardFormView* view = nullptr;
    CSettlementAccDlg* page = nullptr;
    std::unique_ptr<BoxRecorder> boxes;
};

} // namespace bankingtest
