#pragma once
// Application message numbers: window messages (W) and thread messages to the UI
// thread (T). Each number is the QEvent::Type of the AppEvent that carries it
// (client/net/AppMessage.h); all lie in Qt's user range. "also local": some windows
// reuse the number for messages to themselves.
//
// Thread messages (1345, 1448, 1461, 1463, 1464, 1467, 1468, 1470) go to the
// application object and are acted on by number alone: they are never used as window
// messages.
inline constexpr int WM_APP_POPUP_CLOSED = 1025; // W a popup window -> its owner: the popup closed
inline constexpr int WM_APP_LOGIN_LIST_NOTIFY = 1026; // W login list popup -> login dialog
inline constexpr int WM_APP_PAYEE_ACCOUNT_STATE
    = 1228; // W dispatcher (13755) -> financing view: receiving account not bound or not supported
inline constexpr int WM_APP_BUY_RESULT = 1229; // W investment view -> itself: show the buy result
inline constexpr int WM_APP_TRANSFER_SIGN
    = 1324; // W dispatcher (13814) -> transfer confirmation dialog: sign with the certificate
inline constexpr int WM_APP_HOLD_DETAIL_REPLY = 1344; // W dispatcher (13045) -> holdings view
inline constexpr int WM_APP_MESSAGE_COUNTS = 1345; // T dispatcher (13980) -> UI thread: message-centre counts
inline constexpr int WM_APP_NET_STATE = 1424; // W dispatcher -> main frame or login dialog: network state
inline constexpr int WM_APP_END_LOGIN_DIALOG = 1426; // W main frame: end the login dialog with result 0
inline constexpr int WM_APP_REPLY_TEXT
    = 1427; // W dispatcher -> active view, a view or its dialog: a contract or agreement text to show (also local)
inline constexpr int WM_APP_REPLY_ERROR_TEXT
    = 1428; // W dispatcher -> active view: error text of a contract reply; to the transfer confirmation dialog:
            // transfer may be submitted (also local)
inline constexpr int WM_APP_TRANSFER_DONE = 1431; // W dispatcher (13805) -> transferable-holdings view (also local)
inline constexpr int WM_APP_ROW_OPEN = 1433; // W list control in-row button -> parent
inline constexpr int WM_APP_ROW_DELETE = 1434; // W list control in-row button -> parent
inline constexpr int WM_APP_REPLY_DETAIL = 1436; // W dispatcher -> active view, a view or its dialog: a detail reply
inline constexpr int WM_APP_CUST_GROUPS_REPLY
    = 1437; // W dispatcher (13754) -> financing distribution dialog (also local)
inline constexpr int WM_APP_REPLY_OK = 1438; // W dispatcher -> active view or asking dialog: operation succeeded; ->
                                             // download-tip dialog: data arrived (also local)
inline constexpr int WM_APP_REPLY_FAILED = 1439; // W dispatcher (13731, 13820) -> active view: transfer password wrong
inline constexpr int WM_APP_FOCUS_INPUT
    = 1440; // W dispatcher (13001) and login dialog -> login dialog: put the focus on the input (also local)
inline constexpr int WM_APP_FRIENDS_REPLY = 1441; // W dispatcher (13921) -> friends view (sent)
inline constexpr int WM_APP_IMAGE_CROPPED = 1442; // W crop controls -> their dialog
inline constexpr int WM_APP_REPLY_READY
    = 1443; // W dispatcher -> invitation page (13917, sent) or bank-card view (13076, posted) (also local)
inline constexpr int WM_APP_SYSMSG_LIST_READY
    = 1444; // W dispatcher (13105) -> system-message list dialog (sent) (also local)
inline constexpr int WM_APP_MSGCENTRE_NOTIFY = 1445; // W message centre notification
inline constexpr int WM_APP_REFRESH
    = 1446; // W dispatcher (13701), payment confirmation, UI thread (after 1448) -> a view: refresh
inline constexpr int WM_APP_CLUSTER_MEMBERS_REPLY = 1447; // W dispatcher (13923) -> friends view (sent)
inline constexpr int WM_APP_AVATAR_SAVED = 1448; // T avatar worker -> UI thread
inline constexpr int WM_APP_SENT_MSGS_READY = 1449; // W dispatcher (13930) -> sent-messages dialog (sent)
inline constexpr int WM_APP_REPLY_ATTACHMENT
    = 1451; // W dispatcher (13574) -> holdings view; status-bar ticker -> status bar: a notice was clicked
inline constexpr int WM_APP_PAY_ORDER_REPLY
    = 1452; // W dispatcher -> payment dialogs and views: payment page data; dispatcher -> download-tip dialog: download
            // answered; payment confirmation -> investment view
inline constexpr int WM_APP_REPLY_VALUE
    = 1453; // W dispatcher (13086, 13131, 13737) -> the asking view, calculator page or dialog
inline constexpr int WM_APP_REPLY_RECORD
    = 1454; // W dispatcher (13519, 13708, 13709) -> active view: one record to open
inline constexpr int WM_APP_RESET_PWD_OPEN = 1455; // W dispatcher (13501) -> login dialog
inline constexpr int WM_APP_RESET_PWD_CODE = 1456; // W dispatcher (13502) -> login dialog
inline constexpr int WM_APP_RESET_PWD_CHECKED = 1457; // W dispatcher (13503, 13504) -> login dialog
inline constexpr int WM_APP_RESET_PWD_SMS_CHECKED = 1458; // W dispatcher (13505) -> login dialog
inline constexpr int WM_APP_RESET_PWD_DONE = 1459; // W dispatcher (13506) -> login dialog
inline constexpr int WM_APP_FORCE_LOGIN = 1460; // W dispatcher (13001) -> login dialog: log in again, forcing
inline constexpr int WM_APP_OPEN_SERVICE_DIALOG = 1461; // T dispatcher (13535) -> UI thread
inline constexpr int WM_APP_SHOW_COMMITMENT = 1463; // T dispatcher (13536) -> UI thread
inline constexpr int WM_APP_SHOW_RECORD_INFO = 1464; // T dispatcher (13540) -> UI thread
inline constexpr int WM_APP_REPLY_TEXT2 = 1465; // W dispatcher (13534, 13762) -> active view (also local)
inline constexpr int WM_APP_REPLY_RECORDS = 1466; // W dispatcher (13575, 13710) -> holdings view / active view
inline constexpr int WM_APP_SHOW_STOCK_INFO = 1467; // T dispatcher (13541, 13542) -> UI thread
inline constexpr int WM_APP_RELOGIN = 1468; // T dispatcher (13038) -> UI thread: start the re-login
inline constexpr int WM_APP_CFCA_SETTING_REPLY = 1469; // W dispatcher (13046) -> active view
inline constexpr int WM_APP_RECEIPT_SAVED = 1470; // T receipt worker -> UI thread
inline constexpr int WM_APP_OPEN_RECEIPT = 1471; // W UI thread (after 1470) -> active view: open the saved receipt
inline constexpr int WM_APP_RECEIPT_LIST_REPLY = 1472; // W dispatcher (13577) -> transfer registration view
inline constexpr int WM_APP_FRIENDS_REFRESH
    = 1725; // W dispatcher, main frame -> friends view (sent): requery the shown tab
inline constexpr int WM_APP_FRIEND_GROUPS_REPLY = 1726; // W dispatcher (13924) -> friends view (sent)
inline constexpr int WM_APP_FILL_FRIEND_LIST = 1727; // W friend list pane -> friends view (sent)
inline constexpr int WM_APP_CLUSTERS_REFRESH = 1730; // W dispatcher (13056, 13057), friends view -> friends view (sent)
inline constexpr int WM_APP_CLUSTERS_REPLY = 1731; // W dispatcher (13050) -> friends view (sent)
inline constexpr int WM_APP_FILL_CLUSTER_LIST = 1732; // W group list pane -> friends view (sent)

// Numbers of this client alone: replies whose handling opens a dialog or a message box,
// posted by the dispatcher so that it runs from the receiver's own event, never inside a
// dispatcher case.
inline constexpr int WM_APP_EXPORT_REPLY = 1740; // W dispatcher (list export replies) -> the exporting view
inline constexpr int WM_APP_PRINT_REPLY = 1741; // W dispatcher (13061) -> change-details view: print the records

// The numbers that travel as thread messages to the application object.
inline constexpr int kThreadMessages[] = { WM_APP_MESSAGE_COUNTS, WM_APP_AVATAR_SAVED, WM_APP_OPEN_SERVICE_DIALOG,
    WM_APP_SHOW_COMMITMENT, WM_APP_SHOW_RECORD_INFO, WM_APP_SHOW_STOCK_INFO, WM_APP_RELOGIN, WM_APP_RECEIPT_SAVED };

constexpr bool IsThreadMessage(int msg)
{
    for (int m : kThreadMessages)
        if (m == msg)
            return true;
    return false;
}
