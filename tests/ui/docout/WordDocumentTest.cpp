// The Word calls: their messages and results, and the RTF they write, read back
// by an independent reader (unrtf; LibreOffice where installed).
#include "platform/qr/QrImage.h"
#include "platform/word/WordAutomation.h"
#include "ui/docout/ToolRunner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace worddocumenttest {

namespace {

// Collects each message of the Word calls in a list instead of showing it. The calls are free
// functions whose application outlives a single test, so the fixture closes any leftover one
// before and after.
class WordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WordSetMessageSink([this](const QString& t) { messages << t; });
        if (WordApplicationExists())
            WordQuit();
        // Closing a leftover application may itself send messages, so the list is emptied last and
        // each test starts from none.
        messages.clear();
    }
    void TearDown() override
    {
        // Quit comes before the sink is removed, because the sink holds `this` and must not
        // outlive the fixture.
        if (WordApplicationExists())
            WordQuit();
        WordSetMessageSink(nullptr);
    }

    // The exporting caller's sequence: a centred bold title, a body paragraph and a picture.
    void BuildExport(const QImage& picture)
    {
        // An ASSERT_* that fails here leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(WordCreateApplication());
        ASSERT_EQ(WordNewDocument(), 1);
        WordSetMargins();
        // Sizes are in points while RTF counts half points, so this 16 is expected as \fs32 in the
        // saved file.
        WordSetFont(QStringLiteral("宋体"), 16, 1);
        WordCenterParagraph();
        WordTypeText(QStringLiteral("我的二维码"));
        WordTypeParagraph();
        WordSetFont(QStringLiteral("Arial"), 10.5f, 0);
        WordSetParagraphAlignment(RtfDocument::AlignLeft);
        // Braces and backslash are RTF's own control characters; this text shows whether the
        // writer escapes them.
        WordTypeText(QStringLiteral("客户号: 1001 {A\\B}"));
        WordTypeParagraph();
        WordPastePicture(picture);
    }

    QStringList messages;
    QTemporaryDir dir;
};

// No application is created first, so each of the four calls must fail with its own message, in
// call order, and the save must leave no file behind.
TEST_F(WordTest, CallsWithoutTheirObjectsShowTheirMessages)
{
    EXPECT_EQ(WordNewDocument(), 0);
    WordSetFont(QStringLiteral("宋体"), 12, 0);
    EXPECT_EQ(WordSaveAs(dir.filePath(QStringLiteral("x.doc")), 0), 0);
    WordQuit();
    EXPECT_EQ(messages,
        QStringList({ QStringLiteral("创建DOCUMENTS 失败"), QStringLiteral("Select 为空,字体设置失败!"),
            QStringLiteral("Document 对象没有建立 另存为失败"), QStringLiteral("获取Word 对象失败,关闭操作失败") }));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.doc"))));
}

TEST_F(WordTest, QuitTwiceReportsTheSecond)
{
    WordCreateApplication();
    WordQuit();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(WordApplicationExists());
    WordQuit();
    EXPECT_EQ(messages, QStringList { QStringLiteral("获取Word 对象失败,关闭操作失败") });
}

// Setting a font puts a selected "a" into the document to carry the format. Typing replaces that
// "a"; without typing it remains as text.
TEST_F(WordTest, FontSelectionIsTypedOverOrStays)
{
    WordCreateApplication();
    WordNewDocument();
    WordSetFont(QStringLiteral("宋体"), 12, 1);
    WordTypeText(QStringLiteral("标题"));
    EXPECT_EQ(WordActiveDocument()->PlainText(), QStringLiteral("标题"));
    EXPECT_TRUE(WordActiveDocument()->CurrentFormat().bold);
    // A font set last leaves its "a" in the document, as the selection did.
    WordSetFont(QStringLiteral("宋体"), 12, 0);
    EXPECT_EQ(WordActiveDocument()->PlainText(), QStringLiteral("标题a"));
    // The pending "a" is replaced by this text, and "\r\n" counts as one line break just like
    // "\n".
    WordTypeText(QStringLiteral("一\r\n二\n三"));
    EXPECT_EQ(WordActiveDocument()->PlainText(), QStringLiteral("标题一\n二\n三"));
}

// The document exists here, so the failure comes from the missing folder alone and must give both
// result 0 and a message.
TEST_F(WordTest, SaveFailureIsNotReportedAsSuccess)
{
    WordCreateApplication();
    WordNewDocument();
    EXPECT_EQ(WordSaveAs(dir.filePath(QStringLiteral("no/such/folder/x.doc")), 0), 0);
    EXPECT_EQ(messages, QStringList { QStringLiteral("文档保存失败！") });
}

// Checks the file twice: first its raw RTF bytes, which needs no tool, then what unrtf makes of
// it. Without unrtf the test is skipped only after the byte checks have run.
TEST_F(WordTest, RtfCarriesMarginsFontsAlignmentAndPicture)
{
    const std::string qrText = "QV-CUST-1001";
    BuildExport(MakeQrImage(qrText));
    const QString path = dir.filePath(QStringLiteral("我的二维码.doc"));
    ASSERT_EQ(WordSaveAs(path, 0), 1);
    WordQuit();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // RTF measures margins in twips, 1440 to the inch, so 900 is 0.625 inch on each side.
    for (const char* m : { "\\margl900", "\\margr900", "\\margt900", "\\margb900" })
        EXPECT_TRUE(rtf.contains(m)) << m;
    // Each character is written as its decimal UTF-16 code with \'3f, a "?", as the fallback for
    // readers without Unicode: 宋 is U+5B8B, which is 23435.
    EXPECT_TRUE(rtf.contains("\\fcharset134 \\u23435\\'3f\\u20307\\'3f;")); // 宋体 in the font table
    EXPECT_TRUE(rtf.contains("\\pard\\qc {\\plain\\f0\\fs32\\b \\u25105\\'3f")); // centred, 16 pt, bold, "我"
    EXPECT_TRUE(rtf.contains("\\pngblip"));
    EXPECT_TRUE(rtf.contains("1001 \\{A\\\\B\\}"));
    EXPECT_EQ(rtf.count('{'), rtf.count('}')); // balanced groups (the escaped braces come in a pair)

    if (!HaveTool(QStringLiteral("unrtf")))
        GTEST_SKIP() << "unrtf not installed";
    // unrtf writes pictures into its working directory, so it gets an empty folder of its own
    // where the search below finds only this run's files.
    const QString work = dir.filePath(QStringLiteral("unrtf"));
    QDir().mkpath(work);
    const QString html = DecodeHtmlEntities(RunTool(QStringLiteral("unrtf"), { QStringLiteral("--html"), path }, work));
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.contains(QStringLiteral("我的二维码"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("客户号: 1001 {A\\B}"))) << html.toStdString();
    // The dot must match line ends too, since the tags and the title may stand on different lines
    // of the HTML.
    EXPECT_TRUE(html.contains(QRegularExpression(
        QStringLiteral("<center>.*<b>.*我的二维码"), QRegularExpression::DotMatchesEverythingOption)))
        << html.toStdString();
    // The picture comes out as a PNG file that still decodes to the QR text.
    const QStringList picts = QDir(work).entryList({ QStringLiteral("pict*.png") });
    ASSERT_EQ(picts.size(), 1) << html.toStdString();
    if (HaveTool(QStringLiteral("zbarimg"))) {
        EXPECT_EQ(DecodeQrFile(QDir(work).filePath(picts.first())), QString::fromStdString(qrText));
    }
}

// Converts the saved document to PDF and reads the PDF's text, so the title must survive a full
// import and export. Both an office program and pdftotext are needed.
TEST_F(WordTest, LibreOfficeOpensTheDocument)
{
    const QString office = HaveTool(QStringLiteral("soffice")) ? QStringLiteral("soffice")
        : HaveTool(QStringLiteral("libreoffice"))              ? QStringLiteral("libreoffice")
                                                               : QString();
    if (office.isEmpty() || !HaveTool(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "LibreOffice not installed";
    BuildExport(MakeQrImage("QV"));
    const QString path = dir.filePath(QStringLiteral("export.doc"));
    ASSERT_EQ(WordSaveAs(path, 0), 1);
    const QString out = dir.filePath(QStringLiteral("pdf"));
    // A profile inside the temporary folder keeps the run apart from the user's own settings and
    // from an instance already open. The result is not checked here: if the conversion fails there
    // is no PDF, the text below stays empty and the last check fails.
    RunTool(office,
        { QStringLiteral("--headless"),
            QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
            QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), out, path },
        {}, kOfficeTimeoutMs);
    // The PDF takes its base name from the input, export.doc, and "-" sends the text to standard
    // output, which RunTool returns.
    const QString text
        = RunTool(QStringLiteral("pdftotext"), { out + QStringLiteral("/export.pdf"), QStringLiteral("-") });
    EXPECT_TRUE(text.contains(QStringLiteral("我的二维码")));
}

} // namespace

} // namespace worddocumenttest
