// Screenshots of the declaration views and dialogs, written to <build>/tests/ledger_*.png:
// the receivable records and payables views with rows, the claim form (new and a stored
// view-only record), the debt form and the customer picker with a page of matches.
#include "ledger/LedgerTestSupport.h"

#include "ledger/declarations/CCrdToPayDlg.h"
#include "ledger/declarations/CDlgSelectCustInfo.h"
#include "ledger/declarations/CPayApplyView.h"
#include "ledger/declarations/CrdRecordAdd.h"
#include "ledger/declarations/ViewCrdRecord.h"
#include "support/Screenshots.h"
#include "ui/CMyListCtrl.h"
#include "ui/CXrNumericEdit.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace declarationscreenshottest {

using namespace ledgertest;

namespace {
// Both checks are non-fatal, so one failed picture doesn't stop the later ones from being taken.
void Save(QWidget* w, const char* name)
{
    const QImage shot = w->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(qvtest::ShotPath(QStringLiteral("ledger_") + QString::fromLatin1(name)))) << name;
}

// Sample page shared by both list views. The total of 15 exceeds the 12 rows added, so the pager
// has more to report than the list shows.
pb::MyRecvAndPayMsg_Response Records()
{
    pb::MyRecvAndPayMsg_Response r;
    r.mutable_pageinfo()->set_total(15);
    const char* states[] = { "待提交", "待审核", "审核不通过", "待对方确认", "对方已确认", "对方拒绝确认", "已关闭" };
    // The index drives all the variation: states repeat after seven rows, so row 7 is 待提交 again,
    // and the debtor alternates. Rows 0, 3, 6 and 9 have no claim code.
    for (int i = 0; i < 12; ++i) {
        auto* b = r.add_recvandpaylist();
        b->set_id(std::to_string(9000 + i));
        b->set_crdno("SB2024" + std::to_string(1000 + i));
        // The remainder keeps the day between 1 and 9, so the fixed leading zero stays valid: row
        // 9 becomes 2024-03-01 10:29:00.
        b->set_createtime("2024-03-0" + std::to_string(1 + i % 9) + " 10:2" + std::to_string(i % 10) + ":00");
        b->set_amount(std::to_string(12345 * (i + 1)) + ".50");
        b->set_debtorname(Gbk(i % 2 ? "杭州示例制造有限公司" : "北京样例科技有限公司"));
        b->set_creditorname(Gbk("苏州示范供应链有限公司"));
        b->set_duedate("2024-12-31");
        b->set_bizstate(Gbk(states[i % 7]));
        b->set_crdcode(i % 3 ? "ZQ" + std::to_string(20240000 + i) : std::string());
    }
    return r;
}
}

TEST(DeclarationScreens, ViewsFormsAndPicker)
{
    Env& env = StartEnv();
    env.frame->resize(1280, 720);
    env.frame->show();
    ASSERT_TRUE(env.frame->SwitchView<ViewCrdRecord>());
    auto* records = env.app->GetViewOfClass<ViewCrdRecord>();
    // The reply goes straight to the dispatcher in serialized form, so the view's registered
    // handler parses and shows it without a peer having to answer a request.
    Dispatcher::Instance().DispatchResponse(13521, kConnBusiness, Records().SerializeAsString());
    records->List()->SelectRow(2);
    Pump(50);
    Save(env.frame, "records");

    ASSERT_TRUE(env.frame->SwitchView<CPayApplyView>());
    auto* payables = env.app->GetViewOfClass<CPayApplyView>();
    Dispatcher::Instance().DispatchResponse(13510, kConnBusiness, Records().SerializeAsString());
    Pump(50);
    // Stops the test before the picture if the reply didn't reach the list, since an empty view
    // would still save as a valid image.
    ASSERT_EQ(payables->List()->GetItemCount(), 12);
    Save(env.frame, "payables");

    // No record is set on this form, so it appears as for a new claim.
    CrdRecordAdd claim(records);
    claim.EnsureInitialized();
    claim.show();
    Pump(50);
    Save(&claim, "claim_form");

    CrdRecordAdd stored(records);
    // This has to be a copy: Records() returns a temporary, and a reference into it would dangle
    // after this statement. Row 1 carries 待审核, the state that makes the form view-only.
    auto record = Records().recvandpaylist(1);
    record.set_creditorcustno("C20190001");
    record.set_creditorname(Gbk("上海示范贸易有限公司"));
    record.set_debtorcustno("C20200017");
    // Basis 3 is the judgment layout, so the contract name holds the judgment and the organisation
    // name the court. The summary set below follows the same pattern as the rules: date, 生效的, then
    // the judgment.
    record.set_contracttype("3");
    record.set_contractname(Gbk("（2024）示民初字第18号民事判决书"));
    record.set_productorgname(Gbk("上海市示范区人民法院"));
    record.set_contractdate("2024-01-10");
    record.set_crdsummary(Gbk("2024-01-10生效的（2024）示民初字第18号民事判决书"));
    record.set_description(Gbk("判决书确认的货款及违约金。"));
    record.set_isoffset("1");
    record.set_offsetamount("5000");
    record.set_istransfer("1");
    record.set_transferamount("0");
    record.set_attachname(Gbk("判决书.pdf"));
    record.set_remark(Gbk("材料齐全，等待复核。"));
    // The record is handed over before initialization and showing, so the form comes up with
    // stored data instead of starting as a new claim.
    stored.SetRecord(record);
    stored.EnsureInitialized();
    stored.show();
    Pump(50);
    Save(&stored, "claim_form_stored");

    CCrdToPayDlg debt(payables);
    debt.EnsureInitialized();
    debt.show();
    Pump(50);
    Save(&debt, "debt_form");

    CDlgSelectCustInfo picker;
    // The picker is filled directly through FillList, with no search request. A total of 25
    // against 12 rows stands for further pages of matches.
    pb::SelectCustInfoMsg_Response found;
    found.mutable_pageinfo()->set_total(25);
    for (int i = 0; i < 12; ++i) {
        auto* c = found.add_custinfolist();
        c->set_custid(std::to_string(3000 + i));
        c->set_custno("C2020" + std::to_string(1000 + i));
        c->set_custname(Gbk(i % 2 ? "杭州示例制造有限公司" : "北京样例科技有限公司"));
        c->set_mobile("139000000" + std::to_string(10 + i));
    }
    picker.NameEdit()->setText(QStringLiteral("示例"));
    picker.FillList(found);
    picker.show();
    Pump(50);
    Save(&picker, "picker");
}

} // namespace declarationscreenshottest
