#pragma once
// Command ids handled by the main frame (sent to it as commands).
//
// Page commands 2800-2900: as a rule a page command equals the id of its view's
// document template; each page switch runs the view's query from its first page.

inline constexpr int ID_VIEW_FIRST = 2800; // first page command
inline constexpr int ID_VIEW_LAST = 2900; // last page command
inline constexpr int ID_VIEW_START_PAGE = 2801; // start page (CViewStartPage)
inline constexpr int ID_VIEW_BANK_CARDS = 2885; // bank-card view (CMyBankCardFormView)

constexpr bool IsViewCommand(int id)
{
    return id >= ID_VIEW_FIRST && id <= ID_VIEW_LAST;
}

// Frame commands.
inline constexpr int ID_RELOGIN = 32870; // log out, close and start the program again (13039, 33030, menu)
inline constexpr int ID_CHANGE_PASSWORD = 32875; // the page switch to 2809
inline constexpr int ID_START_PAGE_BUTTON = 61217; // menu-bar start-page button: sends ID_VIEW_START_PAGE
inline constexpr int ID_LOCK_SCREEN = 61220; // screen lock
inline constexpr int ID_MESSAGE_CENTER = 61221; // menu-bar messages button
inline constexpr int ID_VALUE_CALCULATOR = 61226; // menu-bar value-calculator button
inline constexpr int ID_APP_ABOUT = 57664; // the About dialog

// Visual-style commands of the frame (205-219) and the caption-bar toggle (221).
inline constexpr int ID_VIEW_APPLOOK_FIRST = 205;
inline constexpr int ID_VIEW_APPLOOK_LAST = 219;
inline constexpr int ID_VIEW_CAPTION_BAR = 221;
