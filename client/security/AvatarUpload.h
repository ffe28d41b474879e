#pragma once
// Upload of a new avatar (13016 on the file connection) and the local file that follows
// the server's answer. The picture is kept in memory until the answer comes: STATUS 1
// replaces the avatar file as a whole (never half written) and tells the views to show
// it (WM_APP_AVATAR_SAVED); any other answer, or a send that did not go out, leaves the
// old avatar as it was. Answers are matched to uploads in order; a new file link forgets
// the uploads sent on the one before. UI thread only.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>

namespace AvatarUpload {

// The request for `jpeg` under the session's ids (CUSTID, LOGONAME "<ORGID>_<CUSTID>.jpg",
// LOGODATA one signed byte per element, LOGINTOKEN), serialised.
std::string BuildRequest(const QByteArray& jpeg);

// Sends the picture; on success keeps it for `targetPath` (empty: nothing to write
// locally) until the answer. False when the request did not go out.
bool Send(const QByteArray& jpeg, const QString& targetPath);

// The answer to the oldest upload still waiting (the core's 13016 case calls it).
void OnOutcome(bool accepted);

// Uploads waiting for their answer.
int Pending();
// Forgets every waiting upload, whose answer will not come or belongs to another
// session: at each accepted login and when the business link is lost.
void Reset();

}
