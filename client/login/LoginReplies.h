#pragma once
// The dispatcher's cases that open, keep and end the session: the login reply (13001),
// the version check (13015), the reconnect reply (13038), the forced logout (13039),
// the limits push (13041), the reset-password replies for the login dialog
// (13501-13506) and the connection events (33027-33030).
#include <QString>

// Registers the cases above into the dispatcher. UI thread, before the login dialog runs.
void RegisterLoginReplies();

// The text of a server-text event (33027): at most 511 bytes, up to the first zero
// byte, from GBK.
QString ServerEventText(const std::string& payload);
