#pragma once
// The application object: process-wide state (session, caches, flags, skin id, image
// lists, connection ids) and the start-up and shutdown sequence.
//
// Access: theApp() returns the one CclaimdeskApp. Construct it after the QApplication
// (main.cpp does); theApp() must not be called before that. theAppPtr() is null then.
//
// Threading: every member is read and written on the UI thread only (replies are
// dispatched there); m_tLastSend is atomic because the send path may record it from
// another thread.
#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "CustLogin.pb.h"
#include "MyGoodFriend.pb.h"
#include "MyTradeInfo.pb.h"
#include "app/CSDIApp.h"
#include "app/OnDemandDialog.h"

class CSDIFrame;
class SingleInstance;

namespace qvpb = com::quorvel::tc::common::buff;

// Transfer-fee parameters (reply 13759); wire texts (ASCII decimals and dates).
struct SaleFeeInfo {
    std::string THIRDPAYID, FEETYPE, MINAMOUNT, MAXAMOUNT, FEE, EFFTDATE, EXPDATE, PAYTYPE;
    std::string FEERATE = {}; // the ninth value, set to "0.00" by the reply handler
    std::string STARTLIMITMONEY, HIGHLIMITMONEY;
};

class CclaimdeskApp : public CSDIApp {
    Q_OBJECT
public:
    // Steps of the start-up that other parts of the client provide. Each is called at
    // its place in InitInstance; when a required one is empty the start-up ends there
    // (InitInstance returns false) without error.
    struct StartupHooks {
        // Step 2: start the network library (create the client, Run). Optional.
        std::function<void(CclaimdeskApp&)> startNetwork;
        // Once this is the one instance: start decoding the login dialog's images ahead,
        // while the start-up goes on. Optional.
        std::function<void(CclaimdeskApp&)> prefetchLoginImages;
        // Before the login: register the dispatcher's reply cases that can come while the
        // login dialog runs (version check, login, password reset, connection events).
        // Optional.
        std::function<void(CclaimdeskApp&)> registerReplies;
        // The reply cases of every other area: their replies all follow a successful
        // login. Called once, as the login dialog closes (OnLoginDialogClosed, from inside
        // the case of the reply that closes it, so before the dispatcher takes the next
        // message), else when the login step has returned. Optional.
        std::function<void(CclaimdeskApp&)> registerSessionReplies;
        // Before the login: install the UI-thread message filter (thread messages). Optional.
        std::function<void(CclaimdeskApp&)> installMessageFilter;
        // Step 10: create the login dialog (keep it in m_pLoginDlg) and run it modally.
        // Returns false when it was cancelled. Required: empty ends the start-up here.
        std::function<bool(CclaimdeskApp&)> runLogin;
        // Step 12: create the news popup (hidden). Optional.
        std::function<void(CclaimdeskApp&)> createNewsPopup;
        // Before step 13: register the view classes (RegisterView<...>()). Optional.
        std::function<void(CclaimdeskApp&)> registerViews;
        // Step 14: create the main frame, hidden (a CSDIFrame subclass); the start-up then
        // calls its OnCreateClient(). Required: empty or null ends the start-up here.
        std::function<CSDIFrame*(CclaimdeskApp&)> createMainFrame;
        // Step 15: create the busy window (keep it in m_dlgWait). Optional.
        std::function<void(CclaimdeskApp&)> createBusyWindow;
        // Steps 16-17: first navigation page, then the start-page command 2801 (shows the
        // frame). Optional: without it the frame is just shown.
        std::function<void(CclaimdeskApp&)> showStartPage;
        // Step 19: put the status text (customer name and login date) in its pane.
        // Optional: without it the text goes to the frame's status bar.
        std::function<void(CclaimdeskApp&, const QString&)> setStatusText;
        // Step 23: the message-count (13980) and cash-parameter (13132) requests. Optional.
        std::function<void(CclaimdeskApp&)> sendFirstRequests;
        // Shutdown step 2: delete the login dialog. Optional (default: deleteLater).
        std::function<void(CclaimdeskApp&)> deleteLoginDialog;
        // Shutdown step 3: close the network library. Optional.
        std::function<void(CclaimdeskApp&)> closeNetwork;
    };

    // Windows of other parts that the helpers below show. Each is optional.
    struct UiHooks {
        // Where the busy window goes: the global position just right of status panes 0
        // and 1 (x + 8, y + 2). Default: the frame's status bar top-left + (8, 2).
        std::function<QPoint()> busyIndicatorPos;
        // The news popup with a title and text (ShowNewsPopup).
        std::function<void(const QString& title, const QString& text)> showNewsPopup;
        // The desktop alert with m_strAlertText (ShowDesktopAlert).
        std::function<void(const QString& text)> showDesktopAlert;
        // The HTML viewer, modal (ShowHtmlDocument).
        std::function<void(const QString& html, const QString& title)> showHtmlDocument;
        // Whether the certificate-signing back-end can be used (CheckCfcaComponents).
        // Default: the configured back-end (Cfca/* settings) is usable: its PKCS#11
        // module loads, or its PKCS#12 file is configured. A key need not be plugged in.
        std::function<bool()> cfcaBackendUsable;
    };

    explicit CclaimdeskApp(QObject* parent = nullptr);
    ~CclaimdeskApp() override;

    static CclaimdeskApp* Instance();

    StartupHooks& Hooks() { return hooks_; }
    UiHooks& Ui() { return ui_; }

    // Start-up; false ends the process (ExitInstance still runs).
    bool InitInstance();
    // The login dialog has closed: the other areas' reply cases go in (once; see
    // StartupHooks::registerSessionReplies). The login step calls it as its dialog closes.
    void OnLoginDialogClosed();
    // Shutdown; returns the exit code.
    int ExitInstance();
    // True when another instance runs (it was asked to come to the front).
    bool CheckSingleInstance();
    // Name of the single-instance channel ("QVCORE"; tests use their own).
    void SetInstanceName(const QString& name) { instanceName_ = name; }
    // Stops being the single instance (before the client starts itself again).
    void ReleaseSingleInstance();
    // Completes m_strUpdateArgs and starts the updater; a failure to start is shown.
    bool LaunchUpdater();
    // "major.minor.build" of the program (from the project version).
    static QString GetFileVersionText();
    // The About dialog (ID_APP_ABOUT).
    void OnAppAbout();

    // ---- Session accessors (texts converted from GBK) ----
    const qvpb::CustLoginMsg_Response& Session() const { return m_loginResponse; }
    QString CustId() const;
    QString CustNo() const;
    QString CustName() const;
    QString LoginDate() const;
    std::string GetLoginToken() const { return m_strLoginToken; }

    // ---- Helpers ----
    // Shows the busy window next to the status bar when the frame and the window exist
    // and the window is hidden.
    void ShowBusyIndicator();
    void ShowNewsPopup(const QString& title, const QString& text);
    // Password / mobile rules: on failure they show their message and return false.
    bool CheckPasswordRule(const QString& password);
    bool CheckMobileNumber(const QString& number);
    // <data folder>/<CUSTNO>/img, made on demand (returned even when it could not be made;
    // empty when CUSTNO is not a plain folder name).
    QString GetCustomerImageFolder();
    // Makes <data folder>/<CUSTNO> and then its "img"; false when not made.
    bool MakeCustomerFolder();
    // 1 when the certificate-signing back-end can be used, else 0 (after telling the
    // user). Nothing is installed on this platform.
    int CheckCfcaComponents();
    // The main frame's active view, or null.
    QWidget* GetActiveMainView() const;
    // The window that owns message boxes: the main frame, else the login dialog, else null.
    QWidget* MessageOwner() const;
    // Builds the heartbeat request once (APPNAME QVLEDGER, version, time, IP, session
    // ids and token, CHANNEL PC) into m_strHeartbeat.
    void BuildHeartbeat();

    // Small image list (16x16): 0 previous, 1 next, 2 jump, 3 last, 4 first page, then
    // icons 398, 397 (network up / down), 396, 377, 489, 597, 598. Icons22: icon 598.
    // Built on first use (the login dialog uses none of them).
    const QVector<QPixmap>& SmallIcons();
    QPixmap SmallIcon(int index);
    void BuildImageLists();

    // ---- Members (names as the rest of the client knows them) ----
    int m_nAppLook = 0; // skin id 205-219; the main frame sets 215
    bool m_bHiColorIcons = true;
    QString m_strCfcaParam; // CFCA value of the server list
    QString m_strServerHost;
    int m_nServerPort = 0;
    std::string m_strHeartbeat; // serialised heartbeat request, built once
    QPointer<QDialog> m_pLoginDlg; // the login dialog, alive until ExitInstance
    OnDemandDialog m_dlgCreditBaseInfo; // made on first use, like the other OnDemandDialog members
    QPointer<QWidget> m_pOrderInfoDlg; // not owned
    QPointer<QWidget> m_pSelectCustDlg; // not owned
    OnDemandDialog m_dlgOpenService;
    OnDemandDialog m_dlgCrdRecordInfo;
    OnDemandDialog m_dlgCrdCustStockInfo;
    QString m_strServerName;
    QString m_strUpdateArgs; // "<token>,<host>,<port>" from the version-check reply
    bool m_bUpdateRequired = false;
    int m_nBusinessConnId = 1;
    int m_nFileConnId = 100;
    QVector<QPixmap> m_imgSmallIcons;
    QString m_strAlertText;
    QVector<QPixmap> m_imgIcons22;
    qvpb::CustLoginMsg_Response m_loginResponse; // the session
    QPointer<QWidget> m_dlgWait; // the busy window
    std::atomic<std::int64_t> m_tLastSend; // seconds since 1970 of the last request sent
    int m_nListSourceKind = 0; // 2 friend, 3 group
    qvpb::CrdCashMsg_Response m_crdCashRates;
    bool m_bAnotherInstance = false;
    int m_nNewsPopupStyle = 1;
    QPointer<QWidget> m_newsPopup;
    std::string m_strLoginToken;
    QString m_strFriendMsgTab = QStringLiteral("好友消息");
    QString m_strGroupMsgTab = QStringLiteral("群消息");
    QString m_strTempSessionTab = QStringLiteral("临时会话");
    QString m_strSysMsgTab = QStringLiteral("系统消息");
    QString m_strFeeDescription;
    bool m_bLoggedIn = false;
    bool m_bNetEventsToLogin = true;
    SaleFeeInfo m_saleFeeInfo;
    qvpb::ContactUsMsg_Response m_contactUs;
    qvpb::CustFriendGroupMsg_Response m_friendGroups;
    qvpb::CustMessageType_Response m_messageTypes;
    int m_nServiceCheckRequester = 0;
    QPointer<QDialog> m_dlgSystemMessage;
    QPointer<QWidget> m_pMessageCenter; // created on demand by the main frame; deleted here
    OnDemandDialog m_dlgCalculator;
    bool m_bFlashOnMessage = true;
    QString m_strInviteCount, m_strGroupInviteCount, m_strCustMessageCount;
    int m_nSysMsgCountMode = 0;
    QPointer<QWidget> m_pDownLoadTipDlg; // not owned

private:
    void RaiseRunningWindow();

    StartupHooks hooks_;
    UiHooks ui_;
    bool sessionRepliesRegistered_ = false;
    std::unique_ptr<SingleInstance> single_;
    QString instanceName_ = QStringLiteral("QVCORE");
};

// The one application object (see above).
CclaimdeskApp& theApp();
CclaimdeskApp* theAppPtr();

// Message box owned by the main frame: the text, title "提示", information icon; returns 0.
int ShowInfoMessage(const QString& text);
// Desktop alert with the text (kept in m_strAlertText).
void ShowDesktopAlert(const QString& text);
// HTML viewer, modal; a title longer than one character replaces the viewer's caption.
void ShowHtmlDocument(const QString& html, const QString& title);
// The main frame's active view, or null.
QWidget* GetActiveMainView();
