#pragma once
// The main frame's fixed tables: the pages of the navigation bar with their buttons,
// and for each page command the view class it shows and the caption-bar text.
#include <QString>
#include <vector>

struct NavButtonInfo {
    const char* caption;
    int command;
    int icon; // image resource id
};

struct NavPageInfo {
    const char* caption;
    int paneId;
    std::vector<NavButtonInfo> buttons;
    bool merchantOnly; // its tab is added only for a merchant (session ISMERCHANT non-zero)
};

// The seven pages in tab order.
const std::vector<NavPageInfo>& NavigationPages();

// What a page command does after the switch.
enum class PageAction {
    Query, // the view's query (CViewBase::OnViewQuery)
    None, // nothing else
    StartPage, // no caption; the caption bar is hidden again
    FriendsRefresh, // WM_APP_FRIENDS_REFRESH sent to the view
    ContactUs, // the view's refresh, then the contact request (13004)
    CustInfo, // the view's query, then the customer's own logo (13017)
};

struct PageCommandInfo {
    int command;
    const char* viewClass;
    const char* caption; // exact texts, spaces included
    PageAction action;
};

// The page commands the frame knows; other ids of 2800-2900 switch nothing.
const std::vector<PageCommandInfo>& PageCommands();
const PageCommandInfo* FindPageCommand(int command);
