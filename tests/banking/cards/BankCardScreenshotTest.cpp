// Pictures of the bank-card view with a masked list, the add-card dialog, its
// confirmation and the bank picker (tests/banking_*.png under the build folder); every
// control of the dialogs has a name a screen reader reads.
#include "BankCardTestData.h"
#include "BankingTestSupport.h"

#include "app/CSDIFrame.h"
#include "banking/cards/CAddBankCardConfirmDlg.h"
#include "banking/cards/CAddBankCardDlg.h"
#include "banking/cards/CMyBankCardFormView.h"
#include "banking/cards/CSelectBankDlg.h"
#include "banking/cards/CSettlementAccDlg.h"
#include "net/MsgTypes.h"
#include "support/AccessibleNames.h"
#include "ui/CMyListCtrl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace bankcardscreenshottest {

using namespace bankingtest;

// The steps share one add-card dialog, so their order matters: the fields filled for the first
// picture are what OnSave later checks before it opens the confirmation.
TEST(BankCardScreenshot, ViewAndDialogs)
{
    ResetSession();
    BoxRecorder boxes;
    // Replies left on the peer could answer the requests made here; this test pushes each answer
    // itself.
    E().business->clearReplies();
    CMyBankCardFormView* view = BankCardView();
    ASSERT_TRUE(view);
    CSettlementAccDlg* page = view->SettlementPage();
    // The third number has just four digits, so the picture also shows a number too short to be
    // masked.
    Push(kCustBankCardAuth_13722,
        AccountList({ { "7", "6222020200112233", "1" }, { "8", "6228480012345678901", "0" }, { "9", "1234", "0" } }));
    page->List()->SelectRow(1);
    Pump(20);
    SaveShot(E().frame, QStringLiteral("banking_view"));
    EXPECT_EQ(page->List()->GetItemText(0, 2), QStringLiteral("************2233"));

    page->OnAddCard();
    CAddBankCardDlg* dlg = page->OpenAddCardDlg();
    ASSERT_TRUE(dlg);
    // The reply fills the combo, so it has to be dispatched before an entry can be chosen. The
    // cities follow in the same way.
    Push(kProvinceList_13728, Provinces());
    dlg->ProvinceCombo()->setCurrentIndex(1);
    Push(kCityList_13729, Cities());
    dlg->CityCombo()->setCurrentIndex(1);
    dlg->NumberEdit()->setText(QStringLiteral("6222020200112233445"));
    Push(kBankCardCheck_13737, BankCheck(0, "中国工商银行", "102"));
    dlg->BranchEdit()->setText(QStringLiteral("北京中关村支行"));
    Pump(20);
    SaveShot(dlg, QStringLiteral("banking_add_card"));
    EXPECT_EQ(qvtest::UnnamedControls(dlg), QStringList());

    ASSERT_TRUE(dlg->OnSave());
    ASSERT_TRUE(dlg->OpenConfirmation());
    Pump(20);
    SaveShot(dlg->OpenConfirmation(), QStringLiteral("banking_add_card_confirm"));
    EXPECT_EQ(qvtest::UnnamedControls(dlg->OpenConfirmation()), QStringList());
    // The picker belongs to the add-card dialog, so the confirmation is left through its own
    // button before the picker is opened.
    dlg->OpenConfirmation()->RetypeButton()->click();
    Pump(20);

    dlg->PickButton()->click();
    CSelectBankDlg* picker = dlg->OpenPicker();
    ASSERT_TRUE(picker);
    // Ten banks, ids 100 to 109, out of a total of 25: the picture shows a list that one reply
    // does not complete.
    Push(kChinaUnionPaySupportBank_13732, Banks(100, 10, 25));
    Pump(20);
    SaveShot(picker, QStringLiteral("banking_select_bank"));
    EXPECT_EQ(qvtest::UnnamedControls(picker), QStringList());
    // The picker closes before the dialog that opened it, and the pump lets both finish before the
    // next test.
    picker->reject();
    dlg->reject();
    Pump(20);
}

} // namespace bankcardscreenshottest
