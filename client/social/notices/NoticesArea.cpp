/*
 * Connects the notice and contact views to the rest of the program through callbacks installed
 * once at start-up. The callbacks capture no view; they look it up when a reply arrives, so a view
 * may be created later or be absent.
 */
#include "social/notices/NoticesArea.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "frame/CMyStatusBar.h"
#include "frame/FrameReplies.h"
#include "social/notices/CDlgNoticeInfo.h"
#include "social/notices/CViewContactUs.h"
#include "social/notices/CViewNoticeInfomation.h"

void RegisterNoticesArea()
{
    // When RegisterArea refuses the name, the views and hooks below are left alone.
    if (!RegisterArea(QStringLiteral("notices")))
        return;
    RegisterView<CViewNoticeInfomation>();
    RegisterView<CViewContactUs>();
    CMyStatusBar::SetNoticeOpener(
        [](const QString& title, const QString& content) { CDlgNoticeInfo::ShowNotice(title, content); });
    FrameReplyHooks::SetNoticeViewTaker([](const FrameReplyHooks::NoticeReply& reply) {
        CclaimdeskApp* app = theAppPtr();
        auto* view = app ? app->GetViewOfClass<CViewNoticeInfomation>() : nullptr;
        // The view is tested first, so the mark is taken only where a view can use the reply.
        // Returning false tells the caller that the reply was not consumed here.
        if (!view || !view->TakeQueryMark())
            return false;
        view->FillList(reply);
        return true;
    });
    FrameReplyHooks::SetContactFiller([] {
        CclaimdeskApp* app = theAppPtr();
        if (auto* view = app ? app->GetViewOfClass<CViewContactUs>() : nullptr)
            view->FillContactInfo();
    });
}
