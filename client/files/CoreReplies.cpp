/*
 * Binds the server's reply and push codes to what the client does with them. RegisterCoreReplies
 * hands every handler to the Dispatcher, which calls it with the parsed reply it then owns. A
 * handler shows a box, starts a file-saving thread, stores data in the app object, or passes the
 * reply on as an app message to a view, a dialog or the application object. Where the receiver has
 * to be looked up, a hook set through CoreReplyHooks comes before the built-in lookup. The hooks
 * and the calculator target are file-wide state that Reset puts back.
 */
#include "files/CoreReplies.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "frame/CLockDlg.h"
#include "frame/CLockDlgChildEx.h"
#include "app/CclaimdeskApp.h"
#include "net/Dispatcher.h"
#include "app/MessageBox.h"
#include "files/SaveAttachThread.h"
#include "files/SaveDownloadThread.h"
#include "files/SaveLogoThread.h"
#include "net/SendPacket.h"
#include "frame/SessionRequests.h"
#include "files/ViewReceiptThread.h"
#include "app/ViewRegistry.h"
#include "platform/text/TextCodec.h"

#include "Common.pb.h"
#include "MessageInfo.pb.h"
#include "MyCustFavorit.pb.h"
#include "MyGoodFriend.pb.h"
#include "MyRecvAndPay.pb.h"
#include "MyTradeInfo.pb.h"
#include "MyTransferInfo.pb.h"

#include <QCoreApplication>
#include <QDialog>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

// Which calculator page gets the next kCrdCash_13131 answer: 0 for the cash page, 1 for the
// interest page.
int g_cashCalcTarget = 0;
// For this hook and the two after it, an empty function means the matching Default... lookup is
// used.
std::function<QObject*(int)> g_calculatorPage;
std::function<QWidget*()> g_offsetConfirmOwner;
std::function<QWidget*()> g_transferConfirm;
// This one has no default: when empty, only the failure box tells of the outcome.
std::function<void(bool)> g_logoUploadOutcome;

const QString kTitle = QStringLiteral("提示");

QObject* App()
{
    return QCoreApplication::instance();
}

QWidget* MainOwner()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->MessageOwner() : nullptr;
}

void Box(QWidget* owner, const QString& text, QMessageBox::Icon icon)
{
    ShowMessage(owner, text, kTitle, icon);
}

// The first visible dialog among the children of `w`: the dialog a view has open.
QWidget* OpenDialogOf(QWidget* w)
{
    if (!w)
        return nullptr;
    // The search goes through all descendants, so a dialog nested deeper in the view is found too.
    // Hidden dialogs are passed over, as they may be kept alive after closing.
    for (QDialog* d : w->findChildren<QDialog*>())
        if (d->isVisible())
            return d;
    return nullptr;
}

// Compares class names up the inheritance chain, so a subclass of the named class matches as well
// and the class's header is not needed here.
bool IsClass(const QObject* o, const char* name)
{
    if (!o)
        return false;
    for (const QMetaObject* m = o->metaObject(); m; m = m->superClass())
        if (qstrcmp(m->className(), name) == 0)
            return true;
    return false;
}

QObject* DefaultCalculatorPage(int target)
{
    CclaimdeskApp* app = theAppPtr();
    // Any target but 0 and 1 has no page, and without an open calculator there is nothing to
    // search; in both cases the answer is dropped by the caller.
    if (!app || !app->m_dlgCalculator || (target != 0 && target != 1))
        return nullptr;
    const char* cls = target == 0 ? "CCrdCashCalculatorDlg" : "CCrdCashCalculatorInterestDlg";
    // Unlike IsClass, this compares the exact class only, so a class derived from a page would not
    // be found.
    for (QObject* child : app->m_dlgCalculator->findChildren<QObject*>())
        if (qstrcmp(child->metaObject()->className(), cls) == 0)
            return child;
    return nullptr;
}

QWidget* DefaultOffsetConfirmOwner()
{
    QWidget* view = GetActiveMainView();
    // On the two confirmation views the box belongs over the dialog they have open, and the result
    // is null when none is visible. On any other view the box goes over the view itself.
    if (IsClass(view, "CAccountConfirmView") || IsClass(view, "CReceivableConfirmView"))
        return OpenDialogOf(view);
    return view;
}

QWidget* DefaultTransferConfirm()
{
    CclaimdeskApp* app = theAppPtr();
    // The view class is looked up by its registered name. A missing app, registration or
    // meta-object, or a view without a visible dialog, gives null, which OnTransferConfirm takes
    // as no receiver.
    const ViewClassInfo* info = FindViewClass(QStringLiteral("CViewTransferHoldCrdEle"));
    if (!app || !info || !info->meta)
        return nullptr;
    return OpenDialogOf(app->GetViewOfClass(info->meta));
}

// The decimal number at the start of a text (blanks and a sign allowed), 0 when none:
// how the server's count texts have always been read.
long long LeadingNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    // Reading stops at the first non-digit, so " -12ab" gives -12 and "abc" gives 0. Digits are
    // added only while the value is below 10^12, so it stays at 13 digits at most and cannot
    // overflow.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000000000000LL; ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

QString Gbk(const std::string& s)
{
    return FromGbk(s);
}

std::string Utf8Of(const std::string& gbk)
{
    return GbkToUtf8(gbk);
}

// ---- File-connection replies ----

void OnLogoUploaded(std::unique_ptr<qvpb::CustLogoMsg_Response> reply, std::uint32_t)
{
    // Only status 1 counts as accepted; every other value is a refusal.
    const bool accepted = reply->status() == 1;
    // The uploader keeps the old avatar until this answer: it replaces it only now.
    if (g_logoUploadOutcome)
        g_logoUploadOutcome(accepted);
    if (!accepted)
        Box(MainOwner(), QStringLiteral("头像更换失败！"), QMessageBox::Warning);
}

// Passes the whole reply to the saving thread, together with the app's image folder, or an empty
// folder when there is no app.
void OnLogos(std::unique_ptr<qvpb::CustLogoMsg_Response> reply, std::uint32_t)
{
    CclaimdeskApp* app = theAppPtr();
    const QString folder = app ? app->GetCustomerImageFolder() : QString();
    SaveLogoThread::Start(std::move(reply), folder);
}

// Saves the first entry of the reply as the claim's attachment; further entries are ignored. The
// reply to the request sent by OnAttachmentLocation arrives here as well.
void OnClaimAttachment(std::unique_ptr<qvpb::CustLogoMsg_Response> reply, std::uint32_t)
{
    if (reply->logo_size() == 0) {
        ShowInfoMessage(QStringLiteral("该债权未上传债权说明书附件。"));
        return;
    }
    const auto& first = reply->logo(0);
    const std::string& name = first.logoname();
    const auto slash = name.rfind('/');
    // A name without a slash, or with its only slash in front, is dropped without a message.
    // Otherwise the part after the last slash is kept: "docs/claim/a.doc" is saved as "a.doc".
    if (slash == std::string::npos || slash == 0)
        return;
    // A new message with just this entry is built, so the saving thread gets the short name and
    // none of the other entries.
    auto job = std::make_unique<qvpb::CustLogoMsg_Response>();
    auto* entry = job->add_logo();
    entry->set_logoname(name.substr(slash + 1));
    entry->set_logodata(first.logodata());
    SaveAttachThread::Start(std::move(job));
}

void OnWithholdingAgreement(std::unique_ptr<qvpb::CustLogoMsg_Response> reply, std::uint32_t)
{
    if (reply->logo_size() == 0) {
        ShowInfoMessage(QStringLiteral("下载《委托扣款协议》失败。"));
        return;
    }
    auto job = std::make_unique<qvpb::CustLogoMsg_Response>();
    auto* entry = job->add_logo();
    // The agreement gets this fixed name, in GBK, whatever name the reply carries.
    entry->set_logoname(ToGbk(QStringLiteral("委托扣款协议.doc")));
    entry->set_logodata(reply->logo(0).logodata());
    SaveAttachThread::Start(std::move(job));
}

// Shared by the single download codes and the batch code. The save does not depend on the tip:
// with the tip closed or no app present, a successful download is still written.
void OnAttachmentDownload(std::unique_ptr<qvpb::CustAttachDownMsg_Response> reply)
{
    CclaimdeskApp* app = theAppPtr();
    QObject* tip = app ? app->m_pDownLoadTipDlg.data() : nullptr;
    // The code is copied out first, because the reply is moved into the saving thread further
    // down.
    const std::uint32_t code = reply->code();
    // The tip is told the code in both cases, so a 0 reaches it too; only a code other than 0 is
    // followed by the OK message and the save.
    if (tip)
        PostAppMessage(tip, WM_APP_PAY_ORDER_REPLY, static_cast<std::intptr_t>(code));
    // CODE is unsigned on the wire: "not 0" and "above 0" are the same test.
    if (code != 0) {
        if (tip)
            SendAppMessage(tip, WM_APP_REPLY_OK);
        SaveDownloadThread::Start(std::move(reply));
    }
}

void OnReceipt(std::unique_ptr<qvpb::CustAttachDownMsg_Response> reply, std::uint32_t)
{
    // Here a code other than 0 means success, the reverse of the rescode test in the handlers
    // below, where 0 is success.
    if (reply->code() != 0) {
        ViewReceiptThread::Start(std::move(reply), ViewReceiptThread::ReceiptFolder());
        return;
    }
    Box(GetActiveMainView(), QStringLiteral("查看回单文件失败！"), QMessageBox::Warning);
}

// First half of a two-step download: the server tells where the file lies, and this asks for it
// under kCustLogo_13037.
void OnAttachmentLocation(std::unique_ptr<qvpb::AttachMsg_Response> reply, std::uint32_t)
{
    qvpb::CustLogoMsg_Request request;
    // Path and name are joined as they come, so the separator between them has to be part of
    // filepath: "a/" and "b.pdf" give "/a/b.pdf".
    request.set_logoname("/" + reply->filepath() + reply->filename());
    SendFilePacket(request.SerializeAsString(), kCustLogo_13037);
}

// ---- Replies handed to the UI thread ----

void PostThreadMessage(int msg, std::unique_ptr<google::protobuf::Message> reply, std::string text = {})
{
    // The message goes to the application object rather than to a view, and ownership of the reply
    // goes with it.
    PostAppMessage(App(), msg, 0, 0, std::move(reply), std::move(text));
}

// ---- Replies whose receivers the core knows ----

void OnOffsetServiceCheck(std::unique_ptr<qvpb::CancelSaleCrdMsg_Response> reply, std::uint32_t)
{
    QWidget* owner = OffsetConfirmOwner();
    const QString text = Gbk(reply->responsemsg().resmsg());
    // ERRORMSG is a count in text form: "1" or more shows the server's text as information, while
    // "0", an empty text or one without a leading number shows it as a warning.
    Box(owner, text, LeadingNumber(reply->errormsg()) >= 1 ? QMessageBox::Information : QMessageBox::Warning);
}

void OnTransferConfirm(std::unique_ptr<qvpb::MyOutTransfer_Response> reply, std::uint32_t)
{
    // A hook that is set decides alone: when it returns null, the default lookup is not tried.
    QWidget* dialog = g_transferConfirm ? g_transferConfirm() : DefaultTransferConfirm();
    if (!dialog)
        return; // no receiver: the reply is released
    // Code 0 is the success branch, whatever the message name suggests: the dialog gets the bare
    // message and no box is shown.
    if (reply->responsemsg().rescode() == 0) {
        PostAppMessage(dialog, WM_APP_REPLY_ERROR_TEXT);
        return;
    }
    Box(dialog, Gbk(reply->responsemsg().resmsg()), QMessageBox::Warning);
    // The confirmation chain has stopped: the dialog lets the customer confirm again.
    PostAppMessage(dialog, WM_APP_REPLY_FAILED);
}

void OnFavoriteAdded(std::unique_ptr<qvpb::MyCustFavoritBuf_Response> reply, std::uint32_t)
{
    // The server's own text is not used; the two fixed texts depend on rescode alone.
    if (reply->responsemsg().rescode() == 0)
        Box(MainOwner(), QStringLiteral("已成功添加为常用客户。"), QMessageBox::Information);
    else
        Box(MainOwner(), QStringLiteral("您输入的受让人信息有误，请重新输入！"), QMessageBox::Warning);
}

void OnUnlockAnswer(std::unique_ptr<qvpb::ModifyPassWordMsg_Response> reply, std::uint32_t)
{
    // The panel only borrows the reply, which is released when this handler returns. An answer
    // that arrives when no panel is current is dropped.
    if (CLockDlgChildEx* panel = CLockDlgChildEx::Current())
        panel->OnUnlockReply(*reply);
}

template <class T> using ReplyFn = std::function<void(std::unique_ptr<T>, std::uint32_t)>;

// T has to be written out at each call, as it cannot be deduced from a lambda or function passed
// for a std::function.
template <class T> void On(std::uint32_t code, ReplyFn<T> fn)
{
    Dispatcher::Instance().RegisterReply<T>(code, std::move(fn));
}

// This list is kept by hand next to RegisterCoreReplies. A code added to or taken out of one has
// to be changed in the other too, or CoreReplyCodes no longer matches what is registered.
std::vector<std::uint32_t> BuildCodes()
{
    std::vector<std::uint32_t> codes = { kCustLogo_13016, kCustLogo_13017, kCustLogo_13037, kCustLogo_13080,
        kCustAttachDown_13509, kCustAttachDown_13529, kCustAttachDown_13572, kCustAttachDownBatch_13576,
        kCustAttachDown_13578, kCustAttachDown_13571, kAttach_13707, kCrdCloseProtocol_13535, kCancelSaleCrd_13536,
        kMyRecvAndPay_13540, kMyRecvAndPay_13541, kMyRecvAndPay_13542, kMessageCount_13980, kSysMessageCount_13104,
        kCrdCash_13132, kCrdCash_13131, kDiction_13734, kCustMessageType_13933, kPush_13119, kCancelSaleCrd_13531,
        kQueryPayOrder_13703, kGetOrderDetail_13709, kCreditContract_13762, kMyOutTransfer_13818,
        kMyCustFavoritBuf_13912, kModifyPassWord_13915 };
    // Both ends belong to the range, as in CorePushTitle and in the registration loop; the three
    // must agree.
    for (std::uint32_t c = kPush_13228; c <= kPush_13236; ++c)
        codes.push_back(c);
    return codes;
}

} // namespace

// Gives the window over which the offset check's box is shown; null is possible and reaches the
// box as its owner.
QWidget* OffsetConfirmOwner()
{
    return g_offsetConfirmOwner ? g_offsetConfirmOwner() : DefaultOffsetConfirmOwner();
}

const std::vector<std::uint32_t>& CoreReplyCodes()
{
    // Built on the first call and kept for the rest of the run, so callers may hold the reference.
    static const std::vector<std::uint32_t> codes = BuildCodes();
    return codes;
}

QString CorePushTitle(std::uint32_t code)
{
    if (code == kPush_13119)
        return QStringLiteral("债权转让提醒");
    if (code >= kPush_13228 && code <= kPush_13236)
        return QStringLiteral("系统提醒");
    // Codes that are not core pushes have an empty title.
    return {};
}

// Sorts the contract answer into four cases, the first three of them success with opertype 2,
// other success and code 12. Code 12 is explained here in a box; any other failure text is posted,
// so that the view shows it itself.
void HandleCreditContractReply(std::unique_ptr<qvpb::CreditContractMsg_Response> reply)
{
    QWidget* view = GetActiveMainView();
    // Read before the branches, as the first of them moves the reply away.
    const std::uint32_t rescode = reply->responsemsg().rescode();
    if (rescode == 0 && reply->opertype() == 2) {
        // The view gets the complete reply here, whereas the next branch sends only the page text,
        // converted from GBK to UTF-8.
        PostAppMessage(view, WM_APP_REPLY_TEXT2, 0, 0, std::move(reply));
    } else if (rescode == 0) {
        PostAppMessage(view, WM_APP_REPLY_TEXT, 0, 0, nullptr, Utf8Of(reply->myhtml()));
    } else if (rescode == 12) {
        Box(view, Gbk(reply->responsemsg().resmsg()), QMessageBox::Warning);
    } else {
        PostAppMessage(view, WM_APP_REPLY_ERROR_TEXT, 0, 0, nullptr, Utf8Of(reply->responsemsg().resmsg()));
    }
}

// Registers a handler for every code in CoreReplyCodes and finally installs the lock command. The
// groups follow what happens to the reply, not the order of the codes.
void RegisterCoreReplies()
{
    // File-connection replies.
    On<qvpb::CustLogoMsg_Response>(kCustLogo_13016, OnLogoUploaded);
    On<qvpb::CustLogoMsg_Response>(kCustLogo_13017, OnLogos);
    On<qvpb::CustLogoMsg_Response>(kCustLogo_13037, OnClaimAttachment);
    On<qvpb::CustLogoMsg_Response>(kCustLogo_13080, OnWithholdingAgreement);
    // The four single download codes share one message type and one handler.
    for (std::uint32_t code :
        { kCustAttachDown_13509, kCustAttachDown_13529, kCustAttachDown_13572, kCustAttachDown_13578 })
        On<qvpb::CustAttachDownMsg_Response>(
            code, [](std::unique_ptr<qvpb::CustAttachDownMsg_Response> r, std::uint32_t) {
                OnAttachmentDownload(std::move(r));
            });
    On<qvpb::CustAttachDownBatchMsg_Response>(
        kCustAttachDownBatch_13576, [](std::unique_ptr<qvpb::CustAttachDownBatchMsg_Response> r, std::uint32_t) {
            // The batch reply has the same fields as the single one.
            auto single = std::make_unique<qvpb::CustAttachDownMsg_Response>();
            // Each field is copied only when present, so a field missing in the batch reply is
            // also missing in the copy and OnAttachmentDownload sees the same state.
            if (r->has_code())
                single->set_code(r->code());
            if (r->has_filename())
                single->set_filename(r->filename());
            // The file data is moved rather than copied, since it can be large and the batch reply
            // is released right after.
            if (r->has_filedata())
                single->set_filedata(std::move(*r->mutable_filedata()));
            if (r->has_originalname())
                single->set_originalname(r->originalname());
            OnAttachmentDownload(std::move(single));
        });
    On<qvpb::CustAttachDownMsg_Response>(kCustAttachDown_13571, OnReceipt);
    On<qvpb::AttachMsg_Response>(kAttach_13707, OnAttachmentLocation);

    // Replies handed to the UI thread.
    On<qvpb::CrdCloseProtocolMsg_Response>(
        kCrdCloseProtocol_13535, [](std::unique_ptr<qvpb::CrdCloseProtocolMsg_Response> r, std::uint32_t) {
            PostThreadMessage(WM_APP_OPEN_SERVICE_DIALOG, std::move(r));
        });
    On<qvpb::CancelSaleCrdMsg_Response>(
        kCancelSaleCrd_13536, [](std::unique_ptr<qvpb::CancelSaleCrdMsg_Response> r, std::uint32_t) {
            // ERRORMSG carries the customer commitment text.
            PostThreadMessage(WM_APP_SHOW_COMMITMENT, nullptr, Utf8Of(r->errormsg()));
        });
    On<qvpb::MyRecvAndPayMsg_Response>(
        kMyRecvAndPay_13540, [](std::unique_ptr<qvpb::MyRecvAndPayMsg_Response> r, std::uint32_t) {
            PostThreadMessage(WM_APP_SHOW_RECORD_INFO, std::move(r));
        });
    // Both codes end in the same message, so the receiver cannot tell from it which of the two was
    // answered.
    for (std::uint32_t code : { kMyRecvAndPay_13541, kMyRecvAndPay_13542 })
        On<qvpb::MyRecvAndPayMsg_Response>(code, [](std::unique_ptr<qvpb::MyRecvAndPayMsg_Response> r, std::uint32_t) {
            PostThreadMessage(WM_APP_SHOW_STOCK_INFO, std::move(r));
        });
    On<qvpb::MessageCountMsg_Response>(
        kMessageCount_13980, [](std::unique_ptr<qvpb::MessageCountMsg_Response> r, std::uint32_t) {
            PostThreadMessage(WM_APP_MESSAGE_COUNTS, std::move(r));
        });

    // Cached and session-wide replies.
    On<qvpb::SysMessageCountMsg_Response>(kSysMessageCount_13104,
        [](std::unique_ptr<qvpb::SysMessageCountMsg_Response> r, std::uint32_t) { OnSysMessageCount(*r); });
    On<qvpb::CrdCashMsg_Response>(
        kCrdCash_13132, [](std::unique_ptr<qvpb::CrdCashMsg_Response> r, std::uint32_t) { SetCrdCashRates(*r); });
    On<qvpb::CrdCashMsg_Response>(kCrdCash_13131, [](std::unique_ptr<qvpb::CrdCashMsg_Response> r, std::uint32_t) {
        // The target is read when the answer arrives, not when the request is sent, so it must
        // still name the page that asked.
        const int target = g_cashCalcTarget;
        QObject* page = g_calculatorPage ? g_calculatorPage(target) : DefaultCalculatorPage(target);
        // Without a page the reply is released here and no message is posted.
        if (page)
            PostAppMessage(page, WM_APP_REPLY_VALUE, 0, 0, std::move(r));
    });
    On<qvpb::DictionMsg_Response>(kDiction_13734, [](std::unique_ptr<qvpb::DictionMsg_Response> r, std::uint32_t) {
        // Only the converted text is kept, and it replaces the previous fee description.
        if (CclaimdeskApp* app = theAppPtr())
            app->m_strFeeDescription = Gbk(r->rsp().paramvalue());
    });
    On<qvpb::CustMessageType_Response>(
        kCustMessageType_13933, [](std::unique_ptr<qvpb::CustMessageType_Response> r, std::uint32_t) {
            // The whole reply is moved into the app object, replacing the message types held
            // before.
            if (CclaimdeskApp* app = theAppPtr())
                app->m_messageTypes = std::move(*r);
        });

    // Text pushes: the payload is the text (GBK).
    auto push = [](std::uint32_t code, int, const std::string& payload) {
        // One lambda serves all push codes; the code it receives picks the title.
        if (CclaimdeskApp* app = theAppPtr())
            app->ShowNewsPopup(CorePushTitle(code), FromGbk(payload));
    };
    // Registered through Register rather than On, because the payload is plain text and there is
    // no protobuf message to parse.
    Dispatcher::Instance().Register(kPush_13119, push);
    for (std::uint32_t c = kPush_13228; c <= kPush_13236; ++c)
        Dispatcher::Instance().Register(c, push);

    // Replies whose receivers the core knows.
    On<qvpb::CancelSaleCrdMsg_Response>(kCancelSaleCrd_13531, OnOffsetServiceCheck);
    // The handler is empty on purpose of its registration alone: the parsed reply is released
    // unused.
    On<qvpb::QueryPayOrderMsg_Response>(
        kQueryPayOrder_13703, [](std::unique_ptr<qvpb::QueryPayOrderMsg_Response>, std::uint32_t) {});
    On<qvpb::GetOrderDetailMsg_Response>(
        kGetOrderDetail_13709, [](std::unique_ptr<qvpb::GetOrderDetailMsg_Response> r, std::uint32_t) {
            // The receiver is the view active when the answer arrives, which may differ from the
            // one shown when the request went out.
            PostAppMessage(GetActiveMainView(), WM_APP_REPLY_RECORD, 0, 0, std::move(r));
        });
    On<qvpb::CreditContractMsg_Response>(
        kCreditContract_13762, [](std::unique_ptr<qvpb::CreditContractMsg_Response> r, std::uint32_t) {
            HandleCreditContractReply(std::move(r));
        });
    On<qvpb::MyOutTransfer_Response>(kMyOutTransfer_13818, OnTransferConfirm);
    On<qvpb::MyCustFavoritBuf_Response>(kMyCustFavoritBuf_13912, OnFavoriteAdded);
    On<qvpb::ModifyPassWordMsg_Response>(kModifyPassWord_13915, OnUnlockAnswer);
    // The lock those answers end: the main frame's lock command opens it.
    CLockDlg::InstallLockCommand();
}

namespace CoreReplyHooks {
void SetLogoUploadOutcome(std::function<void(bool accepted)> hook)
{
    // The hook is called for each avatar upload answer, before any failure box is shown.
    g_logoUploadOutcome = std::move(hook);
}
void SetCashCalcTarget(int target)
{
    // The value is stored unchecked; the default lookup finds a page for 0 and 1 only.
    g_cashCalcTarget = target;
}
int CashCalcTarget()
{
    return g_cashCalcTarget;
}
void SetCalculatorPageLookup(std::function<QObject*(int)> lookup)
{
    // The lookup receives the current target and may return null, in which case the answer is
    // dropped.
    g_calculatorPage = std::move(lookup);
}
void SetOffsetConfirmOwnerLookup(std::function<QWidget*()> lookup)
{
    g_offsetConfirmOwner = std::move(lookup);
}
void SetTransferConfirmLookup(std::function<QWidget*()> lookup)
{
    g_transferConfirm = std::move(lookup);
}
void Reset()
{
    // Returns to the start state: target 0 and no hooks, so the default lookups apply again.
    g_cashCalcTarget = 0;
    g_calculatorPage = nullptr;
    g_offsetConfirmOwner = nullptr;
    g_transferConfirm = nullptr;
    g_logoUploadOutcome = nullptr;
}
}
