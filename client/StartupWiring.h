#pragma once
// The client's start-up wiring, apart from main() so that tests can run it.
class CclaimdeskApp;

// Registers the dispatcher cases of every area (each code has exactly one case): the
// login's, which the start-up registers before the login dialog opens, and the session's.
void RegisterAllReplies();
// The cases of every area but the login: their replies follow a successful login, and the
// start-up registers them as the login dialog closes.
void RegisterSessionReplies();

// Connects the start-up steps that the areas of the client provide (login dialog, reply
// cases, message filter, views, main frame, busy window, start page, first requests,
// network start and close). A step left empty ends the start-up cleanly at its place
// (see CclaimdeskApp::StartupHooks).
void InstallStartupHooks(CclaimdeskApp& app);
