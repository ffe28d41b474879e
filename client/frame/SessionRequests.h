#pragma once
// Requests that concern the whole session rather than one window, built from the
// session and sent with SendPacket, and what the message-count replies do (the
// message-centre captions, the blinking messages button, the invitation counts).
// A request whose CUSTID is a number is not sent (false) when the session's id does not
// fit that field (SessionCustIdAs).
#include <QString>
#include <QStringList>
#include <string>

#include "Common.pb.h"
#include "CustLogin.pb.h"
#include "MessageInfo.pb.h"
#include "MyGoodFriend.pb.h"
#include "MyTradeInfo.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

// 13003 on connection 1, no busy indicator.
bool SendLogout();
// 13004 with the session's ORGID, busy.
bool RequestContactUs();
// 13919 with the session's CUSTID as a number and TYPE 0.
bool RequestFriendGroups();
// 13980 with the session's CUSTID.
bool RequestMessageCounts();
// 13017 on connection 100: the avatar file names (CUSTLOGO) sorted, without duplicates,
// in batches of five. A name that is not a plain file name (empty, ".", "..", or with "/",
// "\", "," or NUL) is not asked for.
void RequestCustomerLogos(const QStringList& logoNames);
// One logo batch: "a,b,c," loses its trailing comma and goes out when longer than one
// character. Returns whether a request went out.
bool SendCustomerLogoBatch(const std::string& text);
// The batch texts RequestCustomerLogos sends (each ends with ","), names in GBK.
std::vector<std::string> CustomerLogoBatches(const QStringList& logoNames);
// 13104; first sets the system-message count mode to 2.
bool RequestSysMessageCount();
// 13530; `requester` 0 the active view, 1 ViewCrdRecord, 2 CPayApplyView.
bool CheckOffsetServiceOpened(int requester);
// Deletes the application's current download tip and makes a new one (hidden).
class CDownLoadTipDlg;
CDownLoadTipDlg* ReplaceDownloadTip();
// Runs the current download tip modally until the download ends; Rejected when there
// is none or it was deleted meanwhile.
int RunDownloadTip();

// 13509 on connection 100 while a new download tip runs modally; returns the tip's
// result (QDialog::Accepted when the file arrived).
int RequestAttachmentDownload(const QString& id, const QString& fileName, const QString& originalName);
// 13535 (CLIENTTYPE 3, OPERTYPE 2), busy.
bool RequestOffsetServiceProtocol();
// 13535 with the session's CUSTID only, busy: the customer agreed to open the offset
// service after the service check (13530) found it closed.
bool RequestOffsetServiceOpening();
// 13132 with ID "no data", busy.
bool RequestCrdCashRates();

// Reply handlers.
void SetContactUs(const qvpb::ContactUsMsg::Response& reply);
void SetCrdCashRates(const qvpb::CrdCashMsg::Response& reply);
void OnSysMessageCount(const qvpb::SysMessageCountMsg::Response& reply);
// Message counts (13980, on the UI thread): captions, the message centre's tab labels
// and, when anything is unread and blinking is allowed, the messages button's blink.
void OnMessageCounts(const qvpb::MessageCountMsg::Response& reply);

// A count text as a number: anything not a whole number counts as 0.
long long CountOf(const std::string& text);
