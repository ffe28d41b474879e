// Adding a receiving card against the loopback peer: the province and city lists, the
// bank recognised from each change of the number, the save checks, the confirmation step
// and the add request with the server's answers; the bank picker's pages, jumps and pick;
// the paste guard; replies for a dialog that has closed.
#include "BankCardTestData.h"
#include "BankingTestSupport.h"

#include "app/CclaimdeskApp.h"
#include "banking/cards/CAddBankCardConfirmDlg.h"
#include "banking/cards/CAddBankCardDlg.h"
#include "banking/cards/CMyBankCardFormView.h"
#include "banking/cards/CSelectBankDlg.h"
#include "banking/cards/CSettlementAccDlg.h"
#include "net/MsgTypes.h"
#include "ui/CMyListCtrl.h"
#include "ui/TextLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace addcardflowtest {

using namespace bankingtest;

namespace {

// Starts each test with the add dialog open and its province request already received. The
// provinces themselves are not pushed yet; a test does that when it needs them.
class AddCard : public SettlementPageTest {
protected:
    void SetUp() override
    {
        SettlementPageTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the lines below would go on to use a page that may not exist.
        if (HasFatalFailure())
            return;
        page->OnAddCard();
        dlg = page->OpenAddCardDlg();
        ASSERT_TRUE(dlg);
        ASSERT_TRUE(E().business->waitForFrame(kProvinceList_13728));
    }
    void TearDown() override
    {
        // The dialog is looked up through the page rather than through dlg, which may point to one
        // already closed. The page may be null when SetUp failed early.
        if (CAddBankCardDlg* open = page ? page->OpenAddCardDlg() : nullptr)
            open->reject();
        SettlementPageTest::TearDown();
    }
    // The server recognises every number as the given bank.
    static void RecogniseAs(unsigned rescode, const char* name, const char* id)
    {
        // The lambda copies name and id as pointers, so callers must pass strings that outlive the
        // reply, such as literals.
        E().business->setReply(kBankCardCheck_13737, [=](const TestPeer::Frame&) {
            return TestPeer::Replies { { kBankCardCheck_13737, BankCheck(rescode, name, id).SerializeAsString() } };
        });
    }
    // Everything a save needs, the number excepted.
    void FillAllButTheNumber()
    {
        // The order matters: a province can be chosen only once the list has filled the combo, the
        // choice triggers the city request, and a city can be chosen only after that reply. Index
        // 1 is the first real entry, since index 0 is blank.
        RecogniseAs(0, "工商银行", "102");
        Push(kProvinceList_13728, Provinces());
        dlg->ProvinceCombo()->setCurrentIndex(1);
        ASSERT_TRUE(E().business->waitForFrame(kCityList_13729));
        Push(kCityList_13729, Cities());
        dlg->CityCombo()->setCurrentIndex(1);
        dlg->BranchEdit()->setText(QStringLiteral("中关村支行"));
    }
    // Call RecogniseAs first with a non-zero bank id; otherwise the wait for BankId below runs
    // out.
    void TypeNumber(const QString& digits)
    {
        // Clearing a field that holds text is itself a change and sends one more check. Typing 11
        // digits therefore brings 11 requests from an empty field and 12 from a filled one. This
        // has to be read before the clear.
        const std::size_t cleared = dlg->NumberEdit()->text().isEmpty() ? 0 : 1;
        const std::size_t before = E().business->frameCount(kBankCardCheck_13737);
        dlg->NumberEdit()->clear();
        QTest::keyClicks(dlg->NumberEdit(), digits);
        ASSERT_TRUE(E().business->waitForFrame(
            kBankCardCheck_13737, std::chrono::seconds(5), before + cleared + std::size_t(digits.size())));
        // An early answer already sets the id, so the short pump gives the later ones time to come
        // in.
        ASSERT_TRUE(PumpUntil([this] { return dlg->BankId() != 0; }));
        Pump(20);
    }

    CAddBankCardDlg* dlg = nullptr;
};

TEST_F(AddCard, OpeningAsksForProvincesAndAChoiceAsksForItsCities)
{
    const auto req = RequestOf<pb::ProvinceListMsg_Request>(E().business->frames(kProvinceList_13728).back());
    EXPECT_EQ(req.custid(), 1042u);
    EXPECT_EQ(dlg->HolderEdit()->text(), QStringLiteral("张三"));
    EXPECT_TRUE(dlg->HolderEdit()->isReadOnly());
    EXPECT_TRUE(dlg->YesRadio()->isChecked());
    EXPECT_TRUE(dlg->HintLabel()->font().bold());
    EXPECT_EQ(TextByteLimit(dlg->BranchEdit()), CAddBankCardDlg::kBranchLimit);

    Push(kProvinceList_13728, Provinces());
    QComboBox* province = dlg->ProvinceCombo();
    // Three provinces from the reply plus the blank entry at the top.
    ASSERT_EQ(province->count(), 4);
    EXPECT_EQ(province->currentIndex(), 0);
    EXPECT_EQ(province->itemText(0), QString());
    EXPECT_EQ(province->itemData(1).toLongLong(), 11);
    // This id does not fit in 32 bits, so the combo data and its reader must both be 64-bit.
    EXPECT_EQ(province->itemData(2).toLongLong(), 440000123456);
    EXPECT_EQ(province->itemData(3).toLongLong(), 0); // "x9" is not a number
    EXPECT_EQ(dlg->CityCombo()->count(), 0);
    EXPECT_EQ(E().business->frameCount(kCityList_13729), 0u); // the fill asks nothing

    // A province's id travels whole; a province without a usable id asks nothing.
    province->setCurrentIndex(2);
    auto f = E().business->waitForFrame(kCityList_13729);
    ASSERT_TRUE(f);
    EXPECT_EQ(RequestOf<pb::CityListMsg_Request>(*f).provid(), "440000123456");
    // Entry 3 carries id 0, so the count stays at the one request made for entry 2.
    province->setCurrentIndex(3);
    Pump(50);
    EXPECT_EQ(E().business->frameCount(kCityList_13729), 1u);
    Push(kCityList_13729, Cities());
    ASSERT_EQ(dlg->CityCombo()->count(), 2);
    EXPECT_EQ(dlg->CityCombo()->itemData(1).toLongLong(), 1101);
}

TEST_F(AddCard, EveryChangeOfTheNumberAsksForItsBank)
{
    RecogniseAs(0, "工商银行", "102");
    QTest::keyClicks(dlg->NumberEdit(), QStringLiteral("622202"));
    ASSERT_TRUE(E().business->waitForFrame(kBankCardCheck_13737, std::chrono::seconds(5), 6));
    const auto frames = E().business->frames(kBankCardCheck_13737);
    ASSERT_EQ(frames.size(), 6u);
    // Request i carries the first i + 1 digits: "6", then "62", up to "622202". The two-argument
    // string constructor takes just that many characters.
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(RequestOf<pb::BankCardCheckMsg_Request>(frames[i]).bankaccountno(), std::string("622202", i + 1));
    ASSERT_TRUE(PumpUntil([this] { return dlg->BankId() == 102; }));
    EXPECT_EQ(dlg->BankEdit()->text(), QStringLiteral("工商银行"));

    // Letters never reach the number; a refused check keeps the bank.
    QTest::keyClicks(dlg->NumberEdit(), QStringLiteral("ab"));
    EXPECT_EQ(dlg->NumberEdit()->text(), QStringLiteral("622202"));
    // From here the peer refuses with code 1 and sends an empty name and id, which would wipe the
    // bank if the dialog took them over.
    RecogniseAs(1, "", "");
    QTest::keyClicks(dlg->NumberEdit(), QStringLiteral("9"));
    // Seven requests are six for the first digits and one for the 9.
    ASSERT_TRUE(E().business->waitForFrame(kBankCardCheck_13737, std::chrono::seconds(5), 7));
    Pump(50);
    EXPECT_EQ(dlg->BankEdit()->text(), QStringLiteral("工商银行"));
    EXPECT_EQ(dlg->BankId(), 102);
}

TEST_F(AddCard, AShortNumberStopsTheSaveBeforeAnythingIsAsked)
{
    FillAllButTheNumber();
    // Eleven digits are one short of the minimum. Everything else is filled in and the bank is
    // recognised, so the length is the only thing that can stop the save.
    TypeNumber(QStringLiteral("62220202001"));
    EXPECT_FALSE(dlg->OnSave());
    EXPECT_EQ(boxes->lastText(), QStringLiteral("您输入的银行账号有误，请检查!"));
    EXPECT_EQ(boxes->records().back().icon, QMessageBox::Warning);
    EXPECT_FALSE(dlg->OpenConfirmation());
    // Gives a wrongly sent request time to reach the peer before the count is checked.
    Pump(30);
    EXPECT_EQ(E().business->frameCount(kCustBankCardAuthAdd_13725), 0u);
}

TEST_F(AddCard, TheConfirmationShowsTheCardAndOnlyASubmitSendsIt)
{
    FillAllButTheNumber();
    TypeNumber(QStringLiteral("6222020200112233445"));
    // The first save is made with "no" and the second with "yes", so the ismaster value checked
    // later must come from the form as it stood at the second save.
    dlg->NoRadio()->setChecked(true);
    ASSERT_TRUE(dlg->OnSave());
    CAddBankCardConfirmDlg* confirm = dlg->OpenConfirmation();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->HolderEdit()->text(), QStringLiteral("张三"));
    EXPECT_EQ(confirm->NumberEdit()->text(), QStringLiteral("6222020200112233445"));
    EXPECT_EQ(confirm->BankEdit()->text(), QStringLiteral("工商银行"));
    EXPECT_EQ(confirm->BranchEdit()->text(), QStringLiteral("中关村支行"));

    // "重新输入": back to the form with everything kept, nothing sent.
    confirm->RetypeButton()->click();
    Pump(50);
    EXPECT_FALSE(dlg->OpenConfirmation());
    EXPECT_EQ(E().business->frameCount(kCustBankCardAuthAdd_13725), 0u);
    EXPECT_EQ(page->OpenAddCardDlg(), dlg);
    EXPECT_EQ(dlg->NumberEdit()->text(), QStringLiteral("6222020200112233445"));
    EXPECT_EQ(dlg->BranchEdit()->text(), QStringLiteral("中关村支行"));

    dlg->YesRadio()->setChecked(true);
    ASSERT_TRUE(dlg->OnSave());
    ASSERT_TRUE(dlg->OpenConfirmation());
    // The confirmation is fetched again, because the earlier pointer belongs to the one closed by
    // the retype button.
    dlg->OpenConfirmation()->SubmitButton()->click();
    auto f = E().business->waitForFrame(kCustBankCardAuthAdd_13725);
    ASSERT_TRUE(f);
    // Names travel as GBK bytes, while ids and the account number go as plain decimal text. City
    // and province are each sent twice, as name and as id.
    const auto bean = RequestOf<pb::CustBankCardAuthAddMsg_Request>(*f).reqbean();
    EXPECT_EQ(bean.custid(), 1042u);
    EXPECT_EQ(bean.custno(), "C20190001");
    EXPECT_EQ(bean.accounttype(), "2");
    EXPECT_EQ(bean.bankid(), "102");
    EXPECT_EQ(bean.bankname(), Utf8ToGbk("工商银行"));
    EXPECT_EQ(bean.bankaccountno(), "6222020200112233445");
    EXPECT_EQ(bean.bankaccountname(), Utf8ToGbk("张三"));
    EXPECT_EQ(bean.bankbranchname(), Utf8ToGbk("中关村支行"));
    EXPECT_EQ(bean.provname(), Utf8ToGbk("北京"));
    EXPECT_EQ(bean.bankprovince(), "11");
    EXPECT_EQ(bean.cityname(), Utf8ToGbk("北京市"));
    EXPECT_EQ(bean.bankcity(), "1101");
    EXPECT_EQ(bean.ismaster(), "1");
    // The dialog keeps the exact bytes it sent, so they can be compared with what arrived.
    EXPECT_EQ(dlg->LastRequest(), f->payload);

    // A refusal is shown and keeps the dialog; an acceptance asks for the list and closes it.
    Push(kCustBankCardAuthAdd_13725, Result<pb::CustBankCardAuthAddMsg_Response>(3, "该银行卡已存在"));
    EXPECT_EQ(boxes->lastText(), QStringLiteral("该银行卡已存在"));
    EXPECT_EQ(boxes->records().back().icon, QMessageBox::Warning);
    EXPECT_EQ(page->OpenAddCardDlg(), dlg);
    // A refusal must not trigger a reload, so at this point no list request may have been seen;
    // the one awaited next then belongs to the acceptance.
    EXPECT_EQ(E().business->frameCount(kCustBankCardAuth_13722), 0u);
    Push(kCustBankCardAuthAdd_13725, Result<pb::CustBankCardAuthAddMsg_Response>(0));
    EXPECT_TRUE(E().business->waitForFrame(kCustBankCardAuth_13722));
    // Closing takes effect through the event loop, hence the pumped wait instead of a direct
    // check.
    EXPECT_TRUE(PumpUntil([this] { return page->OpenAddCardDlg() == nullptr; }));
}

TEST_F(AddCard, ThePickerPagesJumpsAndPicksByBankId)
{
    dlg->PickButton()->click();
    CSelectBankDlg* picker = dlg->OpenPicker();
    ASSERT_TRUE(picker);
    auto f = E().business->waitForFrame(kChinaUnionPaySupportBank_13732);
    ASSERT_TRUE(f);
    auto req = RequestOf<pb::ChinaUnionPaySupportBankMsg_Request>(*f);
    EXPECT_EQ(req.showcount(), 10);
    EXPECT_EQ(req.currentpage(), 1);
    EXPECT_EQ(req.selecttype(), "1");
    // Without a filter the name field is left out of the request altogether, not sent empty.
    EXPECT_FALSE(req.has_bankname());

    // Ten banks with ids from 100 out of 25 in all. At ten a page that makes three pages, and the
    // last row shows sequence number 10 and bank 109.
    Push(kChinaUnionPaySupportBank_13732, Banks(100, 10, 25));
    ASSERT_EQ(picker->List()->GetItemCount(), 10);
    EXPECT_EQ(picker->List()->GetItemText(9, 1), QStringLiteral("10"));
    EXPECT_EQ(picker->List()->GetItemText(9, 2), QStringLiteral("银行109"));
    EXPECT_EQ(picker->PageText()->text(), QStringLiteral("第 1 页   总页数:3    总条数:25 "));

    // Jumps: blank, out of range, then a good one.
    const struct {
        const char* text;
        const char* message;
        QMessageBox::Icon icon;
        const char* title;
    } jumps[] = { { "", "请输入页数", QMessageBox::NoIcon, "" },
        { "0", "输入的页码有误，请检查。", QMessageBox::Warning, "提示" },
        { "4", "输入的页码有误，请检查。", QMessageBox::Warning, "提示" } };
    // With three pages, 0 and 4 are the nearest values outside the valid range. A blank is treated
    // apart from them: another text, no icon and no title.
    for (const auto& j : jumps) {
        // Clearing first lets the size check prove that each jump raises exactly one box.
        MessageBoxHook::Clear();
        picker->PageEdit()->setText(QString::fromUtf8(j.text));
        picker->OnJumpPage();
        ASSERT_EQ(boxes->records().size(), 1u) << j.text;
        EXPECT_EQ(boxes->records()[0].text, QString::fromUtf8(j.message));
        EXPECT_EQ(boxes->records()[0].icon, j.icon);
        EXPECT_EQ(boxes->records()[0].title, QString::fromUtf8(j.title));
    }
    Pump(30);
    // The single request is the one made when the picker opened; refused jumps ask nothing.
    EXPECT_EQ(E().business->frameCount(kChinaUnionPaySupportBank_13732), 1u);
    picker->PageEdit()->setText(QStringLiteral("2"));
    picker->OnJumpPage();
    f = E().business->waitForFrame(kChinaUnionPaySupportBank_13732, std::chrono::seconds(5), 2);
    ASSERT_TRUE(f);
    EXPECT_EQ(RequestOf<pb::ChinaUnionPaySupportBankMsg_Request>(*f).currentpage(), 2);

    // The last page, then "下一页" beyond it.
    picker->OnLastPage();
    f = E().business->waitForFrame(kChinaUnionPaySupportBank_13732, std::chrono::seconds(5), 3);
    ASSERT_TRUE(f);
    EXPECT_EQ(RequestOf<pb::ChinaUnionPaySupportBankMsg_Request>(*f).currentpage(), 3);
    // The third page holds the remaining five of the 25 banks, ids 120 to 124.
    Push(kChinaUnionPaySupportBank_13732, Banks(120, 5, 25));
    EXPECT_FALSE(picker->NextButton()->isEnabled());
    MessageBoxHook::Clear();
    // The handler is called directly because a click on the disabled button would do nothing. It
    // has its own guard and must leave the page where it is.
    picker->OnNextPage();
    EXPECT_EQ(boxes->lastText(), QStringLiteral("已到最后一页!"));
    EXPECT_EQ(boxes->records().back().icon, QMessageBox::Information);
    // The index counts from zero, so 2 is the third page.
    EXPECT_EQ(picker->Pager().PageIndex(), 2);

    // Enter in the name filter asks for the current page with the name.
    picker->NameEdit()->setText(QStringLiteral("工商"));
    QTest::keyClick(picker->NameEdit(), Qt::Key_Return);
    f = E().business->waitForFrame(kChinaUnionPaySupportBank_13732, std::chrono::seconds(5), 4);
    ASSERT_TRUE(f);
    req = RequestOf<pb::ChinaUnionPaySupportBankMsg_Request>(*f);
    EXPECT_EQ(req.bankname(), Utf8ToGbk("工商"));
    // The filter does not return to the first page: the request still asks for page 3.
    EXPECT_EQ(req.currentpage(), 3);
    EXPECT_TRUE(picker->isVisible());

    // An id not in the kept page keeps the picker; a listed one is picked.
    EXPECT_FALSE(picker->PickBank(999));
    EXPECT_EQ(dlg->OpenPicker(), picker);
    // Row 2 of the page starting at 120 is bank 122. Emitting the signal stands in for a real
    // double click, and the picker then closes and hands name and id to the dialog.
    picker->List()->SelectRow(2);
    emit picker->List()->cellDoubleClicked(2, 2);
    ASSERT_TRUE(PumpUntil([this] { return dlg->OpenPicker() == nullptr; }));
    EXPECT_EQ(dlg->BankEdit()->text(), QStringLiteral("银行122"));
    EXPECT_EQ(dlg->BankId(), 122);
}

TEST_F(AddCard, NothingCanBePastedDroppedOrClosedByKey)
{
    QApplication::clipboard()->setText(QStringLiteral("8888"));
    // Each entry is one way for clipboard or dragged text to get into a line edit. The clipboard
    // is filled beforehand, so a paste that got through would show up as 8888.
    const struct {
        const char* what;
        std::function<void(QLineEdit*)> act;
    } attempts[] = {
        { "Ctrl+V", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); } },
        { "Shift+Insert", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier); } },
        { "Insert", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Insert); } },
        { "F7", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_F7); } },
        { "middle click", [](QLineEdit* e) { QTest::mouseClick(e, Qt::MiddleButton); } },
        { "drop",
            [](QLineEdit* e) {
                QMimeData mime;
                mime.setText(QStringLiteral("8888"));
                QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(e, &drop);
            } },
    };
    for (QLineEdit* edit : { dlg->NumberEdit(), dlg->BranchEdit() }) {
        EXPECT_EQ(edit->contextMenuPolicy(), Qt::NoContextMenu);
        for (const auto& a : attempts) {
            edit->setFocus();
            a.act(edit);
            // Checked after every attempt, so a failure names the way in that caused it and the
            // next attempt starts from a known empty field.
            EXPECT_EQ(edit->text(), QString()) << a.what;
        }
    }
    Pump(30);
    // Each change of the number sends a check, so a count of zero also rules out text that
    // appeared only briefly.
    EXPECT_EQ(E().business->frameCount(kBankCardCheck_13737), 0u);

    // Plain letters are typed (a branch may have a "v" in its name).
    QTest::keyClicks(dlg->BranchEdit(), QStringLiteral("vV"));
    EXPECT_EQ(dlg->BranchEdit()->text(), QStringLiteral("vV"));

    // Esc and Enter do not close the dialog.
    for (Qt::Key key : { Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter }) {
        QTest::keyClick(dlg->BranchEdit(), key);
        QTest::keyClick(dlg, key);
    }
    Pump(20);
    EXPECT_EQ(page->OpenAddCardDlg(), dlg);
    EXPECT_TRUE(boxes->records().empty());
}

TEST_F(AddCard, RepliesForAClosedDialogAreDropped)
{
    dlg->reject();
    // From here dlg must not be used until it is assigned again below.
    ASSERT_TRUE(PumpUntil([this] { return page->OpenAddCardDlg() == nullptr; }));
    Push(kBankCardCheck_13737, BankCheck(0, "工商银行", "102"));
    Push(kProvinceList_13728, Provinces());
    Push(kCustBankCardAuthAdd_13725, Result<pb::CustBankCardAuthAddMsg_Response>(3, "该银行卡已存在"));
    // Even the refusal stays silent: its message belongs to a dialog that is no longer open.
    EXPECT_TRUE(boxes->records().empty());
    // An accepted card still refreshes the list.
    Push(kCustBankCardAuthAdd_13725, Result<pb::CustBankCardAuthAddMsg_Response>(0));
    EXPECT_TRUE(E().business->waitForFrame(kCustBankCardAuth_13722));
    EXPECT_TRUE(boxes->records().empty());

    // The next opening starts afresh.
    page->OnAddCard();
    dlg = page->OpenAddCardDlg();
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->BankEdit()->text(), QString());
    // The provinces that arrived while no dialog was open were not kept for the new one.
    EXPECT_EQ(dlg->ProvinceCombo()->count(), 0);
}

} // namespace

} // namespace addcardflowtest
