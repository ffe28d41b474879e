#pragma once
// The notices and contact pages: view registration and their hooks into the frame's
// dispatcher cases (13783, 13004) and the status-bar ticker.

// Registers CViewNoticeInfomation and CViewContactUs, lets the 13783 case fill the
// notices view when it asked, the 13004 case fill the contact page, and the ticker
// open clicked notices in CDlgNoticeInfo. Call at start-up (before the frame exists).
void RegisterNoticesArea();
