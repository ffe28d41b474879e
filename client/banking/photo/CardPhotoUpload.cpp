/*
 * Turns a photo into a serialised request and sends it on the file connection. Send relies on
 * BuildRequest, whose empty string means there is nothing to send. ReadFile and PhotoName prepare
 * the bytes and the name beforehand.
 */
#include "banking/photo/CardPhotoUpload.h"

#include "app/CclaimdeskApp.h"
#include "app/SessionCustId.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"

#include "MyGoodFriend.pb.h"

#include <QFile>

namespace CardPhotoUpload {

QString PhotoName(const QString& prefix, const QString& custId, const QDateTime& at, const QString& fileName)
{
    // The last dot counts: `card.front.png` gives `.png`, while `card` has none and is appended
    // whole.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? fileName : fileName.mid(dot);
    return prefix + custId + QLatin1Char('_') + at.toString(QStringLiteral("yyyyMMddHHmmss")) + ext;
}

std::string BuildRequest(const QString& logoName, const QByteArray& bytes, const QString& seqId)
{
    com::quorvel::tc::common::buff::CustLogoMsg_Request request;
    if (const CclaimdeskApp* app = theAppPtr()) {
        // CUSTID is 32 bits wide: the photo of an id it cannot hold would be filed under
        // another customer, so there is nothing to send.
        const auto custId = SessionCustIdAs<std::uint32_t>();
        if (!custId)
            return {};
        const auto& s = app->Session();
        request.set_custid(*custId);
        request.set_orgid(s.orgid());
        request.set_logintoken(app->GetLoginToken());
    }
    request.set_logoname(logoName.toStdString());
    request.set_seqid(seqId.toStdString());
    auto* data = request.mutable_logodata();
    data->Reserve(int(bytes.size()));
    // Each byte becomes one signed element, so 0xFF is stored as -1; room is reserved first
    // because a photo can bring about four million of them.
    for (char byte : bytes)
        data->Add(static_cast<std::int8_t>(byte));
    return request.SerializeAsString();
}

bool Send(const QString& logoName, const QByteArray& bytes, const QString& seqId)
{
    const std::string request = BuildRequest(logoName, bytes, seqId);
    return !request.empty() && SendFilePacket(request, kCustLogo_13076);
}

FileCheck ReadFile(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileCheck::Unreadable;
    const qint64 size = file.size();
    // The size is checked before reading, so an oversized file is never loaded. Both bounds are
    // allowed: 1024 and 4194304 bytes pass.
    if (size < kMinFileBytes || size > kMaxFileBytes)
        return FileCheck::BadSize;
    *bytes = file.readAll();
    // A count that differs from the size measured before means a failed or partial read, and such
    // bytes must not be sent.
    return bytes->size() == size ? FileCheck::Ok : FileCheck::Unreadable;
}

} // namespace CardPhotoUpload
