#pragma once
// The core's own dispatcher cases: file-connection replies that start the file workers,
// replies shown modally on the UI thread (as thread messages to the application
// object), the cached session-wide replies, the text pushes shown in the news popup, and
// the replies whose receivers the core knows (including the screen lock's answer).
//
// RegisterCoreReplies() registers every case, and makes the main frame's lock command
// (ID_LOCK_SCREEN) open the screen lock; call it once at start-up (UI thread).
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace com::quorvel::tc::common::buff {
class CreditContractMsg_Response;
}

void RegisterCoreReplies();

// The codes RegisterCoreReplies registers.
const std::vector<std::uint32_t>& CoreReplyCodes();

// The news-popup title of a text push, empty when `code` is not a text push of the core.
QString CorePushTitle(std::uint32_t code);

// 13762 (and 13534, which the ledger handles the same way): by RESCODE and OPERTYPE,
// 1465 with the reply, 1427 with MYHTML, a box with RESMSG (12), or 1428 with RESMSG,
// to the active view.
void HandleCreditContractReply(std::unique_ptr<com::quorvel::tc::common::buff::CreditContractMsg_Response> reply);

// The owner of the offset-service boxes (13530, 13531): the lookup below, by default the
// open confirmation dialog of a confirmation view, else the active view.
QWidget* OffsetConfirmOwner();

// Receivers that live in feature windows. Each lookup is optional; the defaults find
// the windows by their class names.
namespace CoreReplyHooks {
// 13016: told whether the server accepted the avatar upload (STATUS 1), before the
// refusal box; the avatar uploader installs it.
void SetLogoUploadOutcome(std::function<void(bool accepted)> hook);
// 13131: which calculator page asked for cash rates (0 the no-interest page
// CCrdCashCalculatorDlg, 1 the interest page CCrdCashCalculatorInterestDlg). The value
// calculator sets it from its page (CCalculatorTabDlg::m_nPage) whenever a caller presets
// it (the main frame presets page 0), a run starts or the customer switches tabs.
void SetCashCalcTarget(int target);
int CashCalcTarget();
// 13131: the page object for a target (default: the child of the application's
// calculator dialog whose class is the page's).
void SetCalculatorPageLookup(std::function<QObject*(int target)> lookup);
// 13531: the window that owns the box (default: when the active view is a
// CAccountConfirmView or CReceivableConfirmView, its visible confirmation dialog, else
// the active view).
void SetOffsetConfirmOwnerLookup(std::function<QWidget*()> lookup);
// 13818: the transfer confirmation dialog of the view CViewTransferHoldCrdEle (default:
// that view's visible dialog). It gets WM_APP_REPLY_ERROR_TEXT on success; a refusal is
// shown over it and then WM_APP_REPLY_FAILED tells it that its chain has stopped.
void SetTransferConfirmLookup(std::function<QWidget*()> lookup);
// Clears every lookup and the target (tests).
void Reset();
}
