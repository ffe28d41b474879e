#pragma once
// The transfer-password check (CheckTradePwdMsg, 13731, also 13820 for incoming
// transfers) and the hand-over of its verdict to the window that asked.
//
// Send() sends the check on the business connection with the busy window and queues the
// asker, one queue per code. The server answers the checks of a code in the order they
// were sent, so each verdict belongs to the oldest check still waiting: it is posted to
// that check's asker when the asker still exists and has not been hidden (closed) since
// it sent the check, and to no one else; otherwise it is dropped. The verdict is
// WM_APP_REPLY_OK (wParam 0, no reply) or WM_APP_REPLY_FAILED (the reply attached).
// Nothing else (the unasked 13049 notice, another window's check) ever reaches an asker
// as a verdict.
//
// UI thread only.
#include "net/MsgTypes.h"

#include "MyTradeInfo.pb.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TradePasswordCheck {
public:
    using Request = com::quorvel::tc::common::buff::CheckTradePwdMsg_Request;
    using Response = com::quorvel::tc::common::buff::CheckTradePwdMsg_Response;
    // What a dialog shows when the server refuses the password; owners may replace it
    // (for instance by the reply's RESMSG).
    using RefusalText = std::function<QString(const Response&)>;

    // Sends `request` as `code` (13731 or 13820). True when it went out; then `asker`
    // (an open window) receives the verdict. False, and nothing queued, when the
    // connection is down.
    static bool Send(QObject* asker, const Request& request, std::uint32_t code = kCheckTradePwd_13731);

    // The dispatcher's cases: hands a verdict of `code` to the oldest waiting asker.
    static void Deliver(std::uint32_t code, std::unique_ptr<Response> reply);

    // Checks of `code` still waiting for their verdict.
    static std::size_t Pending(std::uint32_t code);
    // Forgets every waiting check (tests; a new session).
    static void Reset();
    // The link of `connection` went down: the checks sent on the business connection
    // will never be answered, and the server answers the next ones on the new link, so
    // they are forgotten; otherwise a later verdict would reach a window that asked on
    // the old link. Called in the order of the replies (from the link-down case).
    static void OnLinkDown(int connection);

    // "输入的转让密码有误，请重新输入。", the text shown for a refused password.
    static QString DefaultRefusalText(const Response& reply);
    // The server's own text (RESMSG), for owners that show it.
    static QString ServerRefusalText(const Response& reply);
};
