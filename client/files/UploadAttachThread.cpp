/*
 * Sends the attachments of one saved record one after another from a worker thread, pausing
 * between them. Run() takes each entry through BuildRequest and SendPacket, and the first failure
 * ends the loop, leaving sent_ at the number of requests sent before it. The pace is shared by all
 * uploads and atomic, because it can be set while workers read it.
 */
#include "files/UploadAttachThread.h"

#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"

#include <QFile>
#include <QThread>
#include <atomic>

namespace {
std::atomic<int> g_paceMs { 1000 };
constexpr std::uint32_t kUploadType = 13082;
const QString kUploadFailed = QStringLiteral("上传失败");
} // namespace

UploadAttachThread::UploadAttachThread(std::unique_ptr<Job> job, const std::string& custId)
    : job_(std::move(job))
    , custId_(custId)
{
}

UploadAttachThread* UploadAttachThread::Start(std::unique_ptr<Job> job, const std::string& custId)
{
    auto* worker = new UploadAttachThread(std::move(job), custId);
    worker->FileWorker::Start();
    return worker;
}

void UploadAttachThread::SetPaceMs(int ms)
{
    g_paceMs = ms;
}

int UploadAttachThread::PaceMs()
{
    return g_paceMs.load();
}

bool UploadAttachThread::BuildRequest(const com::quorvel::tc::common::buff::CustAttachInfoBean& entry,
    const std::string& custId, const std::string& recordId, Request& out, QString* error)
{
    // Cleared first, so a request object used before carries no fields over from another entry.
    out.Clear();
    out.set_custid(custId);
    out.set_id(recordId);
    out.set_attachclass(entry.attclass());
    // Both conditions must hold: an entry of class "0" without a path takes the other branch and
    // is sent by name.
    if (!entry.filepath().empty() && entry.attclass() == "0") {
        // A new local file: the path is the one the user picked (GBK on the wire form).
        const QString path = FromGbk(entry.filepath());
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = kUploadFailed;
            return false;
        }
        // Every byte takes at least two bytes on the wire: a larger file can never be sent.
        if (static_cast<std::uint64_t>(file.size()) >= kMaxFrameBytes / 2) {
            if (error)
                *error = kUploadFailed;
            return false;
        }
        const QByteArray bytes = file.readAll();
        // readAll() has no error result of its own and may return a partial read, so the file's
        // error state decides whether the bytes are used.
        if (file.error() != QFileDevice::NoError) {
            if (error)
                *error = kUploadFailed;
            return false;
        }
        QString name = path;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        out.set_originalname(ToGbk(name));
        auto* data = out.mutable_filedata();
        // AddAlreadyReserved does not grow the field, so the capacity must cover every byte before
        // the loop starts. In the loop a byte 0x25 is stored as 37 and 0xFF as -1.
        data->Reserve(static_cast<int>(bytes.size()));
        for (char c : bytes)
            data->AddAlreadyReserved(static_cast<std::int8_t>(c)); // each byte as a signed 8-bit value
        out.set_filesize(static_cast<std::uint32_t>(bytes.size()));
    } else {
        // Already on the server: sent by name only.
        out.set_originalname(entry.attachname());
        out.set_filename(entry.filepath());
        out.set_oldid(entry.oldid());
    }
    return true;
}

void UploadAttachThread::Run()
{
    if (!job_)
        return;
    const int count = job_->attachinf_size();
    for (int i = 0; i < count; ++i) {
        Request request;
        QString error;
        if (!BuildRequest(job_->attachinf(i), custId_, job_->id(), request, &error)) {
            Fail(error);
            break;
        }
        if (!SendPacket(request.SerializeAsString(), kUploadType, kConnFile, false)) {
            Fail(kUploadFailed);
            break;
        }
        ++sent_;
        // No pause follows the last entry: three entries take two pauses. A negative pace is
        // raised to 0, since the unsigned cast would turn it into a huge wait.
        if (i + 1 < count)
            QThread::msleep(static_cast<unsigned long>(std::max(0, g_paceMs.load())));
    }
    job_.reset();
}

#include "moc_UploadAttachThread.cpp"
