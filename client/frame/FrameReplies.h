#pragma once
// What the main frame gives the start-up and the dispatcher.
#include <functional>

#include "NoticeInfo.pb.h"

class CclaimdeskApp;
class CMainFrame;

// Creates the main frame, hidden, with its bars, navigation and client area (the
// start-up's step 14). Null when the client area cannot be built.
CMainFrame* CreateMainFrame(CclaimdeskApp& app);

// Fills the start-up and window hooks of the application object that the frame
// provides: the main frame, the start page, the status text, the first requests, the
// desktop alert and the HTML viewer.
void InstallFrameHooks(CclaimdeskApp& app);

// Registers the frame's dispatcher cases: 13783 (notices: the notices view when it
// asked, else the status-bar ticker) and 13004 (the contact page's reply).
void RegisterFrameReplies();

// Hooks for the notices area (installed by it at start-up).
namespace FrameReplyHooks {
using NoticeReply = com::quorvel::tc::common::buff::NoticeInfoBean::Response;
// Returns true when the notices view asked for this reply and took it.
void SetNoticeViewTaker(std::function<bool(const NoticeReply&)> taker);
// Fills the contact page from the kept contact reply, when the page exists.
void SetContactFiller(std::function<void()> filler);
}
