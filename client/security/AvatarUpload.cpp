#include "security/AvatarUpload.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/LinkWatch.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"

#include "MyGoodFriend.pb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <deque>

namespace {

struct PendingAvatar {
    QByteArray jpeg;
    QString target;
};

std::deque<PendingAvatar>& Queue()
{
    static std::deque<PendingAvatar> queue;
    return queue;
}

// The answers come back on the file link, in the order of the uploads. A new file link
// (the one before was lost) never carries the answers to uploads sent on the old one:
// kept, they would take the next upload's answer and write an older picture.
void WatchFileLink()
{
    static const bool watching = [] {
        LinkWatch::OnEveryLinkUp(kConnFile, [] { AvatarUpload::Reset(); });
        return true;
    }();
    (void)watching;
}

bool WriteWhole(const QString& path, const QByteArray& data, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

namespace AvatarUpload {

std::string BuildRequest(const QByteArray& jpeg)
{
    com::quorvel::tc::common::buff::CustLogoMsg_Request request;
    if (const CclaimdeskApp* app = theAppPtr()) {
        const auto& s = app->Session();
        // CUSTID is 32 bits wide: the avatar of an id it cannot hold would land on another
        // customer, so there is nothing to send.
        const auto custId = SessionCustIdAs<std::uint32_t>();
        if (!custId)
            return {};
        request.set_custid(*custId);
        request.set_logoname(s.orgid() + "_" + s.custid() + ".jpg");
        request.set_logintoken(app->GetLoginToken());
    }
    auto* data = request.mutable_logodata();
    data->Reserve(int(jpeg.size()));
    for (char byte : jpeg)
        data->Add(static_cast<std::int8_t>(byte));
    return request.SerializeAsString();
}

bool Send(const QByteArray& jpeg, const QString& targetPath)
{
    // An empty picture would empty the avatar: it is never sent.
    if (jpeg.isEmpty())
        return false;
    const std::string request = BuildRequest(jpeg);
    if (request.empty() || !SendFilePacket(request, kCustLogo_13016))
        return false;
    WatchFileLink();
    Queue().push_back({ jpeg, targetPath });
    return true;
}

void OnOutcome(bool accepted)
{
    if (Queue().empty())
        return;
    const PendingAvatar upload = std::move(Queue().front());
    Queue().pop_front();
    if (!accepted || upload.target.isEmpty())
        return;
    QString error;
    if (!WriteWhole(upload.target, upload.jpeg, &error)) {
        CclaimdeskApp* app = theAppPtr();
        ShowMessage(app ? app->MessageOwner() : nullptr, QStringLiteral("头像保存失败：") + error,
            QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    PostAppMessage(QCoreApplication::instance(), WM_APP_AVATAR_SAVED);
}

int Pending()
{
    return int(Queue().size());
}

void Reset()
{
    Queue().clear();
}

}
