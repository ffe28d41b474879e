#pragma once
// The dispatcher cases of the system-messages dialog's pages (invitations, system
// messages, conversations). Called by RegisterSocialReplies.
#include <string>

void RegisterSystemMessageReplies();

// A push said messages changed: while the dialog is shown, the open conversation asks
// again, or else the three pages ask for their current page again.
void RefreshSystemMessagePages();

// An update reply's ERRORMSG: one byte or none means success.
bool IsUpdateRefused(const std::string& errorMsg);
