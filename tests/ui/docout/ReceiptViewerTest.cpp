// The receipt viewer against a PDF fixture made here and the loopback peer: what it
// opens, what it refuses, what it sends for print and download, and what it prints.
#include "Common.pb.h"
#include "CustStockReceipt.pb.h"
#include "app/AppPaths.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "net/NetSession.h"
#include "net/SendPacket.h"
#include "ui/docout/ToolRunner.h"
#include "peer/TestPeer.h"
#include "platform/qr/QrImage.h"
#include "ui/CPdfReadeDlg.h"
#include "ui/CPrintRX.h"
#include "platform/text/TextCodec.h"
#include "support/BoxRecorder.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace receiptviewertest {

namespace qvpb = com::quorvel::tc::common::buff;

// Under the leak checker: QPdfView (Qt 6.4) never frees the flick-gesture recognizer it
// registers and the page renderer's thread, and QPdfDocument keeps a little of a file
// it failed to load; nothing of ours is held by any of them.
extern "C" const char* __lsan_default_suppressions()
{
    // The leak checker looks this function up by its plain C name, so extern "C" is needed even
    // inside the namespace. Each line names a function, and leaks with it in their allocation
    // stack are ignored.
    return "leak:QScroller::grabGesture\n"
           "leak:QPdfPageRenderer::setRenderMode\n"
           "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n";
}

namespace {

const std::string kQrText = "RECEIPT-R2026001";

// A two-page receipt: a title and a QR code on page 1, a line of text on page 2.
bool WriteReceipt(const QString& path)
{
    QPdfWriter w(path);
    // Drawing coordinates are pixels at 300 dpi, so the 600-pixel QR code below is two inches
    // wide.
    w.setResolution(300);
    w.setPageSize(QPageSize(QPageSize::A5));
    // Declared after the writer so that it is destroyed first; a painter must not outlive the
    // device it paints on.
    QPainter p;
    if (!p.begin(&w))
        return false;
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPointSize(14);
    p.setFont(f);
    p.drawText(100, 200, QStringLiteral("电子回单 R2026001"));
    const QImage qr = MakeQrImage(kQrText);
    p.drawImage(QRect(100, 300, 600, 600), qr);
    w.newPage();
    p.drawText(100, 200, QStringLiteral("第二页"));
    // Ending the painter completes the file, so its result tells whether the receipt can be used.
    return p.end();
}

// Gives each test a receipt folder of its own, a known customer and skin, recorded message boxes
// and counted download tips. The viewer is then driven through its public calls and button clicks.
class ReceiptViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("pdfTemp"));
        QDir().mkpath(folder);
        ASSERT_TRUE(WriteReceipt(folder + QStringLiteral("/R2026001.pdf")));
        AppPaths::SetOverride(dir.path(), dir.path());
        // Confirms that the override took effect, so the viewer reads the fixture's folder and not
        // one belonging to an installed program.
        ASSERT_EQ(CPdfReadeDlg::ReceiptFolder(), folder);
        // The name is stored in GBK, and the log frames are later expected to carry the same
        // bytes.
        app.m_loginResponse.set_custname(ToGbk(QStringLiteral("张三")));
        app.m_nAppLook = 215;
        MessageBoxHook::Enable(true);
        MessageBoxHook::Clear();
        CPdfReadeDlg::Hooks hooks;
        // The hooks take the place of the real download tip. Both add to one list, so a test can
        // check their order as well as their number.
        hooks.replaceDownloadTip = [this](QWidget*) {
            ++tipsReplaced;
            events << QStringLiteral("replace");
        };
        hooks.runDownloadTip = [this](QWidget*) {
            ++tipsRun;
            events << QStringLiteral("run");
        };
        CPdfReadeDlg::SetHooks(hooks);
    }
    void TearDown() override
    {
        // These hooks capture the fixture, so they are taken out before it goes away.
        CPdfReadeDlg::SetHooks({});
        AppPaths::SetOverride({}, {});
        CPrintRX::SetPrintDialogHook(nullptr);
        MessageBoxHook::Clear();
        MessageBoxHook::Enable(false);
    }


    // As the first member it is destroyed last, after the folder and the counters.
    CclaimdeskApp app;
    QTemporaryDir dir;
    QString folder;
    int tipsReplaced = 0;
    int tipsRun = 0;
    QStringList events;
};

TEST_F(ReceiptViewerTest, ShowsTheReceiptFromPdfTemp)
{
    CPdfReadeDlg dlg;
    // The arguments are the record's id, the file name inside pdfTemp and the receipt number that
    // the log frames carry. The receipt is set before the window is shown.
    dlg.SetReceipt(QStringLiteral("77"), QStringLiteral("R2026001.pdf"), QStringLiteral("R2026001"));
    dlg.show();
    EXPECT_TRUE(qvtest::BoxRecorder::texts().isEmpty());
    EXPECT_TRUE(dlg.HasReceipt());
    EXPECT_EQ(dlg.Document()->pageCount(), 2);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("电子回单"));
    EXPECT_EQ(dlg.PrintButton()->text(), QStringLiteral("打印"));
    EXPECT_EQ(dlg.DownloadButton()->text(), QStringLiteral("下载"));
    EXPECT_EQ(dlg.palette().color(QPalette::Window), QColor(213, 228, 242)); // skin 215
    EXPECT_EQ(dlg.RecordId(), QStringLiteral("77"));
}

TEST_F(ReceiptViewerTest, UnreadableOrUnsafeNamesShowTheErrorAndOpenNothing)
{
    // A real PDF just outside pdfTemp, reachable only by a path.
    ASSERT_TRUE(WriteReceipt(dir.filePath(QStringLiteral("outside.pdf"))));
    // This file exists and can be opened but is no PDF, so it reaches the loader, unlike the
    // missing one.
    QFile bad(folder + QStringLiteral("/broken.pdf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a pdf at all");
    bad.close();
    // Covers a missing file, a step to the parent folder with either slash, an absolute path, an
    // empty name and a damaged file. The outside PDF is valid, so opening it would show up as a
    // receipt.
    const QString names[] = {
        QStringLiteral("missing.pdf"),
        QStringLiteral("../outside.pdf"),
        dir.filePath(QStringLiteral("outside.pdf")),
        QStringLiteral("..\\outside.pdf"),
        QStringLiteral(""),
        QStringLiteral("broken.pdf"),
    };
    for (const QString& name : names) {
        // Box texts add up, so they are cleared each round to let the check below demand exactly
        // one message for this name.
        MessageBoxHook::Clear();
        CPdfReadeDlg dlg;
        dlg.SetReceipt({}, name, QStringLiteral("R1"));
        dlg.show();
        EXPECT_EQ(qvtest::BoxRecorder::texts(), QStringList { QStringLiteral("读取文件错误！") }) << name.toStdString();
        EXPECT_FALSE(dlg.HasReceipt()) << name.toStdString();
        EXPECT_EQ(dlg.Document()->pageCount(), 0) << name.toStdString();
        // The buttons still work.
        EXPECT_TRUE(dlg.PrintButton()->isEnabled());
    }
}

TEST_F(ReceiptViewerTest, PrintingRendersEveryPageForThePrinter)
{
    const QString out = dir.filePath(QStringLiteral("printed.pdf"));
    // Replaces the dialog so that printing goes to a PDF file. The hook refers to the local
    // variable out, so it may run only while this test does.
    CPrintRX::SetPrintDialogHook([&](QPrintDialog& d) {
        d.printer()->setOutputFormat(QPrinter::PdfFormat);
        d.printer()->setOutputFileName(out);
        d.printer()->setResolution(300);
        return int(QDialog::Accepted);
    });
    CPdfReadeDlg dlg;
    dlg.SetReceipt({}, QStringLiteral("R2026001.pdf"), QStringLiteral("R2026001"));
    dlg.show();
    // The click returns after printing has finished, which is why the output can be loaded
    // straight away.
    QTest::mouseClick(dlg.PrintButton(), Qt::LeftButton);
    EXPECT_TRUE(qvtest::BoxRecorder::texts().isEmpty());

    QPdfDocument printed;
    ASSERT_EQ(printed.load(out), QPdfDocument::Error::None);
    ASSERT_EQ(printed.pageCount(), 2);
    // The QR code of page 1 survives the trip through the printer.
    const QImage page = printed.render(0, (printed.pagePointSize(0) * 3).toSize());
    const QString png = dir.filePath(QStringLiteral("page1.png"));
    ASSERT_TRUE(page.save(png));
    // Without the reader installed only this last check is left out; the page count has already
    // been tested.
    if (HaveTool(QStringLiteral("zbarimg"))) {
        EXPECT_EQ(DecodeQrFile(png), QString::fromStdString(kQrText));
    }
}

// The frames of print and download, read by the loopback peer on the business
// connection; the file connection goes to a second peer that must see nothing.
class ReceiptViewerFramesTest : public ReceiptViewerTest {
protected:
    void SetUp() override
    {
        ReceiptViewerTest::SetUp();
        ASSERT_TRUE(business.start());
        ASSERT_TRUE(files.start());
        // The network has to be running before the two connections are opened on the ports the
        // peers listen on.
        Net().Run();
        ASSERT_TRUE(ConnectServer(kConnBusiness, "127.0.0.1", business.port()));
        ASSERT_TRUE(ConnectServer(kConnFile, "127.0.0.1", files.port()));
        // Connecting finishes in the background, so the test waits up to five seconds for both
        // links; frames sent earlier might be lost.
        QTRY_VERIFY_WITH_TIMEOUT(Net().ConnectState(kConnBusiness) == 1 && Net().ConnectState(kConnFile) == 1, 5000);
    }
    void TearDown() override
    {
        // The links are closed while the peers still exist, since those are members and go only
        // after TearDown.
        Net().DisConnect(kConnBusiness);
        Net().DisConnect(kConnFile);
        ReceiptViewerTest::TearDown();
    }

    // Decodes the i-th log frame counted among frames of type 13573 alone. A missing index throws,
    // so wait for the frame first.
    qvpb::CustStockReceiptLog_Request LogAt(std::size_t i)
    {
        qvpb::CustStockReceiptLog_Request r;
        EXPECT_TRUE(r.ParseFromString(business.frames(13573).at(i).payload));
        return r;
    }

    TestPeer business;
    TestPeer files;
};

TEST_F(ReceiptViewerFramesTest, PrintLogsOnceEvenWhenTheDialogIsCancelled)
{
    int dialogs = 0;
    CPrintRX::SetPrintDialogHook([&](QPrintDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    CPdfReadeDlg dlg;
    dlg.SetReceipt({}, QStringLiteral("R2026001.pdf"), QStringLiteral("R2026001"));
    dlg.show();
    QTest::mouseClick(dlg.PrintButton(), Qt::LeftButton);
    // The dialog did open once, so the log frame below follows a real print attempt that was
    // cancelled.
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(business.waitForFrame(13573));
    // A later send proves nothing else was queued before it.
    ASSERT_TRUE(SendPacket("x", 13002, kConnBusiness));
    ASSERT_TRUE(business.waitForFrame(13002));
    EXPECT_EQ(business.frameCount(13573), 1u);
    // Printing uses the local file, so no 13572 file request goes out.
    EXPECT_EQ(business.frameCount(13572), 0u);
    const auto log = LogAt(0);
    EXPECT_EQ(log.receiptid(), "R2026001");
    // The code tells the two actions apart in the log: "1" for printing and "2" for downloading.
    EXPECT_EQ(log.bizcode(), "1");
    EXPECT_EQ(log.remark(), ToGbk(QStringLiteral("自助打印")));
    EXPECT_EQ(log.operateuser(), ToGbk(QStringLiteral("张三")));
    EXPECT_TRUE(files.frames().empty());
}

TEST_F(ReceiptViewerFramesTest, EachDownloadReplacesTheTipAndSendsFileRequestAndLog)
{
    CPdfReadeDlg dlg;
    dlg.SetReceipt({}, QStringLiteral("R2026001.pdf"), QStringLiteral("R2026001"));
    dlg.show();
    QTest::mouseClick(dlg.DownloadButton(), Qt::LeftButton);
    QTest::mouseClick(dlg.DownloadButton(), Qt::LeftButton);
    // Two presses must give two full pairs, with the old tip replaced before the new one runs.
    EXPECT_EQ(events,
        QStringList(
            { QStringLiteral("replace"), QStringLiteral("run"), QStringLiteral("replace"), QStringLiteral("run") }));
    // Waits until two frames of each type have arrived; reading the order earlier could see an
    // incomplete list.
    ASSERT_TRUE(business.waitForFrame(13573, std::chrono::seconds(5), 2));
    ASSERT_TRUE(business.waitForFrame(13572, std::chrono::seconds(5), 2));
    // Per press: the file request, then its log.
    const auto frames = business.frames();
    std::vector<std::uint32_t> order;
    for (const auto& f : frames)
        order.push_back(f.type);
    EXPECT_EQ(order, (std::vector<std::uint32_t> { 13572, 13573, 13572, 13573 }));
    qvpb::CustAttachDownMsg_Request down;
    ASSERT_TRUE(down.ParseFromString(business.frames(13572).at(0).payload));
    EXPECT_EQ(down.id(), "9");
    // The request names the file with its extension, while the log names the receipt number
    // without it.
    EXPECT_EQ(down.filename(), "R2026001.pdf");
    EXPECT_EQ(down.originalname(), "0");
    // Index 1 is the log of the second press, which must be as complete as the first.
    const auto log = LogAt(1);
    EXPECT_EQ(log.bizcode(), "2");
    EXPECT_EQ(log.remark(), ToGbk(QStringLiteral("下载回单")));
    EXPECT_EQ(log.receiptid(), "R2026001");
    // Even the file request travels on the business connection, so the second peer must have
    // received nothing.
    EXPECT_TRUE(files.frames().empty());
}

} // namespace

} // namespace receiptviewertest
