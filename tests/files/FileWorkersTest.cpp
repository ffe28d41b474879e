// The file-transfer workers without a network: name reduction, whole-file writes, the
// logo, attachment and receipt workers, and the upload request of each entry.
#include "ReplyTestSupport.h"

#include "net/AppMessageIds.h"
#include "frame/CAppMessageFilter.h"
#include "files/FileSaving.h"
#include "files/FileWorker.h"
#include "files/SaveAttachThread.h"
#include "files/SaveDownloadThread.h"
#include "files/SaveLogoThread.h"
#include "files/UploadAttachThread.h"
#include "files/ViewReceiptThread.h"
#include "platform/text/TextCodec.h"
#include "support/FileContents.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fileworkerstest {

using namespace replytest;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Spins the event loop until done arrives or 5 seconds pass, and returns false on timeout. The spy
// sees only signals emitted after it is built, so call this straight after Start, before anything
// else pumps events; an earlier done would be missed and the wait would run out.
bool WaitDone(FileWorker* w)
{
    QSignalSpy spy(w, &FileWorker::done);
    return spy.wait(5000);
}

TEST(FileSaving, ServerNamesAreReducedToPlainBaseNames)
{
    // Both slash kinds separate folders, and only the part after the last one counts: "a/b\\c.txt"
    // gives "c.txt". An empty result means there is no usable name, which covers a trailing slash,
    // a last part of "." or "..", and a line break anywhere in the name.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        { "report.pdf", "report.pdf" },
        { "../../etc/passwd", "passwd" },
        { "/etc/cron.d/job", "job" },
        { "C:\\Windows\\evil.dll", "evil.dll" },
        { "a/b\\c.txt", "c.txt" },
        { "  spaced.doc ", "spaced.doc" },
        { "", "" },
        { "..", "" },
        { "dir/..", "" },
        { "dir/", "" },
        { ".", "" },
        { "bad\nname", "" },
    };
    // Streaming the input makes a failure name the row that broke, since all rows share this one
    // check.
    for (const auto& c : cases)
        EXPECT_EQ(ReduceToBaseName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // Here the input is GBK bytes and the result a decoded QString, with the upload/2019 folders
    // cut off.
    EXPECT_EQ(ReduceGbkToBaseName(Utf8ToGbk("upload/2019/债权说明书.pdf")), QStringLiteral("债权说明书.pdf"));
}

TEST(FileSaving, AFailedWriteLeavesTheOldFileAndNoPartialOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.bin"));
    ASSERT_TRUE(SaveBytesToFile(path, "old"));
    EXPECT_EQ(qvtest::ReadAll(path), QByteArray("old"));
    // Saving over an existing file must succeed and replace its whole content.
    ASSERT_TRUE(SaveBytesToFile(path, "new content"));
    EXPECT_EQ(qvtest::ReadAll(path), QByteArray("new content"));

    // A folder that cannot exist (its parent is a file): nothing is made, a reason is given.
    QString reason;
    const QString impossible = dir.filePath(QStringLiteral("keep.bin/inner.bin"));
    EXPECT_FALSE(SaveBytesToFile(impossible, "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(qvtest::ReadAll(path), QByteArray("new content"));
    // Hidden files are listed too, so a leftover with a dot name would also be counted. The one
    // expected entry is keep.bin itself.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left behind
    EXPECT_TRUE(SaveFailedMessage(impossible, reason).startsWith(QStringLiteral("文件保存失败：")));
}

TEST(SaveLogoThread, WritesNonEmptyLogosAndAnnouncesOnce)
{
    BoxRecorder boxes;
    CAppMessageFilter::Install();
    QTemporaryDir dir;
    auto job = std::make_unique<pb::CustLogoMsg_Response>();
    auto* a = job->add_logo();
    a->set_logoname("1042.jpg");
    // The explicit length is needed because the first byte is zero: built from a plain C string,
    // the logo would be empty and so skipped.
    a->set_logodata(std::string("\x00\xFF\x10", 3));
    auto* b = job->add_logo();
    b->set_logoname("1043.jpg"); // no data: nothing written
    auto* c = job->add_logo();
    c->set_logoname("../../1044.png"); // reduced to its base name
    c->set_logodata("png");
    auto* d = job->add_logo();
    d->set_logoname(".."); // refused
    d->set_logodata("zzz");

    // The filter instance is shared and its count carries over between tests, so the check is made
    // against a starting value, not against zero.
    const int before = CAppMessageFilter::Instance().HandledCount(WM_APP_AVATAR_SAVED);
    // The job is handed over here; the entry pointers above belong to that message and must not be
    // used afterwards.
    SaveLogoThread* w = SaveLogoThread::Start(std::move(job), dir.path());
    ASSERT_TRUE(WaitDone(w));
    EXPECT_EQ(qvtest::ReadAll(dir.filePath(QStringLiteral("1042.jpg"))), QByteArray("\x00\xFF\x10", 3));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("1043.jpg"))));
    EXPECT_EQ(qvtest::ReadAll(dir.filePath(QStringLiteral("1044.png"))), QByteArray("png"));
    // Four entries leave two files: 1042.jpg and 1044.png. The count also shows that the refused
    // ".." entry left nothing under another name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    ASSERT_TRUE(PumpUntil([&] { return CAppMessageFilter::Instance().HandledCount(WM_APP_AVATAR_SAVED) > before; }));
    // Waiting for the first announcement cannot show that it was the only one. Pumping a little
    // longer gives a second one time to arrive before the exact count is checked.
    Pump(20);
    EXPECT_EQ(CAppMessageFilter::Instance().HandledCount(WM_APP_AVATAR_SAVED), before + 1);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(SaveLogoThread, AFolderThatCannotBeWrittenIsReported)
{
    BoxRecorder boxes;
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("img")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    auto job = std::make_unique<pb::CustLogoMsg_Response>();
    auto* a = job->add_logo();
    a->set_logoname("1.jpg");
    a->set_logodata("data");
    SaveLogoThread* w = SaveLogoThread::Start(std::move(job), dir.filePath(QStringLiteral("img")));
    ASSERT_TRUE(WaitDone(w));
    // No events are pumped between done and this check, so the failure must already have been
    // reported when the wait returns.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("文件保存失败：")));
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
}

TEST(SaveAttachThread, AsksOnTheUiThreadAndWritesOnlyConfirmedFiles)
{
    BoxRecorder boxes;
    QTemporaryDir dir;
    std::vector<QString> proposed;
    const Qt::HANDLE uiThread = QThread::currentThreadId();
    bool askedOnUi = true;
    // The hook stands in for the save dialog: it gets the proposed name and returns the chosen
    // path, and an empty string means the user cancelled.
    SetSaveFileNameHook([&](const QString& name) {
        // The name is stored before the size is tested, so the calls see sizes 1, 2 and 3: the
        // first gets chosen1.bin, the second is cancelled and the third gets chosen3.bin.
        proposed.push_back(name);
        // The flag can only go from true to false, so a single call on another thread is enough to
        // fail the test.
        askedOnUi = askedOnUi && QThread::currentThreadId() == uiThread;
        // Cancel the second one.
        return proposed.size() == 2 ? QString() : dir.filePath(QStringLiteral("chosen%1.bin").arg(proposed.size()));
    });
    auto job = std::make_unique<pb::CustLogoMsg_Response>();
    for (const char* n : { "/x/a.pdf", "b.pdf", "c.pdf" }) {
        auto* e = job->add_logo();
        e->set_logoname(n);
        // The content repeats the full name as sent, so each saved file shows which entry it came
        // from even though its own name was chosen by the hook.
        e->set_logodata(std::string("D:") + n);
    }
    SaveAttachThread::Start(std::move(job));
    EXPECT_TRUE(proposed.empty()); // never inside the caller: the dialog runs from the event loop
    // The third file appears only after the second question was cancelled, so this also shows that
    // one refusal does not stop the rest.
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(dir.filePath(QStringLiteral("chosen3.bin"))); }));
    EXPECT_TRUE(askedOnUi);
    ASSERT_EQ(proposed.size(), 3u);
    EXPECT_EQ(proposed[0], QStringLiteral("a.pdf"));
    EXPECT_EQ(qvtest::ReadAll(dir.filePath(QStringLiteral("chosen1.bin"))), QByteArray("D:/x/a.pdf"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("chosen2.bin"))));
    EXPECT_EQ(qvtest::ReadAll(dir.filePath(QStringLiteral("chosen3.bin"))), QByteArray("D:c.pdf"));
    // Lets the worker finish before the hook is cleared and the temporary folder is removed.
    ASSERT_TRUE(PumpUntil([] { return FileWorker::Running() == 0; }));
    EXPECT_EQ(boxes.count(), 0u);
    // The hook refers to locals of this test, so it must not stay set after they are gone.
    SetSaveFileNameHook(nullptr);
}

TEST(SaveDownloadThread, CancellingWritesNothing)
{
    int asked = 0;
    SetSaveFileNameHook([&](const QString& name) {
        ++asked;
        EXPECT_EQ(name, QStringLiteral("合同.doc"));
        return QString();
    });
    auto job = std::make_unique<pb::CustAttachDownMsg_Response>();
    job->set_code(1);
    job->set_originalname(Utf8ToGbk("..\\..\\合同.doc"));
    job->set_filedata("bytes");
    SaveDownloadThread::Start(std::move(job));
    ASSERT_TRUE(PumpUntil([&] { return asked == 1; }));
    // The hook has only just returned at this point; the worker needs some more event loop time
    // before the running count can drop to zero.
    Pump(20);
    EXPECT_EQ(FileWorker::Running(), 0);
    SetSaveFileNameHook(nullptr);
}

TEST(ViewReceiptThread, WritesIntoItsFolderAndAnnounces)
{
    BoxRecorder boxes;
    CAppMessageFilter::Install();
    QTemporaryDir dir;
    // This folder does not exist yet, so the worker has to create it before writing.
    const QString folder = dir.filePath(QStringLiteral("pdfTemp"));
    auto job = std::make_unique<pb::CustAttachDownMsg_Response>();
    job->set_code(1);
    // With the "../" kept, the file would land beside pdfTemp instead of inside it.
    job->set_filename("../receipt-001.pdf");
    job->set_filedata("%PDF-1.4");
    const int before = CAppMessageFilter::Instance().HandledCount(WM_APP_RECEIPT_SAVED);
    ViewReceiptThread* w = ViewReceiptThread::Start(std::move(job), folder);
    ASSERT_TRUE(WaitDone(w));
    EXPECT_EQ(qvtest::ReadAll(QDir(folder).filePath(QStringLiteral("receipt-001.pdf"))), QByteArray("%PDF-1.4"));
    ASSERT_TRUE(
        PumpUntil([&] { return CAppMessageFilter::Instance().HandledCount(WM_APP_RECEIPT_SAVED) == before + 1; }));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(ViewReceiptThread, AFolderThatCannotBeMadeIsReportedAndNotAnnounced)
{
    BoxRecorder boxes;
    CAppMessageFilter::Install();
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("pdfTemp")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto job = std::make_unique<pb::CustAttachDownMsg_Response>();
    job->set_code(1);
    job->set_filename("r.pdf");
    job->set_filedata("%PDF");
    const int before = CAppMessageFilter::Instance().HandledCount(WM_APP_RECEIPT_SAVED);
    ViewReceiptThread* w = ViewReceiptThread::Start(std::move(job), blocker.fileName());
    ASSERT_TRUE(WaitDone(w));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("创建文件夹失败！"));
    // An announcement may still be queued when done arrives. Without this pump the count would be
    // unchanged even if one had been wrongly posted.
    Pump(20);
    EXPECT_EQ(CAppMessageFilter::Instance().HandledCount(WM_APP_RECEIPT_SAVED), before);
}

TEST(UploadAttachThread, ALocalFileTravelsAsSignedBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("附件.bin"));
    {
        // The inner scope closes the file, so its bytes are flushed to disk before BuildRequest
        // reads them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x00\x7F\x80\xFF", 4));
    }
    pb::CustAttachInfoBean entry;
    entry.set_attclass("0");
    entry.set_filepath(ToGbk(path));
    UploadAttachThread::Request req;
    ASSERT_TRUE(UploadAttachThread::BuildRequest(entry, "1042", "REC-9", req));
    EXPECT_EQ(req.custid(), "1042");
    EXPECT_EQ(req.id(), "REC-9");
    EXPECT_EQ(req.attachclass(), "0");
    EXPECT_EQ(FromGbk(req.originalname()), QStringLiteral("附件.bin"));
    ASSERT_EQ(req.filedata_size(), 4);
    EXPECT_EQ(req.filedata(0), 0);
    EXPECT_EQ(req.filedata(1), 127);
    // Each byte travels as a signed value, so those from 0x80 up turn negative: 0x80 is 128 - 256
    // = -128, and 0xFF is 255 - 256 = -1.
    EXPECT_EQ(req.filedata(2), -128);
    EXPECT_EQ(req.filedata(3), -1);
    EXPECT_EQ(req.filesize(), 4u);
    // These two fields are filled for an attachment already on the server; a local upload leaves
    // them unset.
    EXPECT_FALSE(req.has_filename());
    EXPECT_FALSE(req.has_oldid());
}

TEST(UploadAttachThread, AnAttachmentOnTheServerTravelsByName)
{
    // Both classes go by name although a path is set. Only "0" together with a path makes
    // BuildRequest read a local file.
    for (const char* cls : { "00", "1" }) {
        pb::CustAttachInfoBean entry;
        entry.set_attclass(cls);
        entry.set_filepath("/srv/files/a.pdf");
        entry.set_attachname("a.pdf");
        entry.set_oldid("77");
        UploadAttachThread::Request req;
        ASSERT_TRUE(UploadAttachThread::BuildRequest(entry, "1042", "REC-9", req));
        EXPECT_EQ(req.originalname(), "a.pdf") << cls;
        EXPECT_EQ(req.filename(), "/srv/files/a.pdf");
        EXPECT_EQ(req.oldid(), "77");
        EXPECT_EQ(req.attachclass(), cls);
        EXPECT_EQ(req.filedata_size(), 0);
        // The size must be absent, not merely zero, because no bytes are sent.
        EXPECT_FALSE(req.has_filesize());
    }
    // A new file without a path also goes by name.
    pb::CustAttachInfoBean entry;
    entry.set_attclass("0");
    entry.set_attachname("n.pdf");
    UploadAttachThread::Request req;
    ASSERT_TRUE(UploadAttachThread::BuildRequest(entry, "1", "2", req));
    EXPECT_EQ(req.originalname(), "n.pdf");
}

TEST(UploadAttachThread, AMissingLocalFileFails)
{
    pb::CustAttachInfoBean entry;
    entry.set_attclass("0");
    // Class "0" with a path selects the local read, which fails here: BuildRequest returns false
    // and fills the error text instead of falling back to sending by name.
    entry.set_filepath("/nonexistent/dir/file.bin");
    UploadAttachThread::Request req;
    QString error;
    EXPECT_FALSE(UploadAttachThread::BuildRequest(entry, "1", "2", req, &error));
    EXPECT_EQ(error, QStringLiteral("上传失败"));
}

} // namespace

} // namespace fileworkerstest
