#pragma once
// The client's start-up wiring, apart from main() so that tests can run it.
class CclaimdeskApp;

// Registers the dispatcher cases of every area (each code has exactly one case).
void RegisterAllReplies();

// Connects the start-up steps that the areas of the client provide (login dialog, reply
// cases, message filter, views, main frame, busy window, start page, first requests,
// network start and close). A step left empty ends the start-up cleanly at its place
// (see CclaimdeskApp::StartupHooks).
void InstallStartupHooks(CclaimdeskApp& app);
