#pragma once
// The login as the start-up runs it.
class CclaimdeskApp;

// Creates the login dialog (kept in theApp().m_pLoginDlg until DeleteLoginDialog) and
// runs it modally. True unless it was cancelled: the login was accepted (the session is
// stored) or the version check asked for an update (m_bUpdateRequired is set and the
// start-up launches the updater).
bool RunLoginDialog();
bool RunLoginDialog(CclaimdeskApp& app);

// Deletes the login dialog, which writes the user settings file (qvconfig.conf).
void DeleteLoginDialog(CclaimdeskApp& app);

// Sets the start-up hooks runLogin and deleteLoginDialog to the two functions above.
// (The reply cases are registered by RegisterLoginReplies, LoginReplies.h.)
void InstallLoginHooks(CclaimdeskApp& app);
