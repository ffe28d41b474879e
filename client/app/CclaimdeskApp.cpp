/*
 * Leads the client from start-up to exit and holds the session in between. InitInstance runs in a
 * fixed order (network, single-instance check, login, templates, main frame, first requests) and
 * returns false where it cannot go on. Work of other areas is reached through hooks_ and ui_; an
 * absent hook is skipped or replaced by a default, except that login and main frame are required.
 * The login response feeds the customer texts, folder name, status text and heartbeat, so these
 * have meaning only after login. The free functions at the end go through theAppPtr and cope with
 * a missing application object.
 */
#include "app/CclaimdeskApp.h"
#include "app/Skin.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Common.pb.h"
#include "app/AppHelpers.h"
#include "app/AppPaths.h"
#include "app/CSDIFrame.h"
#include "app/CclaimdeskView.h"
#include "app/ImageRes.h"
#include "app/MessageBox.h"
#include "app/SingleInstance.h"
#include "app/UpdaterLaunch.h"
#include "app/Settings.h"
#include "app/ViewRegistry.h"
#include "platform/sign/CertificateSigner.h"
#include "platform/text/TextCodec.h"

namespace {
// Kept beside the base class's pointer so that callers get the derived type without a cast.
CclaimdeskApp* g_theApp = nullptr;

const QString kProductName = QStringLiteral("Quorvel");

// The 38 document templates in registration order: id, view class, split group, row.
struct TemplateRow {
    int id;
    const char* viewClass;
    int group;
    int row;
};
// The order counts. The first row is the view the frame opens with, and a search by id stops at
// the first hit: 2827 stands in three rows and finds CCustInfoQueryView, so the other two are
// reached by class. Rows with the same group (7, 8, 9) share a splitter, row 0 on top.
constexpr TemplateRow kTemplates[] = {
    { 128, "CclaimdeskView", -1, 0 },
    { 2801, "CViewStartPage", -1, 0 },
    { 2805, "CViewIamInvestor", -1, 0 },
    { 2809, "CViewPassManager", -1, 0 },
    { 2885, "CMyBankCardFormView", -1, 0 },
    { 2811, "CViewTransferHoldCrdEle", -1, 0 },
    { 2814, "CCViewConfirmTransfer", -1, 0 },
    { 2853, "CCViewQrCodeTransferRee", -1, 0 },
    { 2816, "CViewAccountDetail", -1, 0 },
    { 2846, "CCustTranferRegView", -1, 0 },
    { 2817, "CViewContactUs", -1, 0 },
    { 2880, "CFinancingFormView", 7, 0 },
    { 2883, "CFinancingDownFormView", 7, 1 },
    { 2881, "CInvestmentFormView", 8, 0 },
    { 2884, "CInvestmentDownFormView", 8, 1 },
    { 2886, "CMyMoneyView", -1, 0 },
    { 2860, "CFavoriteCustView", -1, 0 },
    { 2817, "CMerchantQueryView", -1, 0 },
    { 2827, "CCustInfoQueryView", -1, 0 },
    { 6002, "CqvMyFriendView", -1, 0 },
    { 2829, "CViewVocherLook", -1, 0 },
    { 2827, "CViewVoucherFinancial", -1, 0 },
    { 2827, "CViewNoticeInfomation", -1, 0 },
    { 2839, "ViewCrdRecord", -1, 0 },
    { 2840, "CPayApplyView", -1, 0 },
    { 2842, "CAccountConfirmView", -1, 0 },
    { 2841, "CReceivableConfirmView", -1, 0 },
    { 2844, "CCrdOffSetConfirmView", -1, 0 },
    { 2843, "CCrdOffsetRecordView", -1, 0 },
    { 2887, "CViewDealRecord", -1, 0 },
    { 2889, "CViewInvestReport", -1, 0 },
    { 2861, "CSecuritySettingView", -1, 0 },
    { 2848, "CExpireMyIsDebtorView", -1, 0 },
    { 2849, "CExpireMyIsGuarantorView", -1, 0 },
    { 2847, "CExpireMyIsCreditorView", -1, 0 },
    { 2850, "CExpireMyIsSecTFView", 9, 0 },
    { 2851, "CExpireSecSettleView", 9, 1 },
    { 2852, "CCustStockReceiptView", -1, 0 },
};
// Stops the build when a row is added or lost without this count being changed too.
static_assert(std::size(kTemplates) == 38);

QPixmap Scaled(const QPixmap& p, int size)
{
    if (p.isNull())
        return QPixmap();
    // The aspect ratio is kept, so the result can be smaller than the square: a 32x16 picture
    // asked for at 16 becomes 16x8.
    return p.size() == QSize(size, size) ? p : p.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
}

CclaimdeskApp::CclaimdeskApp(QObject* parent)
    : CSDIApp(parent)
    , m_tLastSend(QDateTime::currentSecsSinceEpoch())
{
    g_theApp = this;
}

CclaimdeskApp::~CclaimdeskApp()
{
    // These are guarded pointers: a window already destroyed elsewhere reads as null here and is
    // not deleted twice.
    if (m_pMessageCenter)
        delete m_pMessageCenter.data();
    if (m_dlgSystemMessage)
        delete m_dlgSystemMessage.data();
    // Dropped while this object is still whole, because its signal is connected to a slot of this
    // class.
    single_.reset();
    if (g_theApp == this)
        g_theApp = nullptr;
}

CclaimdeskApp* CclaimdeskApp::Instance()
{
    return g_theApp;
}

CclaimdeskApp& theApp()
{
    // The assertion vanishes in release builds, so code that may run before construction or after
    // destruction has to use theAppPtr and test for null.
    Q_ASSERT_X(g_theApp, "theApp", "the application object is not constructed yet");
    return *g_theApp;
}

CclaimdeskApp* theAppPtr()
{
    return g_theApp;
}

// ---------------------------------------------------------------- start-up

QString CclaimdeskApp::GetFileVersionText()
{
#ifdef QV_VERSION_TEXT
    return QStringLiteral(QV_VERSION_TEXT);
#else
    const QString v = QCoreApplication::applicationVersion();
    const QStringList parts = v.split(QLatin1Char('.'));
    if (parts.size() < 3)
        return {};
    return parts.mid(0, 3).join(QLatin1Char('.'));
#endif
}

void CclaimdeskApp::BuildImageLists()
{
    m_imgSmallIcons.clear();
    const QPixmap strip = LoadResImage(1403, QSize(80, 16));
    // The strip is cut into five tiles at x = 0, 16, 32, 48 and 64. A missing strip still adds
    // five null pixmaps, so the single images that follow keep their places: 398 is index 5 and
    // 598 is index 11.
    for (int i = 0; i < 5; ++i)
        m_imgSmallIcons.push_back(strip.isNull() ? QPixmap() : strip.copy(i * 16, 0, 16, 16));
    for (int id : { 398, 397, 396, 377, 489, 597, 598 })
        m_imgSmallIcons.push_back(Scaled(LoadResImage(id, QSize(16, 16)), 16));
    m_imgIcons22.clear();
    m_imgIcons22.push_back(Scaled(LoadResImage(598, QSize(22, 22)), 22));
}

const QVector<QPixmap>& CclaimdeskApp::SmallIcons()
{
    // An empty list means "not built yet". Since BuildImageLists adds an entry even for a missing
    // image, the list is filled after one call and the build does not repeat.
    if (m_imgSmallIcons.isEmpty())
        BuildImageLists();
    return m_imgSmallIcons;
}

QPixmap CclaimdeskApp::SmallIcon(int index)
{
    const QVector<QPixmap>& icons = SmallIcons();
    // An index out of range gives a null pixmap, which draws nothing, so callers need no range
    // check of their own.
    return index >= 0 && index < icons.size() ? icons[index] : QPixmap();
}

bool CclaimdeskApp::CheckSingleInstance()
{
    m_bAnotherInstance = false;
    single_ = std::make_unique<SingleInstance>(instanceName_);
    // Connected before the check, so that an activation request raised from then on finds its
    // receiver.
    connect(single_.get(), &SingleInstance::activationRequested, this, &CclaimdeskApp::RaiseRunningWindow);
    m_bAnotherInstance = single_->CheckAnotherInstance();
    return m_bAnotherInstance;
}

void CclaimdeskApp::ReleaseSingleInstance()
{
    if (single_)
        single_->Release();
}

void CclaimdeskApp::RaiseRunningWindow()
{
    // The window the user works in: a modal dialog (the login) or the main frame.
    QWidget* w = QApplication::activeModalWidget();
    // The modal dialog goes first because it blocks input to the windows behind it; raising the
    // main frame instead would bring up a window that does not react.
    if (!w)
        w = m_pMainWnd ? static_cast<QWidget*>(m_pMainWnd.data()) : static_cast<QWidget*>(m_pLoginDlg.data());
    if (!w)
        return;
    // Only for a minimised window: showNormal would also take a maximised frame back to its
    // smaller size.
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
}

bool CclaimdeskApp::LaunchUpdater()
{
    // The leading :: picks the free function; without it the name would resolve to this method.
    const UpdaterLaunchResult r = ::LaunchUpdater(m_strUpdateArgs);
    // The first argument actually used is kept for later readers; value(0) gives an empty text
    // when the list is empty.
    m_strUpdateArgs = r.arguments.value(0);
    return r.started;
}

void CclaimdeskApp::BuildHeartbeat()
{
    // Must run after login, as the customer fields and the token come from the login response.
    // They are passed on as received, without the GBK decoding that CustId() and CustNo() apply
    // for display. The run time is the local time of this call and stays fixed in the stored
    // bytes.
    qvpb::HeartBeatCheckMsg_Request req;
    req.set_appname("QVLEDGER");
    req.set_version(GetFileVersionText().toStdString());
    req.set_runtime(GetLocalTimeString().toStdString());
    req.set_ip(GetLocalIpAddress().toStdString());
    req.set_custid(m_loginResponse.custid());
    req.set_custno(m_loginResponse.custno());
    req.set_token(m_loginResponse.logintoken());
    req.set_channel("PC");
    m_strHeartbeat = req.SerializeAsString();
}

bool CclaimdeskApp::MakeCustomerFolder()
{
    const QString custNo = CustNo();
    const QString data = AppPaths::DataFolder();
    // CreateSubFolder makes one level at a time, so the customer's folder has to exist before
    // "img" can go into it. It also refuses an empty number or one with a separator, which ends
    // the work here with nothing created.
    if (!CreateSubFolder(data, custNo))
        return false;
    return CreateSubFolder(data + QLatin1Char('/') + custNo, QStringLiteral("img"));
}

QString CclaimdeskApp::GetCustomerImageFolder()
{
    const QString custNo = CustNo();
    // Tested here as well because the result of MakeCustomerFolder is not looked at: a number
    // unfit as a folder name must not become part of the path. The path is returned even when the
    // folder could not be made, so a caller that writes there must expect failure.
    if (!IsPlainFileName(custNo))
        return {};
    MakeCustomerFolder();
    return AppPaths::DataFolder() + QLatin1Char('/') + custNo + QStringLiteral("/img");
}

bool CclaimdeskApp::InitInstance()
{
    // 2. The network library.
    if (hooks_.startNetwork)
        hooks_.startNetwork(*this);
    // 3-7 (OLE, controls, registry key, GDI+, managers) have no counterpart here; the
    // settings store is named by the QApplication's organisation and application names.
    // 8. The image lists are built on first use: the login dialog needs none of them.
    // 9. One instance only.
    if (CheckSingleInstance())
        return false;
    // From here on this is the only instance; a second start has left above without touching the
    // login.
    if (hooks_.prefetchLoginImages)
        hooks_.prefetchLoginImages(*this);
    // The replies of the login arrive while its dialog runs: their cases and the
    // thread-message filter are in place before it opens. The other areas' cases follow
    // as the dialog closes (OnLoginDialogClosed).
    if (hooks_.registerReplies)
        hooks_.registerReplies(*this);
    if (hooks_.installMessageFilter)
        hooks_.installMessageFilter(*this);
    // 10-11. The login dialog.
    if (!hooks_.runLogin) {
        qInfo("qvledger: start-up ends where the login dialog would open (no login dialog in this build)");
        return false;
    }
    // False from the hook ends start-up before any template or frame exists.
    if (!hooks_.runLogin(*this))
        return false;
    // Comes before the update test, so the session's reply cases are registered even when the
    // program is about to end for an update.
    OnLoginDialogClosed();
    if (m_bUpdateRequired) {
        // Start-up ends whether or not the updater started; m_bUpdateRequired alone decides that
        // this version does not go on.
        LaunchUpdater();
        return false;
    }
    // 12. The news popup.
    if (hooks_.createNewsPopup)
        hooks_.createNewsPopup(*this);
    // 13. The document templates.
    RegisterView<CclaimdeskView>();
    // Templates know their view class only by name, so the classes must be registered before
    // OnCreateClient below creates the first view; CclaimdeskView is registered above because it
    // is that view.
    if (hooks_.registerViews)
        hooks_.registerViews(*this);
    // Starts from an empty list, so running this again would not double the rows.
    ClearTemplates();
    for (const TemplateRow& row : kTemplates)
        AddDocTemplate(row.id, QString::fromLatin1(row.viewClass), row.group, row.row);
    // 14. The main frame, hidden, with the default view.
    if (!hooks_.createMainFrame) {
        qInfo("qvledger: start-up ends where the main frame would be created (no main frame in this build)");
        return false;
    }
    CSDIFrame* frame = hooks_.createMainFrame(*this);
    if (!frame)
        return false;
    // Set before the client area is built, so that a view asking for the main window or the
    // message owner in its constructor already finds the frame.
    m_pMainWnd = frame;
    if (!frame->OnCreateClient())
        return false;
    // 15. The busy window.
    if (hooks_.createBusyWindow)
        hooks_.createBusyWindow(*this);
    // 16-17. First navigation page, start page (shows the frame).
    if (hooks_.showStartPage)
        hooks_.showStartPage(*this);
    // 18. Title.
    frame->setWindowTitle(kProductName + QStringLiteral(" -  V") + GetFileVersionText());
    // 19. Status text.
    const QString status
        = QStringLiteral("客户名称：") + CustName() + QStringLiteral("    |    登录时间：") + LoginDate();
    // Without the hook the text goes to the frame's own status bar; that call creates the bar if
    // there is none yet.
    if (hooks_.setStatusText)
        hooks_.setStatusText(*this, status);
    else
        frame->statusBar()->showMessage(status);
    // 20. Maximised, in front.
    frame->showMaximized();
    frame->raise();
    frame->activateWindow();
    // 21. Heartbeat, built once.
    BuildHeartbeat();
    // 22. Per-customer folder.
    MakeCustomerFolder();
    // 23. First requests.
    if (hooks_.sendFirstRequests)
        hooks_.sendFirstRequests(*this);
    return true;
}

void CclaimdeskApp::OnLoginDialogClosed()
{
    if (sessionRepliesRegistered_)
        return;
    // Set before the hook runs, so a nested call from within it returns at once and the cases are
    // registered a single time.
    sessionRepliesRegistered_ = true;
    if (hooks_.registerSessionReplies)
        hooks_.registerSessionReplies(*this);
}

int CclaimdeskApp::ExitInstance()
{
    // Login dialog, then the network, then the rest.
    if (hooks_.deleteLoginDialog)
        hooks_.deleteLoginDialog(*this);
    else if (m_pLoginDlg)
        delete m_pLoginDlg.data();
    // Needed for the hook's branch, where the dialog may still be alive at this point; from here
    // on MessageOwner can no longer hand it out.
    m_pLoginDlg = nullptr;
    if (hooks_.closeNetwork)
        hooks_.closeNetwork(*this);
    return 0;
}

void CclaimdeskApp::OnAppAbout()
{
    // Lives on the stack: exec() blocks until the dialog closes, and the layout, label and buttons
    // go with it as its children.
    QDialog dlg(MessageOwner());
    dlg.setWindowTitle(kProductName + QStringLiteral(" V") + GetFileVersionText());
    QPalette pal = dlg.palette();
    pal.setColor(QPalette::Window, Skin::Current());
    dlg.setPalette(pal);
    dlg.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&dlg);
    auto* text = new QLabel(kProductName + QStringLiteral(" 债权服务客户端\n版本 ") + GetFileVersionText(), &dlg);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dlg);
    connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    layout->addWidget(buttons);
    dlg.exec();
}

// ---------------------------------------------------------------- session, skin

QString CclaimdeskApp::CustId() const
{
    // The login response holds text as GBK bytes; this and the next three getters decode it on
    // each call and give empty texts before login.
    return FromGbk(m_loginResponse.custid());
}
QString CclaimdeskApp::CustNo() const
{
    return FromGbk(m_loginResponse.custno());
}
QString CclaimdeskApp::CustName() const
{
    return FromGbk(m_loginResponse.custname());
}
QString CclaimdeskApp::LoginDate() const
{
    return FromGbk(m_loginResponse.logindate());
}

// ---------------------------------------------------------------- helpers

QWidget* CclaimdeskApp::MessageOwner() const
{
    // The main frame takes over from the login dialog as soon as it exists. Before both, or after
    // both are gone, the result is null and a message box has no owner.
    if (m_pMainWnd)
        return m_pMainWnd.data();
    return m_pLoginDlg.data();
}

QWidget* CclaimdeskApp::GetActiveMainView() const
{
    return m_pMainWnd ? m_pMainWnd->GetActiveView() : nullptr;
}

void CclaimdeskApp::ShowBusyIndicator()
{
    // A visible indicator is left where it is, so overlapping requests do not move it or show it
    // again.
    if (!m_pMainWnd || !m_dlgWait || m_dlgWait->isVisible())
        return;
    QPoint at;
    if (ui_.busyIndicatorPos) {
        at = ui_.busyIndicatorPos();
    } else {
        QStatusBar* bar = m_pMainWnd->statusBar();
        // Eight pixels right of and two below the bar's top left corner, turned into screen
        // coordinates because a top-level window is placed in those.
        at = bar->mapToGlobal(QPoint(8, 2));
    }
    m_dlgWait->setGeometry(at.x(), at.y(), 90, 19);
    // Has to be set before show(): it keeps the keyboard focus in the field the customer is typing
    // in.
    m_dlgWait->setAttribute(Qt::WA_ShowWithoutActivating);
    m_dlgWait->show();
}

void CclaimdeskApp::ShowNewsPopup(const QString& title, const QString& text)
{
    if (ui_.showNewsPopup)
        ui_.showNewsPopup(title, text);
}

bool CclaimdeskApp::CheckPasswordRule(const QString& password)
{
    // The customer is told here, so a caller only has to stop on false and must not show a message
    // of its own. CheckMobileNumber works the same way.
    if (IsPasswordRuleMet(password))
        return true;
    ShowMessage(MessageOwner(), kPasswordRuleMessage, QStringLiteral("提示"), QMessageBox::Warning);
    return false;
}

bool CclaimdeskApp::CheckMobileNumber(const QString& number)
{
    if (IsMobileNumber(number))
        return true;
    ShowMessage(MessageOwner(), kMobileRuleMessage, QStringLiteral("提示"), QMessageBox::Warning);
    return false;
}

int CclaimdeskApp::CheckCfcaComponents()
{
    // The certificate components are the signing back-end here: present when it can be
    // used (module loads, file configured). Whether the key is plugged in is for the
    // certificate lookup to find out, so its own message tells the customer.
    const bool usable = ui_.cfcaBackendUsable ? ui_.cfcaBackendUsable()
                                              : CertificateSigner::BackendUsable(AppSettings::CfcaSignerConfig());
    // The answer is a number, 1 for usable and 0 after the warning was shown, and it is worked out
    // anew on each call, so a back-end set up meanwhile is noticed.
    if (usable)
        return 1;
    ShowMessage(MessageOwner(), QStringLiteral("系统检测到您的电脑还未安装CFCA组件，不安装将无法正常使用。"),
        QStringLiteral("提示"), QMessageBox::Warning);
    return 0;
}

int ShowInfoMessage(const QString& text)
{
    CclaimdeskApp* app = theAppPtr();
    // Also works without an application object; the message then has no owner window. The return
    // value is 0 in each case and says nothing about the customer's answer.
    ShowMessage(app ? app->MessageOwner() : nullptr, text, QStringLiteral("提示"), QMessageBox::Information);
    return 0;
}

void ShowDesktopAlert(const QString& text)
{
    CclaimdeskApp* app = theAppPtr();
    if (!app)
        return;
    // Stored before the hook runs, so the window it opens can read the text from the application
    // object; the text is kept even when no hook is set.
    app->m_strAlertText = text;
    if (app->Ui().showDesktopAlert)
        app->Ui().showDesktopAlert(text);
}

void ShowHtmlDocument(const QString& html, const QString& title)
{
    CclaimdeskApp* app = theAppPtr();
    // With no application object or no hook the document is dropped without a message.
    if (app && app->Ui().showHtmlDocument)
        app->Ui().showHtmlDocument(html, title);
}

QWidget* GetActiveMainView()
{
    CclaimdeskApp* app = theAppPtr();
    // Null before the main frame exists and while it has no active view, so callers must test the
    // result.
    return app ? app->GetActiveMainView() : nullptr;
}

#include "moc_CclaimdeskApp.cpp"
