// The withholding page against the loopback peer (business and file connections): the
// list and its filter, the bind refusals, binding a card (photo, crop, password, upload,
// result), unbinding, the letter of authorisation and the photo re-upload. The modal
// windows are played through the banking modal hook.
#include "BankCardTestData.h"
#include "BankingTestSupport.h"

#include "app/CclaimdeskApp.h"
#include "app/ReplyWaiter.h"
#include "banking/cards/BankingUi.h"
#include "banking/cards/CBindWithholdAccDlg.h"
#include "banking/cards/CLookWithHoldAuthorDlg.h"
#include "banking/cards/CMyBankCardFormView.h"
#include "banking/cards/CSettlementAccDlg.h"
#include "banking/cards/CWithHoldingDlg.h"
#include "banking/cards/RegionCombos.h"
#include "banking/photo/BankingModal.h"
#include "banking/photo/CBankImgDlg.h"
#include "banking/photo/CSendCardImgTip.h"
#include "files/FileSaving.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "security/CTradePwdDlg.h"
#include "support/AccessibleNames.h"
#include "ui/CMyListCtrl.h"

#include "MyGoodFriend.pb.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace withholdingflowtest {

using namespace bankingtest;

namespace {

// The password window hands over a digest and not the typed password, so the scripted user
// supplies this one and the requests are checked for it.
constexpr const char* kAbcDigest = "900150983CD24FB0D6963F7D28E17F72"; // MD5 of "abc"

// An account list with the three counters that the page uses besides the rows: cards waiting for
// review, failed and bound. They are set independently of the rows, so a test can combine a list
// with counts that do not match it.
pb::CustBankCardAuthMsg_Response Cards(const std::vector<AccountRow>& rows, int wait, int fail, int succ)
{
    auto r = AccountList(rows);
    r.set_waitcheck(wait);
    r.set_bindfaild(fail);
    r.set_bindsucc(succ);
    return r;
}

// A PNG file of exactly `size` bytes (padding after the image end is ignored by readers).
QString WritePng(const QString& dir, const QString& name, int size)
{
    // The picture is small, so its PNG data fits in the sizes the tests ask for. Real image data
    // is needed because the crop window has to load it.
    QImage img(300, 180, QImage::Format_RGB32);
    img.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    // The size must not be below that of the encoded picture, or the padding length on the next
    // line would be negative.
    EXPECT_LE(bytes.size(), size);
    // The padding is 0xFF so that the last byte of the file is known: read as a signed value it is
    // -1, which the upload test looks for.
    bytes.append(QByteArray(size - bytes.size(), '\xff'));
    const QString path = dir + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Runs the withholding page as a window of its own and plays the user in its modal windows. A test
// sets photo, answerUpload or playBind first, then calls the page; Play reads them when a window
// opens and stores what it saw in the other members for the checks afterwards.
class Withholding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSession();
        // Set after the reset, which would otherwise put the test customer's own data back.
        // Uploads carry this organisation id.
        E().app->m_loginResponse.set_orgid("ORG9");
        for (TestPeer* p : { E().business, E().files }) {
            p->clearReplies();
            p->clearFrames();
        }
        boxes = std::make_unique<BoxRecorder>();
        view = BankCardView();
        ASSERT_TRUE(view);
        page = view->WithholdingPage();
        // The view shows a single tab, and it is not this page. Without a parent the page becomes
        // a top-level window, so its controls can be visible and be photographed.
        page->setParent(nullptr);
        page->resize(1000, 560);
        page->show();
        // From here on modal windows of this area are handed to Play instead of waiting for a
        // user. The hook refers to this fixture, so TearDown removes it.
        BankingModal::SetHook([this](QDialog& d) { return Play(d); });
    }
    void TearDown() override
    {
        // Removed first, because the hook calls into a fixture that is about to be destroyed.
        BankingModal::SetHook(nullptr);
        page->hide();
        // The page goes back to the view, which it was taken from, so that Qt's parent ownership
        // holds again.
        page->setParent(view);
        page->hide();
        for (TestPeer* p : { E().business, E().files })
            p->clearReplies();
        Pump(20);
        boxes.reset();
    }

    void Show(const pb::CustBankCardAuthMsg_Response& r) { Push(kCustBankCardAuth_13721, r); }

    // The list of every card with its one card, waiting for review, selected.
    void SelectTheCardWaitingForReview()
    {
        // The filter is set before the query, since its first entry is what makes the page ask for
        // waiting cards.
        page->FilterCombo()->setCurrentIndex(0);
        page->OnQuery();
        // The card's id "77" is what an upload must carry as its seqid, and its state 0 is shown
        // as waiting for review.
        Show(Cards({ { "77", "6222000011112222", "0", 0 } }, 1, 0, 0));
        page->List()->SelectRow(0);
    }

    // The user's part in each modal window.
    int Play(QDialog& d)
    {
        // Windows are told apart by their type. The title and the filters are kept even when the
        // choice is cancelled.
        if (auto* f = qobject_cast<QFileDialog*>(&d)) {
            fileDialogTitle = f->windowTitle();
            fileDialogFilters = f->nameFilters();
            // An empty photo plays a user who cancels the file choice.
            if (photo.isEmpty())
                return QDialog::Rejected;
            f->setDirectory(QFileInfo(photo).path());
            f->selectFile(QFileInfo(photo).fileName());
            return QDialog::Accepted;
        }
        if (auto* crop = qobject_cast<CBankImgDlg*>(&d)) {
            crop->show();
            crop->accept();
            // Kept so that the uploaded bytes can be compared with exactly what the crop window
            // produced.
            lastCrop = crop->CropJpeg();
            return QDialog::Accepted;
        }
        if (auto* pwd = qobject_cast<CTradePwdDlg*>(&d)) {
            // The layout number shows which action asked for the password: the tests expect 7 for
            // binding and 8 for unbinding.
            pwdLayout = pwd->m_nLayout;
            pwd->m_strPassword = QString::fromLatin1(kAbcDigest);
            pwd->m_bChecked = 1;
            return CTradePwdDlg::IDOK;
        }
        if (auto* tip = qobject_cast<CSendCardImgTip*>(&d)) {
            tip->show();
            tipParent = tip->parentWidget();
            // The server's part is played while the tip is open, because the tip closes as soon as
            // this function returns. Without an answer function the wait below can end only by the
            // tip's own change of phase or by running out of time.
            if (answerUpload)
                answerUpload();
            // The text is read only after the phase has left Uploading, so tipText holds the
            // result and not the progress text.
            PumpUntil([tip] { return tip->CurrentPhase() != CSendCardImgTip::Uploading; });
            tipText = tip->Text();
            return QDialog::Accepted;
        }
        if (auto* letter = qobject_cast<CLookWithHoldAuthorDlg*>(&d)) {
            letterHtml = letter->ShownHtml();
            return QDialog::Accepted;
        }
        // The test's script drives the window. The result is whatever the window has set for
        // itself, so a successful bind and a window left open are told apart by the page as with a
        // real user.
        if (auto* bind = qobject_cast<CBindWithholdAccDlg*>(&d)) {
            bind->show();
            if (playBind)
                playBind(*bind);
            return bind->result();
        }
        // A window of another type counts as cancelled, so a test cannot hang on it.
        return QDialog::Rejected;
    }

    // The upload's answer once its frame has come.
    void AnswerUploadWith(int status)
    {
        // The status is copied into the function, which runs later, when the upload tip opens.
        // Waiting for the frame first keeps the answer from overtaking the request.
        answerUpload = [status] {
            ASSERT_TRUE(E().files->waitForFrame(kCustLogo_13076));
            pb::CustLogoMsg_Response r;
            r.set_status(status);
            PushFile(kCustLogo_13076, r);
        };
    }

    CMyBankCardFormView* view = nullptr;
    CWithHoldingDlg* page = nullptr;
    std::unique_ptr<BoxRecorder> boxes;
    // Path of the file that the scripted user picks.
    QString photo;
    QByteArray lastCrop;
    // -1 means that no password window has been played.
    int pwdLayout = -1;
    QWidget* tipParent = nullptr;
    QString tipText;
    QString letterHtml;
    QString fileDialogTitle;
    QStringList fileDialogFilters;
    // Called while the upload tip is open; when empty, no answer is given.
    std::function<void()> answerUpload;
    // Called with the binding window on screen; when empty, the window is left as it is and
    // returns its current result.
    std::function<void(CBindWithholdAccDlg&)> playBind;
};

// The page chooses between two layouts. With no rows and all counters at 0 it shows the
// introduction with its bind button; with one bound card it shows the list.
TEST_F(Withholding, ThePageAsksForApprovedCardsAndShowsTheIntroductionUntilOneExists)
{
    view->OnViewQuery(2885);
    auto f = E().business->waitForFrame(kCustBankCardAuth_13721);
    ASSERT_TRUE(f);
    const auto req = RequestOf<pb::CustBankCardAuthMsg_Request>(*f);
    EXPECT_EQ(req.custid(), 1042u);
    EXPECT_EQ(req.accounttype(), "4");
    EXPECT_EQ(req.state(), "2");

    // The button is looked up by its object name, "1004", which is how these windows name their
    // controls.
    Show(Cards({}, 0, 0, 0));
    EXPECT_FALSE(page->ListLayout());
    EXPECT_TRUE(page->findChild<QPushButton*>("1004")->isVisible());
    EXPECT_FALSE(page->List()->isVisible());
    EXPECT_TRUE(qvtest::UnnamedControls(page).isEmpty()) << qvtest::UnnamedControls(page).join(",").toStdString();
    SaveShot(page, "bank_withholding_intro");

    Show(Cards({ { "5", "6222020200112233", "0" } }, 0, 0, 1));
    EXPECT_TRUE(page->ListLayout());
    EXPECT_TRUE(page->List()->isVisible());
    EXPECT_EQ(page->List()->GetItemText(0, 2), QStringLiteral("************2233"));
    // Eight columns belong to the approved list; the waiting filter extends them to ten.
    EXPECT_EQ(page->List()->GetColumnCount(), 8);
    SaveShot(page, "bank_withholding_list");
}

TEST_F(Withholding, TheWaitingFilterAddsTheReviewColumnsAndTheReupload)
{
    page->FilterCombo()->setCurrentIndex(0); // 待审核
    ASSERT_TRUE(page->OnQuery());
    // The filter's first entry must turn into state "1", while entering the page asks for state
    // "2".
    auto f = E().business->waitForFrame(kCustBankCardAuth_13721);
    ASSERT_TRUE(f);
    EXPECT_EQ(RequestOf<pb::CustBankCardAuthMsg_Request>(*f).state(), "1");
    // One card has state 0 and the other state 2, which must appear as waiting and as refused in
    // the first added column.
    Show(Cards({ { "8", "6222", "0", 0 }, { "9", "622200001111", "0", 2 } }, 1, 1, 0));
    ASSERT_EQ(page->List()->GetColumnCount(), 10);
    EXPECT_EQ(page->List()->GetItemText(0, 8), QStringLiteral("待审核"));
    EXPECT_EQ(page->List()->GetItemText(0, 2), QStringLiteral("6222")) << "short numbers whole";
    EXPECT_EQ(page->List()->GetItemText(1, 8), QStringLiteral("审核不通过"));
    EXPECT_TRUE(page->ReuploadButton()->isVisible());
    SaveShot(page, "bank_withholding_waiting");

    struct Case {
        int kept[3]; // WAITCHECK, BINDFAILD, BINDSUCC
        const char* box;
    } cases[] = {
        { { 1, 0, 0 }, "绑定的银行卡处于审核状态，不可以再绑定！" },
        { { 0, 0, 1 }, "代扣银行卡只能绑定一张，不可以再绑定！" },
        { { 1, 0, 1 }, "绑定的银行卡处于审核状态，不可以再绑定！" },
    };
    // The refusal depends on the counters and not on the rows, which stay the same throughout.
    // With 1, 0, 1 both reasons apply and the waiting one is shown, so it is checked first.
    for (const Case& c : cases) {
        Show(Cards({ { "8", "6222", "0", 0 } }, c.kept[0], c.kept[1], c.kept[2]));
        boxes->records();
        MessageBoxHook::Clear();
        bool opened = false;
        // The script only notes that it was reached; a refused bind must not open the window at
        // all.
        playBind = [&opened](CBindWithholdAccDlg&) { opened = true; };
        page->OnBind();
        EXPECT_EQ(boxes->lastText(), QString::fromUtf8(c.box));
        EXPECT_FALSE(opened);
    }
}

TEST_F(Withholding, UnbindTakesTheFirstCardAndTheLetterTheSelectedOne)
{
    Show(Cards({ { "5", "6222000011112222", "1" }, { "6", "6222000033334444", "0" } }, 0, 0, 1));
    // The second row is selected on purpose: unbinding must still send id "5" of the first row,
    // while the letter below is for the account of the second.
    page->List()->SelectRow(1);
    ASSERT_TRUE(page->OnUnbind());
    EXPECT_EQ(pwdLayout, 8);
    auto f = E().business->waitForFrame(kCustBankCardAuthDelete_13724);
    ASSERT_TRUE(f);
    const auto del = RequestOf<pb::CustBankCardAuthDeleteMsg_Request>(*f);
    EXPECT_EQ(del.id(), "5");
    EXPECT_EQ(del.accounttype(), "4");
    EXPECT_EQ(del.tradepwd(), kAbcDigest);
    EXPECT_EQ(del.custid(), 1042u);

    // Earlier list queries are removed, so the one found below was caused by the successful
    // unbinding.
    E().business->clearFrames();
    Push(kCustBankCardAuthDelete_13724, Result<pb::CustBankCardAuthDeleteMsg_Response>(0, "解除绑定成功"));
    EXPECT_TRUE(boxes->has(QStringLiteral("解除绑定成功")));
    EXPECT_TRUE(E().business->waitForFrame(kCustBankCardAuth_13721)) << "the list again";
    // The refusal comes after the success to show that each answer's own text is displayed,
    // whatever its code.
    Push(kCustBankCardAuthDelete_13724, Result<pb::CustBankCardAuthDeleteMsg_Response>(3, "密码错误"));
    EXPECT_TRUE(boxes->has(QStringLiteral("密码错误")));

    // The second row's letter: rows keep their place in the kept reply.
    ASSERT_TRUE(page->OnViewLetter());
    auto l = E().business->waitForFrame(kWithholdingProtocol_13730);
    ASSERT_TRUE(l);
    // Here the selected row counts: row 1 of the list is entry 1 of the kept reply, whose account
    // number ends in 4444.
    const auto letter = RequestOf<pb::WithholdingProtocolMsg_Request>(*l);
    EXPECT_EQ(letter.reqbean().bankaccountno(), "6222000033334444");
    EXPECT_EQ(FromGbk(letter.reqbean().bankaccountname()), QStringLiteral("张三"));
    EXPECT_EQ(letter.reqbean().custid(), 1042u);
    // The letter's text is posted to the view directly, as it would arrive once the reply has been
    // handled. Its two placeholders must be replaced before the letter is shown.
    PostAppMessage(
        view, WM_APP_REPLY_TEXT, 0, 0, nullptr, "<meta charset=\"UTF-8\"><p>${INCUSTNAME}授权书${INCREATETIME}</p>");
    // The posted message is delivered by the event loop, so the test pumps until Play has seen the
    // letter window.
    ASSERT_TRUE(PumpUntil([this] { return !letterHtml.isEmpty(); }));
    EXPECT_TRUE(letterHtml.contains("anis"));
    EXPECT_FALSE(letterHtml.contains("${"));

    // Nothing bound: no password asked.
    Show(Cards({}, 0, 0, 0));
    // Reset after the earlier unbinding, so that a value other than -1 could come only from a new
    // password window.
    pwdLayout = -1;
    EXPECT_FALSE(page->OnUnbind());
    EXPECT_EQ(boxes->lastText(), QStringLiteral("您尚未绑定代扣账户，不能进行解除绑定操作。"));
    EXPECT_EQ(pwdLayout, -1);
}

TEST_F(Withholding, AReuploadSendsTheChosenFileOnTheFileConnection)
{
    QTemporaryDir dir;
    // 2048 bytes lie within the accepted range, and the exact size lets the test check that the
    // file is sent unchanged.
    photo = WritePng(dir.path(), "card.png", 2048);
    SelectTheCardWaitingForReview();
    // Must be set before the call, because OnReuploadPhoto opens the tip, and the tip's play runs
    // this answer, before it returns.
    AnswerUploadWith(1);
    page->OnReuploadPhoto();
    // The answer function has already waited for this frame; recorded frames stay until they are
    // cleared, so it can be read again here. The count of 1 shows that nothing was sent twice.
    auto f = E().files->waitForFrame(kCustLogo_13076);
    ASSERT_TRUE(f);
    EXPECT_EQ(E().files->frameCount(kCustLogo_13076), 1u);
    EXPECT_EQ(E().business->frameCount(kCustLogo_13076), 0u);
    const auto req = RequestOf<pb::CustLogoMsg_Request>(*f);
    EXPECT_TRUE(QRegularExpression("^RecvBankCard_1042_\\d{14}\\.png$")
                    .match(QString::fromStdString(req.logoname()))
                    .hasMatch())
        << req.logoname();
    // The message holds one element for each byte, so the element count equals the file size.
    ASSERT_EQ(req.logodata_size(), 2048);
    // The last padding byte 0xFF arrives as the signed value -1, which shows that bytes above 127
    // survive.
    EXPECT_EQ(req.logodata(2047), -1);
    // The server learns which card the photo belongs to from the id of the selected row.
    EXPECT_EQ(req.seqid(), "77");
    EXPECT_EQ(req.custid(), 1042u);
    EXPECT_EQ(req.orgid(), "ORG9");
    EXPECT_EQ(req.logintoken(), E().app->GetLoginToken());
    EXPECT_EQ(tipText, QStringLiteral("银行卡照片上传成功，请耐心等待后台客服审核"));

    // A file outside 1 KiB..4 MiB is refused and nothing is sent.
    E().files->clearFrames();
    photo = WritePng(dir.path(), "small.png", 1000);
    page->OnReuploadPhoto();
    EXPECT_EQ(boxes->lastText(), QStringLiteral("图片大小应小于4M大于1K"));
    // The refusal is shown at once; the pause is for a frame that must not arrive.
    Pump(30);
    EXPECT_EQ(E().files->frameCount(kCustLogo_13076), 0u);
}

// The server names no upload in its answers: an answer that comes after its tip timed out
// and closed must not show in the next upload's tip.
TEST_F(Withholding, ALateUploadAnswerIsDroppedAndTheNextUploadShowsOnlyItsOwn)
{
    QTemporaryDir dir;
    photo = WritePng(dir.path(), "card.png", 2048);
    SelectTheCardWaitingForReview();
    // A clock in seconds that the test moves by hand, so the timeout is reached without waiting
    // for it.
    qint64 now = 1000;
    CSendCardImgTip::SetClock([&now] { return now; });

    // The first upload goes out and its tip times out with no answer; the user closes it.
    answerUpload = [&now] {
        ASSERT_TRUE(E().files->waitForFrame(kCustLogo_13076));
        // One tick with the clock moved by the full timeout is enough to end the upload as failed.
        now += CSendCardImgTip::kTimeoutSeconds;
        CSendCardImgTip::FirstRunning()->OnTick();
    };
    page->OnReuploadPhoto();
    EXPECT_EQ(tipText, QStringLiteral("文件上传失败"));

    // The second upload: the first one's answer (a success) arrives late, then its own (a
    // failure). Its tip shows only its own.
    E().files->clearFrames();
    // The late success would show the wrong result for the second upload. It is taken as the
    // outstanding answer of the first, so the tip must still be Uploading after it; the next
    // answer, a failure, is the tip's own.
    answerUpload = [] {
        ASSERT_TRUE(E().files->waitForFrame(kCustLogo_13076));
        pb::CustLogoMsg_Response late;
        late.set_status(1);
        PushFile(kCustLogo_13076, late);
        CSendCardImgTip* tip = CSendCardImgTip::FirstRunning();
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->CurrentPhase(), CSendCardImgTip::Uploading) << tip->Text().toStdString();
        pb::CustLogoMsg_Response own;
        // Status 0 is a failure and so differs from the late answer's 1, which makes it visible
        // whose answer ended up in the tip.
        own.set_status(0);
        PushFile(kCustLogo_13076, own);
    };
    page->OnReuploadPhoto();
    EXPECT_EQ(tipText, QStringLiteral("银行卡照片上传失败"));
    // The clock function refers to a local variable of this test, so it must not stay installed
    // after the test ends.
    CSendCardImgTip::SetClock(nullptr);
}

TEST_F(Withholding, ASettlementCardsPhotoTravelsTheSameWayAndAFailureIsShown)
{
    QTemporaryDir dir;
    // A name without a dot, still holding PNG data, to see how the uploaded name is formed when
    // there is no extension to take over.
    photo = WritePng(dir.path(), "front", 4096);
    // This list belongs to the settlement page, so it is pushed under 13722 and not through Show,
    // which fills the withholding page.
    Push(kCustBankCardAuth_13722, AccountList({ { "31", "6222000011112222", "1" } }));
    CSettlementAccDlg* settlement = view->SettlementPage();
    settlement->List()->SelectRow(0);
    AnswerUploadWith(0);
    settlement->OnReuploadPhoto();
    auto f = E().files->waitForFrame(kCustLogo_13076);
    // The photo takes the same file connection and message as on the withholding page; the seqid
    // is now the settlement card's id "31".
    ASSERT_TRUE(f);
    const auto req = RequestOf<pb::CustLogoMsg_Request>(*f);
    EXPECT_TRUE(QString::fromStdString(req.logoname()).endsWith("front")) << "no extension: the whole name";
    EXPECT_EQ(req.seqid(), "31");
    EXPECT_EQ(tipText, QStringLiteral("银行卡照片上传失败"));
}

// The whole path of a binding: refusals for missing entries, a refusal by the server, a success,
// and then the photo upload. Most checks sit in playBind, which runs inside page->OnBind while the
// binding window is on screen.
TEST_F(Withholding, BindingACardSendsItThenUploadsTheCrop)
{
    QTemporaryDir dir;
    photo = WritePng(dir.path(), "mycard.png", 3000);
    // The file lists are taken beforehand so that the end of the test can show that the crop left
    // no file behind in either directory.
    const QStringList cwdBefore = QDir::current().entryList(QDir::Files);
    const QStringList tmpBefore = QDir::temp().entryList(QDir::Files);

    pb::ChinaUnionPaySupportBankMsg_Response banks;
    for (auto [id, name] : { std::pair { "3", "工商银行" }, std::pair { "7", "招商银行" } }) {
        auto* b = banks.add_rsplist();
        b->set_bankid(id);
        b->set_bankname(Utf8ToGbk(name));
    }
    // These are standing replies, because the binding window sends its queries while it opens,
    // when the test has no chance to push an answer by hand.
    E().business->setReply(kChinaUnionPaySupportBank_13727, banks.SerializeAsString());
    pb::ProvinceListMsg_Response provinces;
    auto* prov = provinces.add_rsplist();
    prov->set_provid("11");
    prov->set_provname(Utf8ToGbk("北京"));
    E().business->setReply(kProvinceList_13728, provinces.SerializeAsString());
    pb::CityListMsg_Response cities;
    auto* city = cities.add_rsplist();
    city->set_cityid("1101");
    city->set_cityname(Utf8ToGbk("北京市"));
    E().business->setReply(kCityList_13729, cities.SerializeAsString());

    Show(Cards({}, 0, 0, 0));
    AnswerUploadWith(1);
    bool refusedFirst = false;
    playBind = [&](CBindWithholdAccDlg& d) {
        // The expected counts include one entry besides the server's: two banks give 3 and one
        // province gives 2. Index 0 therefore stands for no choice, and index 2 below is the
        // second bank.
        ASSERT_TRUE(PumpUntil([&] { return d.BankCombo()->count() == 3 && d.Regions()->Province()->count() == 2; }));
        auto f = E().business->waitForFrame(kChinaUnionPaySupportBank_13727);
        ASSERT_TRUE(f);
        const auto bankReq = RequestOf<pb::ChinaUnionPaySupportBankMsg_Request>(*f);
        // The combo has no paging, so all banks are asked for in a single page of 10000.
        EXPECT_EQ(bankReq.showcount(), 10000);
        EXPECT_EQ(bankReq.currentpage(), 1);
        EXPECT_EQ(d.HolderEdit()->text(), QStringLiteral("张三"));
        EXPECT_TRUE(qvtest::UnnamedControls(&d).isEmpty()) << qvtest::UnnamedControls(&d).join(",").toStdString();

        // The checks in order, each stopping the binding.
        d.NumberEdit()->clear();
        // The photo is the first thing checked: the number is empty as well, yet the box speaks of
        // the photo.
        EXPECT_FALSE(d.OnBind());
        EXPECT_EQ(boxes->lastText(), QStringLiteral("请截取要上传的的银行卡图片，图片大小在1k到4M之间。"));
        // The click runs the file choice and the crop window one after the other, both played by
        // the hook, before it returns.
        d.findChild<QPushButton*>("1004")->click();
        EXPECT_EQ(d.PhotoEdit()->text(), QStringLiteral("mycard.png"));
        EXPECT_GT(d.Crop().size(), 512);
        // Each step fills in one more thing and names the complaint that must come next. The first
        // fills nothing, since the photo just chosen has already moved the check on to the account
        // number.
        struct Step {
            std::function<void()> fill;
            const char* box;
        } steps[] = {
            { [] {}, "请输入银行账号" },
            { [&] { d.NumberEdit()->setText("6222020200112233"); }, "请再次输入银行账号" },
            { [&] { d.ConfirmEdit()->setText("6222020200112234"); }, "两次输入的银行账号不一致，请重新输入" },
            { [&] { d.ConfirmEdit()->setText("6222020200112233"); }, "请选择开户行" },
            { [&] { d.BankCombo()->setCurrentIndex(2); }, "请选择开户省份" },
            { [&] {
                 // Choosing a province makes the window ask for its cities. The test waits for the
                 // one city and the extra first entry, or the next step would have no index 1 to
                 // choose.
                 d.Regions()->Province()->setCurrentIndex(1);
                 ASSERT_TRUE(PumpUntil([&] { return d.Regions()->City()->count() == 2; }));
             },
                "请选择开户城市" },
            { [&] { d.Regions()->City()->setCurrentIndex(1); }, "请输入支行名称" },
            { [&] { d.BranchEdit()->setText(QStringLiteral("中关村支行")); }, "请先阅读并同意委托扣款授权书" },
        };
        for (const Step& s : steps) {
            s.fill();
            EXPECT_FALSE(d.OnBind());
            EXPECT_EQ(boxes->lastText(), QString::fromUtf8(s.box));
        }
        // Eight refused attempts have been made by now, and not one may have reached the server.
        EXPECT_EQ(E().business->frameCount(kCustBankCardAuthAdd_13723), 0u);
        d.ConsentBox()->setChecked(true);
        SaveShot(&d, "bank_bind_withholding");

        // Refused first: the window stays with everything in it.
        E().business->addReplyOnce(kCustBankCardAuthAdd_13723,
            { { kCustBankCardAuthAdd_13723,
                Result<pb::CustBankCardAuthAddMsg_Response>(9, "该卡不支持").SerializeAsString() } });
        // True means that the request was sent; the server's refusal comes later as a reply, hence
        // the wait for its text.
        ASSERT_TRUE(d.OnBind());
        ASSERT_TRUE(PumpUntil([&] { return boxes->has(QStringLiteral("该卡不支持")); }));
        EXPECT_TRUE(d.isVisible());
        // The crop has to survive the refusal, or the user would need to choose the photo again
        // before the second try.
        EXPECT_GT(d.Crop().size(), 512);
        refusedFirst = true;

        auto ok = Result<pb::CustBankCardAuthAddMsg_Response>(0, "绑定成功");
        // The new card's id exists only in this answer. The photo is uploaded after it and must
        // carry the id as seqid "42".
        ok.set_id(42);
        E().business->addReplyOnce(
            kCustBankCardAuthAdd_13723, { { kCustBankCardAuthAdd_13723, ok.SerializeAsString() } });
        // The refused request is removed, so the frame read below belongs to the second attempt.
        E().business->clearFrames();
        ASSERT_TRUE(d.OnBind());
        EXPECT_EQ(pwdLayout, 7);
        auto add = E().business->waitForFrame(kCustBankCardAuthAdd_13723);
        ASSERT_TRUE(add);
        const auto bean = RequestOf<pb::CustBankCardAuthAddMsg_Request>(*add).reqbean();
        EXPECT_EQ(bean.accounttype(), "4");
        EXPECT_EQ(bean.tradepwd(), kAbcDigest);
        // Index 2 of the combo must become the server's id "7" and not a position in the list.
        EXPECT_EQ(bean.bankid(), "7");
        EXPECT_EQ(FromGbk(bean.bankname()), QStringLiteral("招商银行"));
        EXPECT_EQ(bean.bankaccountno(), "6222020200112233");
        // Province and city travel as ids, and the city's name goes in a field of its own.
        EXPECT_EQ(bean.bankprovince(), "11");
        EXPECT_EQ(bean.bankcity(), "1101");
        EXPECT_EQ(FromGbk(bean.cityname()), QStringLiteral("北京市"));
        EXPECT_EQ(bean.custid(), 1042u);
        // The two fields must be absent, which is different from being sent empty.
        EXPECT_FALSE(bean.has_custno());
        EXPECT_FALSE(bean.has_ismaster());
        ASSERT_TRUE(PumpUntil([&] { return !d.isVisible(); }));
    };
    page->OnBind();
    // Shows that the script got past the refusal. If the window had never opened, none of the
    // checks in playBind would have run and nothing else here would say so.
    EXPECT_TRUE(refusedFirst);
    ASSERT_TRUE(PumpUntil([this] { return !tipText.isEmpty(); }));
    auto f = E().files->waitForFrame(kCustLogo_13076);
    ASSERT_TRUE(f);
    const auto req = RequestOf<pb::CustLogoMsg_Request>(*f);
    // The name starts with PayBankCard where a re-upload has RecvBankCard, and ends in .jpg
    // although the chosen file was a PNG, because the crop is sent as JPEG.
    EXPECT_TRUE(
        QRegularExpression("^PayBankCard_1042_\\d{14}\\.jpg$").match(QString::fromStdString(req.logoname())).hasMatch())
        << req.logoname();
    EXPECT_EQ(req.seqid(), "42");
    ASSERT_EQ(req.logodata_size(), lastCrop.size());
    // The message holds signed values, so each byte of the crop is converted to a signed one
    // before comparing.
    for (int i = 0; i < lastCrop.size(); ++i)
        ASSERT_EQ(req.logodata(i), static_cast<std::int8_t>(lastCrop[i])) << i;
    // After a binding the tip ends with the message of the binding and not with the text used for
    // a re-upload.
    EXPECT_EQ(tipText, QStringLiteral("绑定成功"));
    EXPECT_EQ(tipParent, page) << "the tip runs over the page";
    EXPECT_TRUE(E().business->waitForFrame(kCustBankCardAuth_13721)) << "the list again";
    EXPECT_EQ(QDir::current().entryList(QDir::Files), cwdBefore);
    EXPECT_EQ(QDir::temp().entryList(QDir::Files), tmpBefore);
}

} // namespace

TEST_F(Withholding, ThePageAndTheBindingWindowCarryTheirTextsAsTheyStand)
{
    struct Case {
        const char* id;
        const char* text;
    };
    // Controls are found by object name within the given window, because the same number can occur
    // in both: "1008" is a button in each. The generic text property serves labels, buttons and
    // edits alike.
    const auto expectTexts = [](const QWidget* window, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            const QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(c.id));
            ASSERT_TRUE(w) << c.id;
            EXPECT_EQ(w->property("text").toString(), QString::fromUtf8(c.text)) << c.id;
        }
    };
    expectTexts(page,
        {
            { "1113", "审核状态" },
            { "1019", "查询" },
            { "1008", "解除绑定" },
            { "1150", "查看授权书" },
            { "1151", "重传银行卡照片" },
            { "1004", "立即绑定" },
            { "1103", "您尚未开通银联电子快捷支付服务（绑定银行卡作为代扣账户），如需开通，请点击立即绑定按钮。\t" },
            { "1134",
                "1.快捷支付是由中国银联旗下的银联电子（第三方支付机构）联合各大银行提供的一种安全、便捷的付款方式。" },
            { "1135",
                "2.本系统已接入银联电子的快捷支付（委托代扣）通道，"
                "客户通过绑定银行卡账户即可开通快捷支付服务，每次通过本系统投资债权" },
            { "1156", "付款时无需登录网上银行，只需输入客户在本系统的转让密码即可完成付款。" },
            { "1136", "3.关于银联电子快捷支付服务所支持的银行及手续费请见" },
            { "1140", "业务说明。" },
            { "1086", "测试界面切换" },
        });
    // A group box has a title and no text property, so it is checked apart from the others.
    auto* group = page->findChild<QGroupBox*>(QStringLiteral("1133"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->title(), QStringLiteral("说明"));
    expectTexts(page->BindDlg(),
        {
            { "1137", "（注：图片大小应小于4M大于1K，支持jpg、jpeg、bmp、png文件格式）" },
            { "1023", "我已阅读并同意" },
            { "1107", "《委托扣款授权书》" },
            { "1149", "业务说明" },
            { "1116", "下载委托扣款授权书" },
            { "1", "绑定" },
            { "2", "取消" },
        });
}

TEST_F(Withholding, TheHiddenLetterRowPicksAFileAndDownloadsTheLetter)
{
    CBindWithholdAccDlg* d = page->BindDlg();
    // The casts give the three different control classes one common type, which the loop's list
    // needs.
    for (QWidget* w : { static_cast<QWidget*>(d->LetterFileEdit()), static_cast<QWidget*>(d->LetterFileButton()),
             static_cast<QWidget*>(d->LetterDownloadLink()) }) {
        // isHidden tells that the control itself was hidden; isVisible would also be false merely
        // because the window is not open.
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_EQ(d->LetterFileEdit()->objectName(), QStringLiteral("1011"));
    EXPECT_EQ(d->LetterFileButton()->objectName(), QStringLiteral("1008"));

    // The picker: a picture whose name is shown; cancelling keeps the last one.
    QTemporaryDir dir;
    photo = WritePng(dir.path(), "letter.png", 2048);
    d->LetterFileButton()->click();
    EXPECT_EQ(d->LetterFileEdit()->text(), QStringLiteral("letter.png"));
    // The edit shows the bare file name, while the full path is kept separately.
    EXPECT_EQ(d->LetterFilePath(), photo);
    EXPECT_EQ(fileDialogFilters, QStringList { QStringLiteral("图像文件 (*.bmp *.jpg *.jpeg *.gif *.png)") });
    // An empty photo makes the hook cancel the next file choice.
    photo.clear();
    d->LetterFileButton()->click();
    EXPECT_EQ(d->LetterFileEdit()->text(), QStringLiteral("letter.png"));
    Pump(20);
    // Both connections are counted, so the file cannot have left by the other one unnoticed.
    EXPECT_EQ(E().files->frameCount(kCustLogo_13076) + E().business->frameCount(kCustLogo_13076), 0u)
        << "nothing sends the letter file";

    // The download link: 13080 with the customer on the file connection; the answer's
    // document is offered under its own name.
    const QString target = dir.filePath(QStringLiteral("saved.doc"));
    QString proposed;
    // Stands in for the save dialog: it notes the proposed name and answers with a path in the
    // temporary directory.
    SetSaveFileNameHook([&](const QString& name) {
        proposed = name;
        return target;
    });
    pb::CustLogoMsg_Response letter;
    auto* entry = letter.add_logo();
    entry->set_logoname("/srv/letters/1042.doc");
    entry->set_logodata("LETTER");
    E().files->setReply(kCustLogo_13080, letter.SerializeAsString());
    d->LetterDownloadLink()->click();
    auto f = E().files->waitForFrame(kCustLogo_13080);
    ASSERT_TRUE(f);
    EXPECT_EQ(RequestOf<pb::CustLogoMsg_Request>(*f).custid(), 1042u);
    EXPECT_EQ(E().business->frameCount(kCustLogo_13080), 0u);
    // The download finishes through the event loop, so the test pumps until the file is there.
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(target); }));
    // The user is offered the letter's title; the path that the server put in its answer is not
    // passed on.
    EXPECT_EQ(proposed, QStringLiteral("委托扣款协议.doc"));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("LETTER"));

    // No document in the answer: the failure is shown, nothing is offered.
    proposed.clear();
    pb::CustLogoMsg_Response none;
    none.set_status(0);
    // The answer has a status and no logo entry, so there is nothing to save and the save hook
    // must not be called; proposed stays empty.
    E().files->setReply(kCustLogo_13080, none.SerializeAsString());
    d->LetterDownloadLink()->click();
    ASSERT_TRUE(PumpUntil([this] { return boxes->has(QStringLiteral("下载《委托扣款协议》失败。")); }));
    EXPECT_TRUE(proposed.isEmpty());
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    SetSaveFileNameHook(nullptr);

    // A customer id wider than the message's 32 bits would ask for another customer's letter.
    E().app->m_loginResponse.set_custid("4294968338"); // 2^32 + 1042
    // Cut to 32 bits the id would read 1042, a valid customer, so the request must not go out at
    // all. Clearing removes the two earlier downloads from the count.
    E().files->clearFrames();
    d->LetterDownloadLink()->click();
    Pump(30);
    EXPECT_EQ(E().files->frameCount(kCustLogo_13080), 0u);
}

// Two separate matters: who receives the letter, and what the fee links pass on. The letter is not
// answered here; the test looks at the registered waiter instead.
TEST_F(Withholding, TheLetterIsAwaitedByTheBankCardViewAndTheFeeLinksOpenThePage)
{
    Show(Cards({ { "5", "6222000011112222", "1" } }, 0, 0, 1));
    page->List()->SelectRow(0);
    ASSERT_TRUE(page->OnViewLetter());
    ASSERT_TRUE(E().business->waitForFrame(kWithholdingProtocol_13730));
    // Whichever view is active when the letter comes, it goes to the bank-card view.
    EXPECT_EQ(ReplyWaiter::Take(kWithholdingProtocol_13730), view);
    // Take removes the entry it returns, so the second call finds none. This also shows that the
    // request registered a single waiter.
    EXPECT_EQ(ReplyWaiter::Take(kWithholdingProtocol_13730), nullptr);

    std::vector<QWidget*> owners;
    // The opener is replaced by one that records the window each link names as owner, so no page
    // is opened.
    BankingUi::SetFeeDescriptionOpener([&owners](QWidget* owner) { owners.push_back(owner); });
    auto* pageLink = page->findChild<QPushButton*>(QStringLiteral("1140"));
    ASSERT_TRUE(pageLink);
    pageLink->click();
    // A window of its own, with the page as parent. It is a local object, so it is destroyed at
    // the end of the test, before the page.
    CBindWithholdAccDlg bind(page);
    auto* bindLink = bind.findChild<QPushButton*>(QStringLiteral("1149"));
    ASSERT_TRUE(bindLink);
    bindLink->click();
    // Each link passes the window it sits in, in click order: first the page, then the binding
    // window.
    EXPECT_EQ(owners, (std::vector<QWidget*> { page, &bind }));
    // Without an opener the links do nothing.
    BankingUi::SetFeeDescriptionOpener(nullptr);
    pageLink->click();
    // The count is still 2, so the click after the opener was removed had no effect.
    EXPECT_EQ(owners.size(), 2u);
}

} // namespace withholdingflowtest
