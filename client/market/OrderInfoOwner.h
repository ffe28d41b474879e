#pragma once
// The one order-details dialog of the application. An order list creates the dialog,
// hands it over here with the request that fetches its data, and the view that receives
// the reply runs it:
//
//     OrderInfoOwner::Open(new COrderInfoDlg(page), [&] { return SendPacket(bytes, 13708); });
//     ...
//     // the view's handler of the detail reply:
//     OrderInfoOwner::RunWaiting([&](QDialog& d) { static_cast<COrderInfoDlg&>(d).SetOrder(order); });
//
// At most one dialog waits or shows: a new one deletes the one that waits, a send that
// fails deletes the new one at once, and a reply with no dialog waiting is discarded.
// CclaimdeskApp::m_pOrderInfoDlg mirrors the dialog that waits or shows. UI thread only.
#include <QDialog>
#include <functional>

class OrderInfoOwner {
public:
    // Takes `dialog` over (deleting the one that waits), then runs `send`; when it
    // returns false the dialog is deleted at once and false is returned.
    static bool Open(QDialog* dialog, const std::function<bool()>& send);
    // The reply has come: `fill` writes it into the waiting dialog, which then runs
    // modally and is deleted. False (nothing shown) when no dialog waits, or when the
    // dialog is already showing (a second reply for it is discarded).
    static bool RunWaiting(const std::function<void(QDialog&)>& fill);
    // The dialog that waits for its reply or shows, or null.
    static QDialog* Current();
    // True while the dialog runs modally.
    static bool IsShowing();
    // Deletes the dialog that waits (shutdown, tests); one that shows is left to its run.
    static void Clear();
};
