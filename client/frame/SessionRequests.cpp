/*
 * Builds session-wide requests from the login data held by the application object and applies the
 * replies to that same object. Requests share one path: fill a protobuf message, serialize it,
 * pass it to SendPacket with its number, connection and busy flag. The reply handlers store counts
 * and captions as text, then call the open windows by method name. Some requests also leave a note
 * in the application object, such as a mode or requester, before sending. An attachment download
 * needs its tip window made first, since the call then waits in it.
 */
#include "frame/SessionRequests.h"

#include "app/CclaimdeskApp.h"
#include "app/SessionCustId.h"
#include "frame/CDownLoadTipDlg.h"
#include "frame/CMainFrame.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <set>

namespace {
// Turns a message into bytes and sends it. A message that cannot be serialized returns false and
// nothing goes out.
template <class Req> bool Send(const Req& req, std::uint32_t type, int connection, bool busy)
{
    std::string bytes;
    if (!req.SerializeToString(&bytes))
        return false;
    return SendPacket(bytes, type, connection, busy);
}
} // namespace

long long CountOf(const std::string& text)
{
    // The whole trimmed text must be a number: " 12 " gives 12, "12a" and an empty text give 0. A
    // minus sign is accepted, so "-3" gives -3 and callers that need a count must clamp it.
    bool ok = false;
    const long long v = QString::fromStdString(text).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

bool SendLogout()
{
    const auto& s = theApp().m_loginResponse;
    qvpb::LoginOutMsg::Request req;
    req.set_custno(s.custno());
    req.set_loginchannel("PC");
    req.set_custid(s.custid());
    return Send(req, kLoginOut_13003, kConnBusiness, false);
}

bool RequestContactUs()
{
    qvpb::ContactUsMsg::Request req;
    req.set_orgid(theApp().m_loginResponse.orgid());
    return Send(req, kContactUs_13004, kConnBusiness, true);
}

bool RequestFriendGroups()
{
    // This field is 32 bits wide, while the offset service requests use 64. An id of 5000000000
    // therefore stops this request and the logo batches but still fits those.
    const auto custId = SessionCustIdAs<std::uint32_t>();
    if (!custId)
        return false;
    qvpb::CustFriendGroupMsg::Request req;
    req.set_custid(*custId);
    req.set_type(0);
    return Send(req, 13919, kConnBusiness, false);
}

bool RequestMessageCounts()
{
    qvpb::MessageCountMsg::Request req;
    req.set_custid(theApp().m_loginResponse.custid());
    return Send(req, 13980, kConnBusiness, false);
}

std::vector<std::string> CustomerLogoBatches(const QStringList& logoNames)
{
    // Byte-wise text order, duplicates removed; only plain file names.
    std::set<std::string> ids;
    for (const QString& name : logoNames) {
        const std::string gbk = ToGbk(name);
        // The explicit length 4 keeps the NUL in the set of refused characters; without it the
        // literal would end at the comma. A comma must be refused because it separates the names
        // in a batch.
        if (gbk.empty() || gbk == "." || gbk == ".."
            || gbk.find_first_of(std::string("/\\,\0", 4)) != std::string::npos)
            continue;
        ids.insert(gbk);
    }
    std::vector<std::string> out;
    std::string text;
    int n = 0;
    // Each name is followed by a comma, and a batch closes at its fifth name. Seven names give one
    // text of five and, after the loop, one of two; exactly five leave n at 0, so no empty batch
    // is added.
    for (const std::string& id : ids) {
        text += id + ",";
        if (++n == 5) {
            out.push_back(text);
            text.clear();
            n = 0;
        }
    }
    if (n > 0)
        out.push_back(text);
    return out;
}

bool SendCustomerLogoBatch(const std::string& text)
{
    const auto custId = SessionCustIdAs<std::uint32_t>();
    // A text of one character or none is at most the comma, so no name would remain once the last
    // character is cut off below.
    if (text.size() <= 1 || !custId)
        return false;
    qvpb::CustLogoMsg::Request req;
    req.set_logoname(text.substr(0, text.size() - 1));
    req.set_custid(*custId);
    req.set_logintoken(theApp().m_strLoginToken);
    return Send(req, 13017, kConnFile, false);
}

void RequestCustomerLogos(const QStringList& logoNames)
{
    // Each batch is sent independently; one that cannot be sent does not hold back the rest.
    for (const std::string& batch : CustomerLogoBatches(logoNames))
        SendCustomerLogoBatch(batch);
}

bool RequestSysMessageCount()
{
    // Set before sending because OnSysMessageCount updates the system message window only in mode
    // 2. The mode stays set even if the request fails.
    theApp().m_nSysMsgCountMode = 2;
    qvpb::SysMessageCountMsg::Request req;
    req.set_inviteecustid(theApp().m_loginResponse.custid());
    return Send(req, 13104, kConnBusiness, true);
}

bool CheckOffsetServiceOpened(int requester)
{
    // Stored ahead of the id check, so the requester changes even when no request goes out.
    theApp().m_nServiceCheckRequester = requester;
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    qvpb::CancelSaleCrdMsg::Request req;
    req.set_custid(*custId);
    return Send(req, 13530, kConnBusiness, true);
}

CDownLoadTipDlg* ReplaceDownloadTip()
{
    CclaimdeskApp& app = theApp();
    // The old tip is deleted first, so the application holds at most one. A RunDownloadTip still
    // waiting in the old one then returns Rejected.
    if (app.m_pDownLoadTipDlg)
        delete app.m_pDownLoadTipDlg.data();
    auto* tip = new CDownLoadTipDlg(nullptr);
    // Closing must not delete the tip: RunDownloadTip tests the pointer after exec() and would
    // otherwise report a finished download as Rejected.
    tip->setAttribute(Qt::WA_DeleteOnClose, false);
    app.m_pDownLoadTipDlg = tip;
    return tip;
}

int RunDownloadTip()
{
    // exec() runs an event loop in which the tip can be deleted. The QPointer turns null in that
    // case, and the result is not taken from a window that is gone.
    QPointer<CDownLoadTipDlg> tip(qobject_cast<CDownLoadTipDlg*>(theApp().m_pDownLoadTipDlg.data()));
    if (!tip)
        return QDialog::Rejected;
    const int result = tip->exec();
    return tip ? result : QDialog::Rejected;
}

int RequestAttachmentDownload(const QString& id, const QString& fileName, const QString& originalName)
{
    // The new tip must be in place before the request leaves, so that the download's progress and
    // end concern this tip and not an earlier one.
    ReplaceDownloadTip();
    qvpb::CustAttachDownMsg::Request req;
    req.set_id(ToGbk(id));
    req.set_filename(ToGbk(fileName));
    req.set_originalname(ToGbk(originalName));
    Send(req, 13509, kConnFile, false);
    return RunDownloadTip();
}

bool RequestOffsetServiceProtocol()
{
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    qvpb::CrdCloseProtocolMsg::Request req;
    req.set_custid(*custId);
    // Same message number as RequestOffsetServiceOpening; CLIENTTYPE and OPERTYPE, which that
    // request leaves unset, tell the two apart.
    req.set_clienttype(3);
    req.set_opertype(2);
    return Send(req, 13535, kConnBusiness, true);
}

bool RequestOffsetServiceOpening()
{
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    qvpb::CrdCloseProtocolMsg::Request req;
    req.set_custid(*custId);
    return Send(req, 13535, kConnBusiness, true);
}

bool RequestCrdCashRates()
{
    qvpb::CrdCashMsg::Request req;
    req.set_id("no data");
    return Send(req, 13132, kConnBusiness, true);
}

void SetContactUs(const qvpb::ContactUsMsg::Response& reply)
{
    theApp().m_contactUs = reply;
}

void SetCrdCashRates(const qvpb::CrdCashMsg::Response& reply)
{
    theApp().m_crdCashRates = reply;
}

void OnSysMessageCount(const qvpb::SysMessageCountMsg::Response& reply)
{
    CclaimdeskApp& app = theApp();
    std::uint32_t invite = 0, group = 0, message = 0;
    // Only the last entry counts: of three, index 2 is read. An empty list leaves the three counts
    // at 0, which overwrites older values.
    if (reply.custfriendlist_size() > 0) {
        const auto& last = reply.custfriendlist(reply.custfriendlist_size() - 1);
        invite = last.invitecount();
        group = last.groupcount();
        message = last.custsendmessagecount();
    }
    app.m_strInviteCount = QString::number(invite);
    app.m_strGroupInviteCount = QString::number(group);
    app.m_strCustMessageCount = QString::number(message);
    if (app.m_nSysMsgCountMode == 2 && app.m_dlgSystemMessage)
        QMetaObject::invokeMethod(app.m_dlgSystemMessage.data(), "UpdateUnreadCounters");
}

void OnMessageCounts(const qvpb::MessageCountMsg::Response& reply)
{
    CclaimdeskApp& app = theApp();
    const auto& c = reply.messagecountlist();
    // A negative count reads as none: it must neither show nor cancel a real count.
    const long long contacts = std::max(0LL, CountOf(c.contactsmsgcount()));
    const long long cluster = std::max(0LL, CountOf(c.clustermsgcount()));
    const long long temporary = std::max(0LL, CountOf(c.temporarymsgcount()));
    const long long sys = std::max(0LL, CountOf(c.sysmsgcount()));

    // The captions start again without numbers on each reply, so a tab whose count has dropped to
    // 0 loses its old "(n)". The number shown is the server's own text, not the parsed value.
    app.m_strFriendMsgTab = QStringLiteral("好友消息");
    app.m_strGroupMsgTab = QStringLiteral("群消息");
    app.m_strTempSessionTab = QStringLiteral("临时会话");
    app.m_strSysMsgTab = QStringLiteral("系统消息");
    if (contacts > 0)
        app.m_strFriendMsgTab = QStringLiteral("好友消息(%1)").arg(QString::fromStdString(c.contactsmsgcount()));
    if (cluster > 0)
        app.m_strGroupMsgTab = QStringLiteral("群消息(%1)").arg(QString::fromStdString(c.clustermsgcount()));
    if (temporary > 0)
        app.m_strTempSessionTab = QStringLiteral("临时会话(%1)").arg(QString::fromStdString(c.temporarymsgcount()));
    if (sys > 0)
        app.m_strSysMsgTab = QStringLiteral("系统消息(%1)").arg(QString::fromStdString(c.sysmsgcount()));

    // The method is found by name at run time. Renaming SetTabLabels or changing its four QString
    // parameters still compiles, but the tabs would no longer update.
    if (app.m_pMessageCenter)
        QMetaObject::invokeMethod(app.m_pMessageCenter.data(), "SetTabLabels", Q_ARG(QString, app.m_strFriendMsgTab),
            Q_ARG(QString, app.m_strGroupMsgTab), Q_ARG(QString, app.m_strTempSessionTab),
            Q_ARG(QString, app.m_strSysMsgTab));

    // Any count above zero, not their sum: four counts near the top of the range overflow it.
    if ((contacts > 0 || cluster > 0 || temporary > 0 || sys > 0) && app.m_bFlashOnMessage)
        if (auto* frame = qobject_cast<CMainFrame*>(app.m_pMainWnd.data()))
            frame->StartBlink();
}
