// The own-information view: the query and its fill with the masks, the avatar path
// rules, the add-friend QR code read back by an independent reader, and the Word export
// read back as text (unrtf) with its embedded QR picture (zbarimg).
#include "SettingsTestSupport.h"

#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "platform/text/TextCodec.h"
#include "security/CCustInfoQueryView.h"
#include "ui/CImgCtrl.h"
#include "ui/docout/ToolRunner.h"

#include "CustQuery.pb.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace custinfotest {

using namespace settingstest;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Drives the own-information view against a test peer on the business connection and checks what
// it sends, shows, draws and exports. Number, name and ids come from the login reply held by the
// application object, which several tests edit in place, so each test starts with a session reset.
// The query leaves as message 13036, and a pushed reply with the same number fills the fields.
// Static hooks stand in for the save and avatar dialogs, so tests run without a user. Checks that
// need an outside program are skipped when it is not installed.
class CustInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSession();
        // Queries left by an earlier test would otherwise be found by waitForFrame or counted in
        // the list of sent ids.
        E().business->clearFrames();
        boxes = std::make_unique<BoxRecorder>();
    }
    void TearDown() override
    {
        // The hooks are static and outlive the test, while the lambdas hold references to its
        // local variables. Left in place, they would refer to destroyed objects in the next test.
        CCustInfoQueryView::SetSaveFileHook(nullptr);
        CCustInfoQueryView::SetChangeAvatarHook(nullptr);
        boxes.reset();
    }
    static CCustInfoQueryView* Show()
    {
        // EXPECT is used because an ASSERT macro returns without a value and so cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(E().frame->SwitchViewById(2827));
        auto* view = E().app->GetViewOfClass<CCustInfoQueryView>();
        view->OnViewQuery(2827);
        return view;
    }
    std::unique_ptr<BoxRecorder> boxes;
};

TEST_F(CustInfo, Masks)
{
    // The last four characters are hidden once the number has more than four: "12345" keeps one
    // digit, the 18-digit number keeps 14, and "1234" stays as it is.
    const std::pair<QString, QString> ids[]
        = { { "", "" }, { "1234", "1234" }, { "12345", "1****" }, { "110101199001011234", "11010119900101****" } };
    for (const auto& [in, out] : ids)
        EXPECT_EQ(CCustInfoQueryView::MaskIdNo(in), out) << in.toStdString();
    // Eleven digits are the one length masked here, with digits four to seven hidden; ten and
    // twelve digits pass unchanged.
    const std::pair<QString, QString> mobiles[]
        = { { "1381234567", "1381234567" }, { "13812345678", "138****5678" }, { "138123456789", "138123456789" } };
    for (const auto& [in, out] : mobiles)
        EXPECT_EQ(CCustInfoQueryView::MaskMobile(in), out) << in.toStdString();
}

TEST_F(CustInfo, QueryAndFill)
{
    CCustInfoQueryView* view = Show();
    ASSERT_TRUE(view);
    auto frame = E().business->waitForFrame(13036);
    ASSERT_TRUE(frame);
    pb::CustInfoQueryMsg_Request request;
    ASSERT_TRUE(request.ParseFromString(frame->payload));
    EXPECT_EQ(request.custid(), 1042);
    // The paging fields must be absent, not just zero, which the has_ calls can tell apart.
    EXPECT_FALSE(request.has_showcount());
    EXPECT_FALSE(request.has_currentpage());

    // No record: the session's number and name stay.
    pb::CustInfoQueryMsg_Response empty;
    Push(13036, empty);
    pb::CustInfoQueryMsg_Response reply;
    auto* bean = reply.add_custtinfoquery();
    // Chinese text travels as GBK in this message, and the field checks below prove that the view
    // converts it back.
    bean->set_custname(Utf8ToGbk("张三贸易有限公司"));
    bean->set_idtypename(Utf8ToGbk("营业执照"));
    bean->set_idno("91310000MA1FL0XX2Q");
    bean->set_mobile("13812345678");
    bean->set_email("zs@example.com");
    bean->set_opendate("2019-03-01");
    bean->set_ismerchant("1");
    Push(13036, reply);
    // The reply arrives through the event loop, so the test waits for a value that the empty reply
    // before it could not have supplied.
    ASSERT_TRUE(PumpUntil([&] { return view->Field(1003)->text() == QStringLiteral("营业执照"); }));
    // The reply carries no customer number, so this one comes from the session.
    EXPECT_EQ(view->Field(1018)->text(), QStringLiteral("C20190001"));
    EXPECT_EQ(view->Field(1019)->text(), QStringLiteral("张三贸易有限公司"));
    // The 18-character number loses its last four characters, "XX2Q", to the mask.
    EXPECT_EQ(view->Field(1002)->text(), QStringLiteral("91310000MA1FL0****"));
    EXPECT_EQ(view->Field(1332)->text(), QStringLiteral("138****5678"));
    EXPECT_EQ(view->Field(1004)->text(), QStringLiteral("zs@example.com"));
    EXPECT_EQ(view->Field(1333)->text(), QStringLiteral("2019-03-01"));
    EXPECT_EQ(view->Field(1007)->text(), QStringLiteral("已认证"));
    EXPECT_TRUE(view->MerchantCheck()->isChecked());
    // The box shows the server's flag and is not for the user to change.
    EXPECT_FALSE(view->MerchantCheck()->isEnabled());
    SaveShot(E().frame, QStringLiteral("security_custinfo"));

    E().app->m_loginResponse.clear_custno();
    // The same record goes out again with just this flag turned, so the wait below ends on the new
    // text and proves that a later reply also unticks the box.
    bean->set_ismerchant("0");
    Push(13036, reply);
    ASSERT_TRUE(PumpUntil([&] { return view->Field(1007)->text() == QStringLiteral("未认证"); }));
    EXPECT_FALSE(view->MerchantCheck()->isChecked());
}

TEST_F(CustInfo, AvatarPathOnlyFromPlainNames)
{
    // The customer number names the folder, and organisation and customer id joined by an
    // underscore name the file.
    const QString plain = CCustInfoQueryView::AvatarPath();
    EXPECT_TRUE(plain.endsWith(QStringLiteral("/C20190001/img/77_1042.jpg"))) << plain.toStdString();
    struct Case {
        const char *custNo, *orgId, *custId;
    };
    // These values become parts of a path, so a separator or ".." in any of the three could lead
    // out of the img folder, and an empty id would give a name without its customer. Each case
    // spoils one part and expects an empty path.
    for (const Case& c : { Case { "../C1", "77", "1042" }, Case { "C1", "../77", "1042" }, Case { "C1", "77", "10/42" },
             Case { "C1", "77", "" } }) {
        // This is the shared session itself, not a copy; the next SetUp restores it.
        auto& s = E().app->m_loginResponse;
        s.set_custno(c.custNo);
        s.set_orgid(c.orgId);
        s.set_custid(c.custId);
        EXPECT_TRUE(CCustInfoQueryView::AvatarPath().isEmpty()) << c.custNo << " " << c.orgId << " " << c.custId;
    }
}

TEST_F(CustInfo, AvatarFileOrTheDefaultPicture)
{
    CCustInfoQueryView* view = Show();
    const QString path = CCustInfoQueryView::AvatarPath();
    // A picture left on disk would hide the default case, in which the source stays empty.
    QFile::remove(path);
    view->LoadAvatar();
    EXPECT_TRUE(view->AvatarPicture()->GetSource().isEmpty());
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path, "JPG"));
    // The avatar dialog's run ends with the avatar loaded again.
    int ran = 0;
    CCustInfoQueryView::SetChangeAvatarHook([&](QWidget*) { ++ran; });
    // The view last loaded while no file existed, so the path found as source afterwards can only
    // come from a load that follows the hook.
    view->ChangeAvatarButton()->click();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(view->AvatarPicture()->GetSource(), path);
    QFile::remove(path);
}

TEST_F(CustInfo, QrCodeCarriesTheBase64OfTheUtf8Text)
{
    // An empty logo keeps its label in the text, so the expected string has "CUSTLOGO:" followed
    // directly by a space.
    E().app->m_loginResponse.clear_custlogo();
    const QString text = CCustInfoQueryView::MyQrText();
    EXPECT_EQ(text, QStringLiteral("CUSTID:1042 CUSTNAME:张三 CUSTNO:C20190001 MOBILE:13812345678 CUSTLOGO: TYPE:1"));
    const std::string content = CCustInfoQueryView::MyQrContent();
    // Each Chinese character of the name is three UTF-8 bytes before Base64.
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(content)), text.toUtf8());
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(content)).size(), text.toUtf8().size());

    CCustInfoQueryView view;
    EXPECT_EQ(view.QrPicture()->GetMode(), CImgCtrl::ModeQr);
    // The text checks stand before this point so that they run even without the reader.
    if (!HaveTool(QStringLiteral("zbarimg")))
        GTEST_SKIP() << "zbarimg not installed";
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("qr.png"));
    // grab() renders the widget without showing it, so the reader gets the code as the user would
    // see it. Scanning yields the Base64 text, not the plain one.
    ASSERT_TRUE(view.QrPicture()->grab().toImage().save(png));
    EXPECT_EQ(DecodeQrFile(png), QString::fromStdString(content));
}

TEST_F(CustInfo, ExportWritesTheCardAndLeavesTheClipboardAlone)
{
    // A known text is put in first, so an export that passes its content through the clipboard
    // would be noticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's clipboard"));
    QTemporaryDir dir;
    QString proposed;
    // The hook records the suggested name and answers with a path lacking an extension; the export
    // must add ".doc" itself, as the file check below requires.
    CCustInfoQueryView::SetSaveFileHook([&](const QString& p) {
        proposed = p;
        return dir.filePath(QStringLiteral("名片")); // no extension typed
    });
    CCustInfoQueryView view;
    ASSERT_TRUE(view.ExportQrCodeToWord());
    EXPECT_EQ(proposed, QStringLiteral("我的二维码.doc"));
    const QString path = dir.filePath(QStringLiteral("名片.doc"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's clipboard"));
    EXPECT_EQ(boxes->count(), 0u);

    // Cancelled: nothing written.
    CCustInfoQueryView::SetSaveFileHook([](const QString&) { return QString(); });
    // An empty path from the hook means cancel, and the export reports it as false.
    EXPECT_FALSE(view.ExportQrCodeToWord());

    if (!HaveTool(QStringLiteral("unrtf")))
        GTEST_SKIP() << "unrtf not installed";
    // unrtf writes the embedded pictures as files into its working folder, so it gets an empty one
    // where they can be counted.
    const QString work = dir.filePath(QStringLiteral("unrtf"));
    QDir().mkpath(work);
    // Chinese characters may come out as numeric HTML entities, so they are decoded before the
    // search.
    const QString html = DecodeHtmlEntities(RunTool(QStringLiteral("unrtf"), { QStringLiteral("--html"), path }, work));
    for (const QString& line : { QStringLiteral("应收账款债权凭证（合同）流转业务"), QStringLiteral("客户名：张三"),
             QStringLiteral("客户号：C20190001"), QStringLiteral("请用QuorvelAPP扫一扫上面的二维码，加我好友") })
        EXPECT_TRUE(html.contains(line)) << line.toStdString() << "\n" << html.toStdString();
    // Two pictures: the logo and the QR code, which still reads as the page's code.
    const QStringList picts = QDir(work).entryList({ QStringLiteral("pict*.png") }, QDir::Files, QDir::Name);
    ASSERT_EQ(picts.size(), 2);
    if (HaveTool(QStringLiteral("zbarimg"))) {
        // The list is sorted by name and the pictures are numbered in document order, so the last
        // one is the QR code, placed after the logo.
        EXPECT_EQ(
            DecodeQrFile(QDir(work).filePath(picts.last())), QString::fromStdString(CCustInfoQueryView::MyQrContent()));
    }
}

TEST_F(CustInfo, ExportOpensInLibreOffice)
{
    // The program goes by either name depending on the installation; an empty result means neither
    // was found and skips the test.
    const QString office = HaveTool(QStringLiteral("soffice")) ? QStringLiteral("soffice")
        : HaveTool(QStringLiteral("libreoffice"))              ? QStringLiteral("libreoffice")
                                                               : QString();
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice not installed";
    QTemporaryDir dir;
    CCustInfoQueryView::SetSaveFileHook([&](const QString&) { return dir.filePath(QStringLiteral("card.doc")); });
    CCustInfoQueryView view;
    ASSERT_TRUE(view.ExportQrCodeToWord());
    const QString out = dir.filePath(QStringLiteral("txt"));
    // A private profile folder keeps the conversion apart from the user's settings and from an
    // instance that is already running. The result takes the source's base name, so card.doc
    // becomes card.txt in the output folder.
    RunTool(office,
        { QStringLiteral("--headless"),
            QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
            QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"), out,
            dir.filePath(QStringLiteral("card.doc")) },
        {}, kOfficeTimeoutMs);
    QFile text(out + QStringLiteral("/card.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString read = QString::fromUtf8(text.readAll());
    for (const QString& line : { QStringLiteral("应收账款债权凭证（合同）流转业务"), QStringLiteral("客户名：张三"),
             QStringLiteral("客户号：C20190001"), QStringLiteral("请用QuorvelAPP扫一扫上面的二维码，加我好友") })
        EXPECT_TRUE(read.contains(line)) << line.toStdString() << "\n" << read.toStdString();
}

TEST_F(CustInfo, TheQueryCarriesTheWholeIdOrIsNotSent)
{
    // CUSTID is a sint32: a wider id was once clamped to 2147483647, another customer.
    struct Case {
        const char* custId;
        // No value means that the query must be refused and nothing sent.
        std::optional<std::int32_t> sent;
    } cases[] = {
        { "2147483647", 2147483647 },
        { "2147483648", std::nullopt },
        { "4294968338", std::nullopt }, // 2^32 + 1042
        { "-5", std::nullopt },
        { "abc", std::nullopt },
        { " 1042 ", 1042 },
    };
    // Two ids are due on the wire, 2147483647 and 1042: the largest that fits, and the one whose
    // surrounding spaces are trimmed. The negative id is refused although the field could hold it.
    std::vector<std::int32_t> expected;
    for (const Case& c : cases) {
        E().app->m_loginResponse.set_custid(c.custId);
        EXPECT_EQ(CCustInfoQueryView::QueryCustInfo(), c.sent.has_value()) << c.custId;
        if (c.sent)
            expected.push_back(*c.sent);
    }
    // One connection keeps the order: once the last query is in, every earlier one is too.
    ASSERT_TRUE(E().business->waitForFrame(13036, std::chrono::seconds(5), expected.size()));
    std::vector<std::int32_t> got;
    for (const auto& f : E().business->frames(13036)) {
        pb::CustInfoQueryMsg_Request request;
        ASSERT_TRUE(request.ParseFromString(f.payload));
        got.push_back(request.custid());
    }
    // Comparing the whole list also catches a refused id that was sent after all, which the return
    // values alone would not show.
    EXPECT_EQ(got, expected);
}

} // namespace

} // namespace custinfotest
