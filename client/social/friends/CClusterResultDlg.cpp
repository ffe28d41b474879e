/*
 * Turns a server result into either a warning or a posted app event, on which a visible dialog
 * shows SuccessText() and closes.
 */
#include "social/friends/CClusterResultDlg.h"

#include "Common.pb.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "social/friends/SocialCommon.h"

void NotifyClusterResult(QWidget* window, const com::quorvel::tc::common::buff::ResponseBean& result)
{
    if (result.rescode() != 0) {
        social::Warn(window, FromGbk(result.resmsg()));
        return;
    }
    if (window)
        PostAppMessage(window, WM_APP_REPLY_TEXT, 0, 0);
}

CClusterResultDlg::CClusterResultDlg(QWidget* parent)
    : QDialog(parent)
{
}

bool CClusterResultDlg::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* app = static_cast<AppEvent*>(e);
        // A success that arrives after the dialog closed has nothing left to close.
        if (app->msg() == WM_APP_REPLY_TEXT && app->wParam() == 0 && app->lParam() == 0 && isVisible()) {
            social::Inform(this, SuccessText());
            // exec() thus returns Rejected after a success too, so a caller cannot tell the
            // outcome from it.
            reject();
        }
        // An AppEvent ends here even when its numbers do not match.
        return true;
    }
    return QDialog::event(e);
}

#include "moc_CClusterResultDlg.cpp"
