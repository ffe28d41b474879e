// The receive-transfer QR code view (2853): the code's content for the session, and the
// saved PDF read back with pdfinfo, pdftotext, pdftoppm and zbarimg.
#include "MarketTestSupport.h"
#include "PeerFrameEnv.h"

#include "market/CCViewQrCodeTransferRee.h"
#include "market/MarketArea.h"
#include "platform/text/TextCodec.h"
#include "support/AccessibleNames.h"
#include "ui/CImgCtrl.h"
#include "ui/CXrNumericEdit.h"
#include "ui/docout/ToolRunner.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

namespace qrcodetransfertest {

namespace {

const char kContent[]
    = "Q1VTVElEOjEwMDEgQ1VTVE5BTUU65byg5LiJIFRZUEU6MTAgQU1PVU5UOjAuMDAgTU9CSUxFOjEzODAwMDAwMDAwIENVU1ROTzpDMDE=";

// The page's text as pdftotext gives it: the GBK font's ASCII comes back as full-width
// forms, so both sides are compared in their compatibility form.
bool HasText(const QString& pageText, const QString& text)
{
    return pageText.normalized(QString::NormalizationForm_KC).contains(text.normalized(QString::NormalizationForm_KC));
}

struct QrCode : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(env.Start([](CclaimdeskApp&) { RegisterMarketReplies(); },
            [](CclaimdeskApp& a) { RegisterMarketArea(a); },
            [](CclaimdeskApp& a) {
                a.m_loginResponse.set_custid("1001");
                a.m_loginResponse.set_custname(Utf8ToGbk("张三"));
                a.m_loginResponse.set_mobile("13800000000");
                a.m_loginResponse.set_custno("C01");
            }));
        env.Frame()->OnSwitchView(2853);
        view = env.App().GetViewOfClass<CCViewQrCodeTransferRee>();
        ASSERT_TRUE(view);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { CCViewQrCodeTransferRee::SetSavePathHook({}); }
    // Saves through the button with the dialog answered by `path`.
    void Save(const QString& path)
    {
        CCViewQrCodeTransferRee::SetSavePathHook([path](const QString& proposed) {
            EXPECT_EQ(proposed, QStringLiteral("我的受让二维码"));
            return path;
        });
        view->SaveButton()->click();
    }

    peerframe::Env env;
    CCViewQrCodeTransferRee* view = nullptr;
    QTemporaryDir dir;
};

} // namespace

TEST_F(QrCode, TheCodeCarriesTheSessionAndTheAmount)
{
    EXPECT_EQ(view->TransferQrContent(), kContent);
    EXPECT_EQ(view->QrPicture()->GetSource(), QString::fromLatin1(kContent));
    EXPECT_FALSE(view->QrPicture()->CurrentImage().isNull());
    env.Shot(QStringLiteral("market_qrcode_transfer_view"));
    EXPECT_EQ(qvtest::UnnamedControls(view), QStringList());
}

TEST_F(QrCode, TheSavedPdfReadsBack)
{
    markettest::BoxRecorder boxes;
    const QString path = dir.filePath(QStringLiteral("code"));
    Save(path);
    const QString pdf = path + QStringLiteral(".pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(boxes.count(), 0u);
    // A missing reader fails the test (scripts/setup.sh installs them).
    for (const char* tool : { "pdfinfo", "pdftotext", "pdftoppm", "zbarimg" })
        ASSERT_TRUE(HaveTool(QString::fromLatin1(tool))) << tool << " is missing";

    const QString info = RunTool(QStringLiteral("pdfinfo"), { pdf });
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("595.276 x 841.89 pts"))) << info.toStdString();
    const QString text = RunTool(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    EXPECT_TRUE(HasText(text, QStringLiteral("客户号：C01"))) << text.toStdString();
    EXPECT_TRUE(HasText(text, QStringLiteral("客户名：张三"))) << text.toStdString();
    EXPECT_TRUE(HasText(text, QStringLiteral("Quorvel扫一扫，向我转让债权"))) << text.toStdString();
    EXPECT_FALSE(HasText(text, QStringLiteral("金额："))) << text.toStdString();

    // The page as an image beside the screenshots, then its code read back.
    const QString page = qvtest::TestOutputPath(QStringLiteral("market_qrcode_pdf"));
    RunTool(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, page });
    EXPECT_EQ(DecodeQrFile(page + QStringLiteral(".png")), QString::fromLatin1(kContent));

    // An amount, typed without "设置", goes into the code and onto the page.
    view->AmountEdit()->SetWindowText(QStringLiteral("12.50"));
    const QString second = dir.filePath(QStringLiteral("amount.pdf"));
    Save(second);
    const QString withAmount = RunTool(QStringLiteral("pdftotext"), { second, QStringLiteral("-") });
    EXPECT_TRUE(HasText(withAmount, QStringLiteral("金额：12.50 元"))) << withAmount.toStdString();
    EXPECT_TRUE(view->TransferQrText().contains(QStringLiteral(" AMOUNT:12.50 ")));
}

TEST_F(QrCode, CancelWritesNothingAndAnUnwritableTargetSaysSo)
{
    markettest::BoxRecorder boxes;
    Save(QString());
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    const QString bad = dir.filePath(QStringLiteral("missing/folder/code.pdf"));
    Save(bad);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("PDF生成失败！"));
    EXPECT_FALSE(QFileInfo::exists(bad));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace qrcodetransfertest
