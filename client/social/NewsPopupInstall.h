#pragma once
// The application's news popup: one MiniNewsPopup for the whole run, its window made at
// start-up, and the show routine behind CclaimdeskApp::ShowNewsPopup.
#include <QString>

class CclaimdeskApp;
class MiniNewsPopup;

// The one popup object of the application.
MiniNewsPopup& AppNewsPopup();

// Routes CclaimdeskApp::ShowNewsPopup to ShowAppNewsPopup and sets the start-up hook
// that creates the popup's window (step 12). Call before InitInstance.
void InstallNewsPopup(CclaimdeskApp& app);

// Creates the popup's window (hidden) and keeps it in the application's m_newsPopup.
void CreateAppNewsPopup(CclaimdeskApp& app);

// The show routine: hide; the skin of m_nNewsPopupStyle (2 -> 532, 3 -> 533, otherwise
// 531) when it loads; title, body and an empty link; redraw; show at the bottom right;
// clicks on the body no longer hide it. Does nothing visible when there is no window.
void ShowAppNewsPopup(CclaimdeskApp& app, const QString& title, const QString& text);

// The skin bitmap id of a popup style.
int NewsPopupSkinId(int style);
