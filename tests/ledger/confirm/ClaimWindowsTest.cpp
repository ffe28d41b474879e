// The claim detail windows and the confirmation window without a server: what each shows
// for a reply, the basis layouts, the confirmation states and inputs, and a screenshot
// of each (under the build's tests folder).
#include "ledger/ConfirmTestSupport.h"

#include "app/MessageBox.h"
#include "ledger/confirm/CCrdCustStockInfoDlg.h"
#include "ledger/confirm/CCrdRecordInfoDlg.h"
#include "ledger/confirm/CDlgCommonConfirm.h"
#include "ledger/confirm/CHoldDetailDlg.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "ui/CHyperLink2.h"
#include "ui/CXrNumericEdit.h"
#include "ui/TextLimit.h"

#include "MyHoldCredit.pb.h"
#include "MyRecvAndPay.pb.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace claimwindowstest {

using namespace confirmtest;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Feeds hand-built replies to the claim windows and reads the result back from their controls by
// control id. The record and stock windows get theirs as an application message: a sample record
// is altered, wrapped by ReplyWith and delivered by Hand. The holding window and the confirmation
// window are filled by direct calls instead. The confirmation tests share a fixture that collects
// message boxes, so a refused submit can be checked by its text. Several tests reuse one dialog
// for a series of replies, which also shows that nothing of the previous record remains.
pb::MyRecvAndPayMsg_Response ReplyWith(const pb::RecvAndPayBean& r)
{
    pb::MyRecvAndPayMsg_Response reply;
    *reply.add_recvandpaylist() = r;
    return reply;
}

// Hands the reply as the message filter does before the run.
void Hand(QDialog& dlg, int msg, pb::MyRecvAndPayMsg_Response& reply)
{
    // A failed ASSERT leaves just this helper, not the calling test, so tests check ReplyShown()
    // themselves before they use it. The dialog gets the address of the caller's reply, hence the
    // reference parameter.
    ASSERT_TRUE(SendAppMessage(&dlg, msg, 0, 0, &reply));
}

} // namespace

// Runs one dialog through three replies: an IOU, then a sales contract after closing, then a reply
// without records. The later ones prove that rows hidden and texts set earlier are undone.
TEST(ClaimRecordInfo, IouBasisShowsOnlyTheDateRowAndAmountsCutToTwoDecimals)
{
    CCrdRecordInfoDlg dlg;
    auto r = SampleRecord();
    r.set_contracttype("2");
    auto reply = ReplyWith(r);
    Hand(dlg, WM_APP_SHOW_RECORD_INFO, reply);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_TRUE(dlg.ReplyShown());
    EXPECT_EQ(dlg.ReplyShown()->recvandpaylist(0).id(), "901");
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("债权详情"));
    // The sample amount is 1234567.891: grouped by thousands, with the third decimal dropped.
    EXPECT_EQ(dlg.Field(1337)->text(), QStringLiteral("1,234,567.89"));
    // For type 2 the window uses its own fixed name, although the record still carries 购销合同 as its
    // type name.
    EXPECT_EQ(dlg.Field(1004)->text(), QStringLiteral("借条依据"));
    EXPECT_EQ(dlg.Label(1054)->text(), QStringLiteral("出具日期"));
    EXPECT_EQ(dlg.Field(1006)->text(), QStringLiteral("2024-03-01"));
    // isHidden is used because the dialog is never shown here: isVisible would be false for every
    // control, while isHidden tells which ones were hidden on purpose.
    EXPECT_FALSE(dlg.Label(1054)->isHidden());
    for (int id : { 1055, 1056 })
        EXPECT_TRUE(dlg.Label(id)->isHidden()) << id;
    for (int id : { 1333, 1336 })
        EXPECT_TRUE(dlg.Field(id)->isHidden()) << id;
    EXPECT_EQ(dlg.TextField(1468)->toPlainText(), QStringLiteral("2024-03-01签订的购销合同"));
    EXPECT_TRUE(dlg.DownloadButton()->isEnabled());

    // Closing lets go of the reply; the next run starts from the template.
    dlg.accept();
    EXPECT_EQ(dlg.ReplyShown(), nullptr);
    r = SampleRecord();
    r.set_amount("");
    r.clear_attachsavename();
    reply = ReplyWith(r);
    Hand(dlg, WM_APP_SHOW_RECORD_INFO, reply);
    EXPECT_EQ(dlg.Field(1337)->text(), QStringLiteral("--"));
    EXPECT_EQ(dlg.Field(1004)->text(), QStringLiteral("购销合同")); // type 1: the record's own name
    EXPECT_EQ(dlg.Label(1055)->text(), QStringLiteral("合同号"));
    EXPECT_EQ(dlg.Field(1333)->text(), QStringLiteral("HT-2024-0301"));
    EXPECT_FALSE(dlg.Field(1336)->isHidden());
    EXPECT_EQ(dlg.Field(1057)->text(), QStringLiteral("购销合同.pdf"));
    EXPECT_FALSE(dlg.DownloadButton()->isEnabled()); // a name without a stored file
    qvtest::SaveShot(&dlg, "ledger_record_info", qvtest::ShotSize::FitContents);

    // The reply has no record at all, so the window must not read entry 0. The amount is then
    // blank, unlike the "--" above, which belongs to a record that is present.
    pb::MyRecvAndPayMsg_Response empty;
    Hand(dlg, WM_APP_SHOW_RECORD_INFO, empty);
    EXPECT_TRUE(dlg.Field(1395)->text().isEmpty());
    EXPECT_TRUE(dlg.Field(1337)->text().isEmpty());
    EXPECT_FALSE(dlg.DownloadButton()->isEnabled());
}

// The replies follow each other without closing the dialog, so each basis type has to replace the
// whole layout of the one before.
TEST(ClaimRecordInfo, BasisLayoutsOfLegalDocumentsAndOthers)
{
    CCrdRecordInfoDlg dlg;
    auto r = SampleRecord();
    r.set_contracttype("3");
    r.set_productorgname(Utf8ToGbk("上海市浦东新区人民法院"));
    auto reply = ReplyWith(r);
    Hand(dlg, WM_APP_SHOW_RECORD_INFO, reply);
    EXPECT_EQ(dlg.Field(1004)->text(), QStringLiteral("法律文书"));
    EXPECT_EQ(dlg.Label(1054)->text(), QStringLiteral("生效日期"));
    EXPECT_EQ(dlg.Label(1055)->text(), QStringLiteral("文书名"));
    // For a legal document this row shows the contract name, where type 1 shows the contract
    // number.
    EXPECT_EQ(dlg.Field(1333)->text(), QStringLiteral("钢材购销合同"));
    EXPECT_EQ(dlg.Label(1056)->text(), QStringLiteral("制作机关"));
    // Taken from productorgname, a field the sample record leaves unset.
    EXPECT_EQ(dlg.Field(1336)->text(), QStringLiteral("上海市浦东新区人民法院"));

    r.set_contracttype("4");
    reply = ReplyWith(r);
    Hand(dlg, WM_APP_SHOW_RECORD_INFO, reply);
    EXPECT_EQ(dlg.Field(1004)->text(), QStringLiteral("其他"));
    EXPECT_EQ(dlg.Label(1055)->text(), QStringLiteral("文件名"));
    // Type 4 has no third row, so the field that type 3 just used is hidden although the record
    // still has the organisation's name.
    EXPECT_TRUE(dlg.Field(1336)->isHidden());

    r.set_contracttype("9"); // unknown: the template's labels, empty
    reply = ReplyWith(r);
    Hand(dlg, WM_APP_SHOW_RECORD_INFO, reply);
    EXPECT_TRUE(dlg.Field(1004)->text().isEmpty());
    // The label is back to the template's wording after the changes made for types 3 and 4.
    EXPECT_EQ(dlg.Label(1054)->text(), QStringLiteral("签订日期"));
    EXPECT_TRUE(dlg.Field(1006)->text().isEmpty());
    // Visible again, after type 4 had hidden it.
    EXPECT_FALSE(dlg.Field(1336)->isHidden());
}

// Also checks that a message meant for the other window leaves the shown claim alone, and that a
// reply without records empties the fields.
TEST(ClaimStockInfo, ShowsTheHeldClaim)
{
    CCrdCustStockInfoDlg dlg;
    auto r = SampleRecord();
    r.set_crdregdate("2024-03-05");
    r.set_crdorgname(Utf8ToGbk("上海星河资产管理有限公司"));
    auto reply = ReplyWith(r);
    Hand(dlg, WM_APP_SHOW_STOCK_INFO, reply);
    EXPECT_EQ(dlg.Field(1078)->text(), QStringLiteral("1,234,567.89"));
    // The mask picks out the horizontal flag, since the alignment value also holds a vertical one.
    EXPECT_EQ(dlg.Field(1078)->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(dlg.Field(1043)->text(), QStringLiteral("ZQ202403010001"));
    EXPECT_EQ(dlg.Field(1079)->text(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(dlg.Field(1081)->text(), QStringLiteral("2024-03-01签订的购销合同"));
    EXPECT_EQ(dlg.Field(1082)->text(), QStringLiteral("上海星河资产管理有限公司"));
    EXPECT_EQ(dlg.Field(1334)->text(), QStringLiteral("杭州远山机械制造有限公司"));
    // The record-information message is not this window's.
    pb::MyRecvAndPayMsg_Response other = ReplyWith(SampleRecord("902"));
    // Sent directly and not through Hand, which would demand that the message be handled. The
    // record 902 must not replace 901.
    SendAppMessage(&dlg, WM_APP_SHOW_RECORD_INFO, 0, 0, &other);
    ASSERT_TRUE(dlg.ReplyShown());
    EXPECT_EQ(dlg.ReplyShown()->recvandpaylist(0).id(), "901");
    qvtest::SaveShot(&dlg, "ledger_stock_info", qvtest::ShotSize::FitContents);

    r.set_amount("");
    reply = ReplyWith(r);
    Hand(dlg, WM_APP_SHOW_STOCK_INFO, reply);
    EXPECT_EQ(dlg.Field(1078)->text(), QStringLiteral("--"));
    pb::MyRecvAndPayMsg_Response empty;
    Hand(dlg, WM_APP_SHOW_STOCK_INFO, empty);
    // All ten were open to leftovers from the record shown just before.
    for (int id : { 1395, 1504, 1505, 1334, 1043, 1078, 1079, 1080, 1081, 1082 })
        EXPECT_TRUE(dlg.Field(id)->text().isEmpty()) << id;
}

// In this window amounts appear exactly as the server sent them: no thousands separators and no
// cut to two decimals.
TEST(HoldDetail, ShowsTwentyFieldsAsSentAndIgnoresEnterAndEsc)
{
    pb::CustHoldDetailMsg_Response reply;
    // mutable_holddetail creates the nested message on first use. Twenty fields are set below, the
    // number counted at the end of the loop.
    auto* d = reply.mutable_holddetail();
    d->set_crdcode("ZQ202403010001");
    d->set_biztype(Utf8ToGbk("应收账款"));
    d->set_holdamount("1234567.891");
    d->set_frozenamount("0");
    d->set_canusedmoney("1234567.891");
    d->set_costprice("1.00");
    d->set_rate("6.5");
    d->set_interest("1200.3");
    d->set_cost("1234567.891");
    d->set_floatingpl("-12.5");
    d->set_reviewtime("2024-03-05");
    d->set_backbuydate("2024-12-31");
    d->set_contract(Utf8ToGbk("钢材购销合同"));
    d->set_orgname(Utf8ToGbk("上海星河资产管理有限公司"));
    d->set_creditorcustname(Utf8ToGbk("上海星河贸易有限公司"));
    d->set_creditorphone("021-55550101");
    d->set_creditormobile("13800000001");
    d->set_debtorcustname(Utf8ToGbk("杭州远山机械制造有限公司"));
    d->set_debtorphone("0571-55550202");
    d->set_debtormobile("13900000002");
    CHoldDetailDlg dlg;
    dlg.SetDetail(reply);
    dlg.SetDetail(dlg.Detail()); // its own copy: nothing changes
    // Put together from the business type, 应收账款, and a fixed ending. The link text further down
    // contains the same type.
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("应收账款债权详情"));
    EXPECT_EQ(dlg.Field(1561)->text(), QStringLiteral("1234567.891"));
    EXPECT_EQ(dlg.Field(1566)->text(), QStringLiteral("-12.5"));
    EXPECT_EQ(dlg.Field(1562)->text(), QStringLiteral("0"));
    EXPECT_EQ(dlg.Field(1570)->text(), QStringLiteral("上海星河资产管理有限公司"));
    EXPECT_EQ(dlg.Field(1577)->text(), QStringLiteral("13900000002"));
    int filled = 0;
    // Adds 1 for a control that exists and has text. The null check makes a missing control lower
    // the sum to below 20 instead of crashing the test.
    for (int id : CHoldDetailDlg::kFieldIds)
        filled += dlg.Field(id) && !dlg.Field(id)->text().isEmpty();
    EXPECT_EQ(filled, 20);
    EXPECT_EQ(dlg.Link()->text(), QStringLiteral("《查看应收账款债权凭证（合同）信息》"));
    EXPECT_EQ(dlg.CloseButton()->accessibleName(), QStringLiteral("关闭"));

    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // QDialog by default closes on Esc and presses its default button on Enter. The keys go to the
    // dialog and also to a field, because a key the field does not use travels up to the dialog.
    for (int key : { Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter }) {
        QTest::keyClick(&dlg, static_cast<Qt::Key>(key));
        QTest::keyClick(dlg.Field(1559), static_cast<Qt::Key>(key));
        EXPECT_TRUE(dlg.isVisible()) << key;
    }
    qvtest::SaveShot(&dlg, "ledger_hold_detail", qvtest::ShotSize::FitContents);
    QTest::mouseClick(dlg.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);

    CHoldDetailDlg empty;
    // The nested message is unset here; protobuf then returns a default one with empty strings,
    // which have to appear as empty fields.
    empty.SetDetail(pb::CustHoldDetailMsg_Response());
    for (int id : CHoldDetailDlg::kFieldIds)
        EXPECT_TRUE(empty.Field(id)->text().isEmpty()) << id;
}

// Message boxes are recorded through the hook, where the tests read them. The records are global,
// so they are cleared before and after a test to keep one test's boxes out of the next one's
// counts.
class CommonConfirm : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBoxHook::Enable(true);
        MessageBoxHook::Clear();
    }
    void TearDown() override { MessageBoxHook::Clear(); }
};

TEST_F(CommonConfirm, OkStaysDisabledUntilAPendingRecordArrives)
{
    // Both sides go through the same steps. The conditions below read side as a truth value, so
    // they rely on kDebtorSide being zero.
    for (int side : { kDebtorSide, kCreditorSide }) {
        CDlgCommonConfirm dlg(side);
        EXPECT_EQ(dlg.windowTitle(), side ? QStringLiteral("债权确认") : QStringLiteral("债务确认"));
        EXPECT_FALSE(dlg.OkButton()->isEnabled());
        EXPECT_FALSE(dlg.DownloadButton()->isEnabled());
        EXPECT_FALSE(dlg.Submit()); // nothing to send without a record
        dlg.FillRecord(SampleRecord());
        EXPECT_TRUE(dlg.OkButton()->isEnabled());
        EXPECT_TRUE(dlg.DownloadButton()->isEnabled());
        // The text is read as a Qt property, which needs no cast to the control's actual class.
        EXPECT_EQ(dlg.Control(1117)->property("text").toString(),
            side ? QStringLiteral("债权说明") : QStringLiteral("债务说明"));
    }
    // The early Submit calls were refused silently, without a message box.
    EXPECT_TRUE(MessageBoxHook::Records().empty());
}

// Follows one dialog through the states in order; the later steps depend on the ticks and texts
// left by the earlier ones.
TEST_F(CommonConfirm, CreditorAgreeStartsWithOffsetChosenAndRejectResetsOnReturn)
{
    CDlgCommonConfirm dlg(kCreditorSide);
    dlg.FillRecord(SampleRecord());
    EXPECT_EQ(dlg.HeadingLabel()->text(), QStringLiteral("请填写申报用途："));
    EXPECT_FALSE(dlg.TransferCheck()->isChecked());
    EXPECT_TRUE(dlg.OffsetCheck()->isChecked());
    // An amount can be edited only while its purpose is ticked: at the start offset is ticked and
    // circulation is not.
    EXPECT_TRUE(dlg.TransferAmount()->isReadOnly());
    EXPECT_FALSE(dlg.OffsetAmount()->isReadOnly());
    ConfirmChoice c = dlg.Choice();
    EXPECT_EQ(c.offsetAmount, QStringLiteral("0.00"));
    EXPECT_EQ(c.transferAmount, QStringLiteral("0.00"));
    EXPECT_TRUE(c.offsetRemark.isEmpty());
    qvtest::SaveShot(&dlg, "ledger_confirm_creditor", qvtest::ShotSize::FitContents);

    // Circulation chosen and typed, then reject and agree again: defaults return.
    dlg.TransferCheck()->click();
    EXPECT_FALSE(dlg.TransferAmount()->isReadOnly());
    dlg.TransferAmount()->SetWindowText(QStringLiteral("500"));
    dlg.TransferRemark()->setPlainText(QStringLiteral("部分流转"));
    // Unticks offset, which locks its amount and sets it back to 0.00. Circulation is now the one
    // purpose chosen, the opposite of the defaults.
    dlg.OffsetCheck()->click();
    EXPECT_TRUE(dlg.OffsetAmount()->isReadOnly());
    EXPECT_EQ(dlg.OffsetAmount()->GetWindowText(), QStringLiteral("0.00"));
    dlg.RejectRadio()->click();
    EXPECT_EQ(dlg.Decision(), kDecisionReject);
    EXPECT_EQ(dlg.HeadingLabel()->text(), QStringLiteral("请填写拒绝原因："));
    // isVisibleTo asks whether the control would show if the dialog did, which works before the
    // dialog is opened.
    EXPECT_TRUE(dlg.ReasonEdit()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.TransferCheck()->isVisibleTo(&dlg));
    // A reason pasted beyond the limit keeps what fits: 150 GBK bytes, 75 Chinese characters.
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.ReasonEdit()->setFocus();
    // 200 characters of two GBK bytes each make 400 bytes, far more than fits.
    QApplication::clipboard()->setText(QString(200, QChar(u'因')));
    dlg.ReasonEdit()->paste();
    EXPECT_EQ(GbkLength(dlg.ReasonEdit()->toPlainText()), std::size_t(CDlgCommonConfirm::kRemarkLimit));
    EXPECT_EQ(dlg.ReasonEdit()->toPlainText(), QString(75, QChar(u'因')));
    qvtest::SaveShot(&dlg, "ledger_confirm_reject", qvtest::ShotSize::FitContents);
    // Agreeing again must bring back the starting state: circulation off, offset on, and the 500
    // and its remark gone.
    dlg.AgreeRadio()->click();
    c = dlg.Choice();
    EXPECT_FALSE(c.transfer);
    EXPECT_TRUE(c.offset);
    EXPECT_EQ(c.transferAmount, QStringLiteral("0.00"));
    EXPECT_TRUE(c.transferRemark.isEmpty());

    // Neither purpose: the message, nothing sent.
    dlg.OffsetCheck()->click();
    EXPECT_FALSE(dlg.Submit());
    // ASSERT, because the next lines index the first record.
    ASSERT_EQ(MessageBoxHook::Records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::Records()[0].text, QStringLiteral("请您至少选择一项申报用途"));
    EXPECT_EQ(MessageBoxHook::Records()[0].icon, QMessageBox::Warning);

    // A reason of blanks only counts as none.
    dlg.RejectRadio()->click();
    dlg.ReasonEdit()->setPlainText(QStringLiteral("   "));
    EXPECT_FALSE(dlg.Submit());
    // back() is the newest message; the one about the purposes is still in the list before it.
    EXPECT_EQ(MessageBoxHook::Records().back().text, QStringLiteral("请填写拒绝原因"));
}

TEST_F(CommonConfirm, APasteBeyondTheLimitIsCutAndTheTextAroundItKept)
{
    CDlgCommonConfirm dlg(kCreditorSide);
    dlg.FillRecord(SampleRecord());
    // All three edits must carry the same limit, and the object name tells which one failed.
    for (const QPlainTextEdit* edit : { dlg.ReasonEdit(), dlg.TransferRemark(), dlg.OffsetRemark() })
        EXPECT_EQ(TextByteLimit(edit), CDlgCommonConfirm::kRemarkLimit) << edit->objectName().toStdString();
    dlg.RejectRadio()->click();
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QPlainTextEdit* reason = dlg.ReasonEdit();
    reason->setFocus();

    // 141 bytes typed: 9 bytes of room, four double-byte characters, never half of a fifth.
    const QString head = QStringLiteral("x") + QString(35, QChar(u'前'));
    // 71 bytes of head and 70 of tail: the one single-byte letter makes the total odd, so two-byte
    // characters cannot fill the limit exactly.
    const QString tail = QString(35, QChar(u'后'));
    // Six characters, 12 bytes, for 9 bytes of room.
    const QString pasted = QStringLiteral("中文字典词语");
    const QString kept = QStringLiteral("中文字典");
    struct Case {
        const char* where;
        int at;
        QString expected;
    };
    // Positions count characters, not bytes: the head has 36 and the whole text 71. Whatever the
    // position, it is the pasted text that is cut and not the text after it.
    const Case cases[] = {
        { "start", 0, kept + head + tail },
        { "middle", int(head.size()), head + kept + tail },
        { "end", int(head.size() + tail.size()), head + tail + kept },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Restores the full text for each case. It also resets the cursor, so the position is set
        // afterwards.
        reason->setPlainText(head + tail);
        QTextCursor cursor = reason->textCursor();
        cursor.setPosition(c.at);
        reason->setTextCursor(cursor);
        QApplication::clipboard()->setText(pasted);
        reason->paste();
        EXPECT_EQ(reason->toPlainText(), c.expected);
        // The cursor stands behind what was kept: in the middle case 36 + 4 = 40.
        EXPECT_EQ(reason->textCursor().position(), c.at + kept.size());
        // 141 + 8 = 149 bytes. The last byte stays unused because half a character cannot be
        // inserted.
        EXPECT_EQ(GbkLength(reason->toPlainText()), std::size_t(CDlgCommonConfirm::kRemarkLimit - 1));
    }
    // At the limit a typed character adds nothing and loses nothing.
    reason->setPlainText(head + tail + QStringLiteral("123456789"));
    // Typing at the start would show whether the limit pushes characters off the end.
    reason->moveCursor(QTextCursor::Start);
    QTest::keyClicks(reason, QStringLiteral("z"));
    EXPECT_EQ(reason->toPlainText(), head + tail + QStringLiteral("123456789"));
}

// A debtor just agrees or rejects, so the purpose controls are hidden and the request must still
// carry both purpose flags, as "0".
TEST_F(CommonConfirm, DebtorSideHasNoPurposes)
{
    CDlgCommonConfirm dlg(kDebtorSide);
    dlg.FillRecord(SampleRecord());
    EXPECT_FALSE(dlg.TransferCheck()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.HeadingLabel()->isVisibleTo(&dlg));
    const ConfirmChoice c = dlg.Choice();
    EXPECT_FALSE(c.transfer || c.offset);
    const auto req = BuildConfirmRequest(c, "1042", "901");
    EXPECT_EQ(req.istransfer(), "0");
    EXPECT_EQ(req.isoffset(), "0");
    // No radio button was clicked, so this is the value sent for the decision a new dialog starts
    // with.
    EXPECT_EQ(req.confirmtype(), "2");
    qvtest::SaveShot(&dlg, "ledger_confirm_debtor", qvtest::ShotSize::FitContents);
}

TEST_F(CommonConfirm, ProcessedRecordsShowTheirResultReadOnly)
{
    CDlgCommonConfirm agreed(kCreditorSide);
    auto r = SampleRecord();
    // No numeric state is set here, so the text alone marks the record as processed. Compare the
    // second window below.
    r.set_bizstate(Utf8ToGbk("已同意"));
    r.set_transferamount("300.00");
    r.set_transferremark(Utf8ToGbk("用于流转"));
    agreed.FillRecord(r);
    EXPECT_FALSE(agreed.OkButton()->isEnabled());
    EXPECT_FALSE(agreed.AgreeRadio()->isVisibleTo(&agreed));
    EXPECT_EQ(agreed.ResultLabel()->text(), QStringLiteral("核对无误，同意确认"));
    EXPECT_TRUE(agreed.ResultLabel()->isVisibleTo(&agreed));
    EXPECT_EQ(agreed.NoticeLabel()->text(), QStringLiteral("已处理，确认结果如下："));
    EXPECT_EQ(agreed.HeadingLabel()->text(), QStringLiteral("申报用途："));
    // Ticked because the record has a circulation amount and remark.
    EXPECT_TRUE(agreed.TransferCheck()->isChecked());
    EXPECT_FALSE(agreed.OffsetCheck()->isChecked()); // the record has no offset
    EXPECT_FALSE(agreed.TransferCheck()->isEnabled());
    EXPECT_EQ(agreed.TransferAmount()->GetWindowText(), QStringLiteral("300.00"));
    EXPECT_TRUE(agreed.TransferAmount()->isReadOnly());
    EXPECT_EQ(agreed.TransferRemark()->toPlainText(), QStringLiteral("用于流转"));
    // A processed record cannot be sent again, even when Submit is called directly and not through
    // the disabled button.
    EXPECT_FALSE(agreed.Submit());
    qvtest::SaveShot(&agreed, "ledger_confirm_agreed", qvtest::ShotSize::FitContents);

    CDlgCommonConfirm rejected(kDebtorSide);
    r = SampleRecord();
    r.set_bizstate(Utf8ToGbk("待确认"));
    r.set_bizstateval(5); // the number decides
    r.set_confirmremark(Utf8ToGbk("金额与合同不符"));
    // The stored file name is still in the record, but without a display name the attachment field
    // is hidden and the download is off.
    r.clear_attachname();
    rejected.FillRecord(r);
    EXPECT_FALSE(rejected.OkButton()->isEnabled());
    EXPECT_EQ(rejected.ResultLabel()->text(), QStringLiteral("信息有误，拒绝确认"));
    EXPECT_EQ(rejected.HeadingLabel()->text(), QStringLiteral("拒绝原因："));
    EXPECT_TRUE(rejected.ReasonEdit()->isReadOnly());
    EXPECT_EQ(rejected.ReasonEdit()->toPlainText(), QStringLiteral("金额与合同不符"));
    EXPECT_FALSE(rejected.Control(1057)->isVisibleTo(&rejected));
    EXPECT_FALSE(rejected.DownloadButton()->isEnabled());
    qvtest::SaveShot(&rejected, "ledger_confirm_rejected", qvtest::ShotSize::FitContents);
    // Covers both windows, so the refused Submit above was silent too.
    EXPECT_TRUE(MessageBoxHook::Records().empty());
}

TEST_F(CommonConfirm, BasisLayoutOfTheConfirmationWindow)
{
    CDlgCommonConfirm dlg(kCreditorSide);
    auto r = SampleRecord();
    r.set_contracttype("2");
    r.set_contracttypename(Utf8ToGbk("借条借据"));
    dlg.FillRecord(r);
    // This window shows 借条借据, the record's own type name, where the record window shows its fixed
    // 借条依据 for the same type.
    EXPECT_EQ(dlg.Control(1339)->property("text").toString(), QStringLiteral("借条借据"));
    EXPECT_EQ(dlg.Control(1514)->property("text").toString(), QStringLiteral("出具日期"));
    EXPECT_FALSE(dlg.Control(1335)->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.Control(1516)->isVisibleTo(&dlg));
    // The amount as sent, in the numeric field's own display.
    EXPECT_EQ(static_cast<CXrNumericEdit*>(dlg.Control(1337))->DisplayText(), QStringLiteral("1,234,567.89"));
}

} // namespace claimwindowstest
