// Claim and debt declarations against the loopback peer: the customer picker, the claim
// and debt forms from "新增" to the save and the attachment upload on the file
// connection, the records and payables views with their filters, paging and record
// actions, and the offset-service check.
#include "ledger/LedgerTestSupport.h"

#include "app/OpenUrl.h"
#include "app/Settings.h"
#include "ledger/declarations/CCrdToPayDlg.h"
#include "ledger/declarations/CDlgSelectCustInfo.h"
#include "ledger/declarations/CPayApplyView.h"
#include "ledger/declarations/CrdRecordAdd.h"
#include "ledger/declarations/ViewCrdRecord.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"
#include "ui/CTTComboBox.h"
#include "ui/CXrNumericEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace declarationflowtest {

using namespace ledgertest;

namespace {

// Builds one list or detail record. The default -1 leaves bizstateval unset, so Rec("11", "待审核")
// carries its status as text alone, while Rec("10", "待提交", 0) carries both, because 0 passes the
// `>= 0` test. That difference lets the tests cover rows with and without the numeric status.
pb::RecvAndPayBean Rec(const char* id, const char* bizstate, int value = -1)
{
    pb::RecvAndPayBean r;
    r.set_id(id);
    r.set_crdno(std::string("SB") + id);
    r.set_createtime("2024-03-01 10:00:00");
    r.set_amount("12345.6");
    r.set_debtorname(Gbk("乙方公司"));
    r.set_creditorname(Gbk("甲方公司"));
    r.set_duedate("2024-12-31");
    r.set_bizstate(Gbk(bizstate));
    if (value >= 0)
        r.set_bizstateval(static_cast<std::uint32_t>(value));
    r.set_crdcode(std::string("ZQ") + id);
    r.set_creditorcustno("C20190001");
    return r;
}

// The total is passed separately from the records and is not checked against them. A test can
// therefore send 12 rows with a total of 30 to get three pages, or one row with a total of 12.
pb::MyRecvAndPayMsg_Response ListOf(const std::vector<pb::RecvAndPayBean>& records, int total)
{
    pb::MyRecvAndPayMsg_Response r;
    r.mutable_pageinfo()->set_total(total);
    for (const auto& rec : records)
        *r.add_recvandpaylist() = rec;
    return r;
}

// The answer of the service check travels in errormsg. The tests use "1" where a form must open;
// "0" and "abc" lead to the question whether to open the service.
std::string ServiceCheck(const char* errormsg)
{
    pb::CancelSaleCrdMsg_Response r;
    r.set_errormsg(errormsg);
    return r.SerializeAsString();
}

// The isCorp argument "1" marks an enterprise, which the debt-basis tests depend on; "0" is the
// ordinary case. The ID and the number are separate values, so a test can tell which one a form
// shows or sends.
pb::SelectCustInfoBean Customer(const char* id, const char* no, const char* name, const char* isCorp)
{
    pb::SelectCustInfoBean c;
    c.set_custid(id);
    c.set_custno(no);
    c.set_custname(Gbk(name));
    c.set_mobile("13900000000");
    c.set_iscorp(isCorp);
    c.set_orgid("9");
    c.set_orgname(Gbk("乙方机构"));
    return c;
}

// The picker answers: page `page` of 25 customers; row 0 is customer `firstId`.
TestPeer::Responder CustomerPages(std::string firstId, std::string firstIsCorp = "0", int total = 25)
{
    // The values are captured by copy because the responder runs later, when a request arrives and
    // the arguments of this function are gone.
    return [firstId, firstIsCorp, total](const TestPeer::Frame& f) {
        pb::SelectCustInfoMsg_Request req;
        req.ParseFromString(f.payload);
        pb::SelectCustInfoMsg_Response r;
        r.mutable_pageinfo()->set_total(total);
        // With 25 customers at 12 a page, page 1 gives min(12, 25) = 12 rows, page 2 gives min(12,
        // 13) = 12 and page 3 gives min(12, 1) = 1. A page past the end gives a negative count, so
        // the loop adds no rows.
        const int rows = std::min(12, total - (req.currentpage() - 1) * 12);
        for (int i = 0; i < rows; ++i) {
            // Rows after the first get the same IDs on each page, "5001" for row 1 and so on. Only
            // row 0 takes the caller's ID and enterprise flag, so tests that care about the
            // customer pick row 0.
            const std::string id = i == 0 ? firstId : std::to_string(5000 + i);
            *r.add_custinfolist()
                = Customer(id.c_str(), ("C" + id).c_str(), "乙方公司", i == 0 ? firstIsCorp.c_str() : "0");
        }
        return TestPeer::Replies { { 13526, r.SerializeAsString() } };
    };
}

// The save answer: RESCODE 0, record `id`, the request's attachment entries repeated
// plus `extra`.
TestPeer::Responder SaveOk(std::uint32_t code, std::string id, std::vector<pb::CustAttachInfoBean> extra = {})
{
    // Echoing the request's entries matters for the upload: the client gets back the local path it
    // sent together with the new record ID. Entries in `extra` stand for attachments that the
    // request did not contain.
    return [code, id, extra](const TestPeer::Frame& f) {
        pb::SaveRecvAndPayMsg_Request req;
        req.ParseFromString(f.payload);
        pb::SaveRecvAndPayMsg_Response r;
        r.set_id(id);
        r.mutable_responsemsg()->set_rescode(0);
        for (const auto& e : req.attachinf())
            *r.add_attachinf() = e;
        for (const auto& e : extra)
            *r.add_attachinf() = e;
        return TestPeer::Replies { { code, r.SerializeAsString() } };
    };
}

// Fills what a draft needs but leaves the counterparty empty, so a test can show a save without
// one or pick one first. The contract name has spaces around it on purpose: the summary and the
// request are expected to hold it trimmed.
void FillClaim(CDeclarationFormBase& form)
{
    form.AmountEdit()->SetWindowText(QStringLiteral("1000.50"));
    form.DueDate()->SetChecked(true);
    form.DueDate()->SetDateTime(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    form.SignDate()->SetChecked(true);
    form.SignDate()->SetDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    form.Field1Edit()->setText(QStringLiteral("HT-001"));
    form.Field2Edit()->setText(QStringLiteral(" 购销合同 "));
}

// Picks the first customer of the picker once it runs.
void PickFirstCustomer(const QString& name)
{
    // Must be called before the click that opens the picker, because that click does not return
    // while the modal dialog runs. The name is copied into the handler, which outlives this call.
    WhenModal<CDlgSelectCustInfo>([name](CDlgSelectCustInfo& picker) {
        picker.NameEdit()->setText(name);
        picker.QueryButton()->click();
        // The rows arrive with the peer's reply, so the handler has to pump events before it can
        // select one. A failed assertion leaves just this handler, and no customer is taken.
        ASSERT_TRUE(PumpUntil([&] { return picker.List()->GetItemCount() > 0; }));
        picker.List()->SelectRow(0);
        picker.OnListDblClk();
    });
}

// Writes a file of exactly `size` bytes, so the size limit can be tested to the byte. The QFile
// closes when the function returns, which puts the content on disk before the caller uses the
// path.
QString MakeFile(QTemporaryDir& dir, const QString& name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bytes(size, '\0');
    // Values stay within 0 to 127, which read the same as signed or unsigned bytes.
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 128);
    // Byte 4095 becomes 0xFF and byte 4096 keeps 4096 % 128 = 0. The upload test checks this pair,
    // so a shifted or lost byte around that position shows up.
    for (qint64 i = 4095; i < size; i += 4096)
        bytes[i] = static_cast<char>(0xFF); // a byte above 127 travels as -1
    f.write(bytes);
    return path;
}

// The environment is shared between the tests, so whatever one test changes on the peers, the
// message boxes, the hooks or the session has to be put back here.
class DeclarationFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        env = &StartEnv();
        // Replies and frames are cleared before the test body runs, because the tests count frames
        // from zero and rely on no answer other than those they set themselves.
        env->business.clearReplies();
        env->business.clearFrames();
        env->files.clearFrames();
        MessageBoxHook::Clear();
        UploadAttachThread::SetPaceMs(20);
        CDeclarationFormBase::SetFileChooser({});
        CDeclarationFormBase::SetDownloader({});
        FillSession(*env->app);
        // Tests point this at a picker on their own stack. Clearing it keeps a reply in the next
        // test from reaching a dialog that no longer exists.
        env->app->m_pSelectCustDlg = nullptr;
    }
    void TearDown() override
    {
        // An upload still running would put its frame into the next test's count. The workers are
        // waited for first, and the short pump afterwards delivers what they have posted.
        EXPECT_TRUE(FileWorker::WaitForAll(20000));
        Pump(5);
        // The chooser may hold references to locals of the test body, as in the upload test, so it
        // must not stay installed after the test.
        CDeclarationFormBase::SetFileChooser({});
    }
    // Switches the frame to the view and returns the instance the application holds for that
    // class. The tests then call the view directly, and reply handlers work on the same object.
    template <class V> V* Show()
    {
        EXPECT_TRUE(env->frame->SwitchView<V>());
        return env->app->GetViewOfClass<V>();
    }
    // Hands a list reply straight to the dispatcher on the business connection, without a request
    // or the peer. The tests read the rows right after this call, with no pumping between.
    void Fill(std::uint32_t code, const pb::MyRecvAndPayMsg_Response& reply)
    {
        Dispatcher::Instance().DispatchResponse(code, kConnBusiness, reply.SerializeAsString());
    }
    Env* env = nullptr;
};

} // namespace

// Checks the dispatcher's table without sending anything. An expectation is used for each code
// instead of an assertion, so one run reports all the codes that lack a handler.
TEST_F(DeclarationFlow, EveryCaseIsRegistered)
{
    StartEnv();
    for (std::uint32_t code :
        { 13510u, 13511u, 13512u, 13513u, 13514u, 13521u, 13522u, 13524u, 13526u, 13530u, 13532u, 13533u })
        EXPECT_TRUE(Dispatcher::Instance().HasHandler(code)) << code;
}

TEST_F(DeclarationFlow, PickerPagesAndTakesOnlyAnotherCustomer)
{
    env->app->m_loginResponse.set_custid("1"); // a 32-bit cut of 4294967297 would be this customer
    env->business.setReply(13526, CustomerPages("4294967297"));
    // The picker is shown, not run modally, so the test body can drive it step by step. Replies
    // find it through the application's pointer, which therefore has to be set before the first
    // query.
    CDlgSelectCustInfo picker;
    env->app->m_pSelectCustDlg = &picker;
    picker.show();
    // Before a query the page number is 0 instead of 1, and paging is off because there is no page
    // to go to.
    EXPECT_EQ(picker.PageText(), QStringLiteral("第 0 页  总页数:0  总条数:0"));
    EXPECT_FALSE(picker.PagerBar()->NextButton()->isEnabled());

    // A name of spaces counts as empty and is refused before anything is sent. The next query has
    // spaces around a real name and must send it trimmed.
    picker.NameEdit()->setText(QStringLiteral("   "));
    picker.QueryButton()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("请输入客户名称")));
    picker.NameEdit()->setText(QStringLiteral(" 乙方 "));
    picker.QueryButton()->click();
    auto first = LastRequest<pb::SelectCustInfoMsg_Request>(env->business, 13526);
    ASSERT_TRUE(first);
    EXPECT_EQ(env->business.frameCount(13526), 1u); // the blank name sent nothing
    EXPECT_EQ(first->showcount(), 12);
    EXPECT_EQ(first->currentpage(), 1);
    EXPECT_EQ(FromGbk(first->custname()), QStringLiteral("乙方"));
    ASSERT_TRUE(PumpUntil([&] { return picker.List()->GetItemCount() == 12; }));
    // 25 customers at 12 a page make 3 pages, the last with a single row.
    EXPECT_EQ(picker.PageText(), QStringLiteral("第 1 页  总页数:3  总条数:25"));
    EXPECT_TRUE(picker.PagerBar()->JumpButton()->isEnabled());

    picker.PagerBar()->NextButton()->click();
    // The argument 2 asks for the second request of this code; without it the request of the first
    // query could be taken for the new one.
    auto second = LastRequest<pb::SelectCustInfoMsg_Request>(env->business, 13526, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->currentpage(), 2);
    // Waits for the page text because the row count cannot tell the pages apart: pages 1 and 2
    // both hold 12 rows.
    ASSERT_TRUE(PumpUntil([&] { return picker.PageText() == QStringLiteral("第 2 页  总页数:3  总条数:25"); }));

    // Page 4 lies one past the last of 3 pages, the nearest value that must be refused. The frame
    // count staying at 2 shows that the check happens before sending.
    picker.PagerBar()->PageEdit()->setText(QStringLiteral("4"));
    picker.PagerBar()->JumpButton()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("跳转的页数已经超出最大页数")));
    EXPECT_EQ(env->business.frameCount(13526), 2u);

    // Row 1 holds customer "5001"; make it the logged-in customer: refused, still open.
    env->app->m_loginResponse.set_custid("5001");
    picker.List()->SelectRow(1);
    picker.OnListDblClk();
    EXPECT_TRUE(HasBox(QStringLiteral("不可以选择当前客户")));
    EXPECT_TRUE(picker.isVisible());
    // Going back to "1" sets up the next choice: 4294967297 is 2^32 + 1, so a comparison cut to 32
    // bits would see the logged-in customer and refuse the row.
    env->app->m_loginResponse.set_custid("1");

    picker.List()->SelectRow(0);
    picker.OnListDblClk();
    EXPECT_EQ(picker.result(), CDlgSelectCustInfo::IDOK);
    // The ID has to come through as the full text, with no loss from a numeric conversion on the
    // way.
    EXPECT_EQ(picker.m_strCustId, QStringLiteral("4294967297"));
    EXPECT_EQ(picker.m_strCustNo, QStringLiteral("C4294967297"));
    EXPECT_EQ(picker.m_strOrgName, QStringLiteral("乙方机构"));
}

TEST_F(DeclarationFlow, PickerEmptyReplyAndLateReplies)
{
    CDlgSelectCustInfo picker;
    env->app->m_pSelectCustDlg = &picker;
    pb::SelectCustInfoMsg_Response none;
    none.mutable_pageinfo()->set_total(7); // the dispatcher sets the total of an empty reply to 0
    // The reply goes in without a query, so this covers the handler alone: it reports the empty
    // result and shows the same page text as an unused picker.
    Dispatcher::Instance().DispatchResponse(13526, kConnBusiness, none.SerializeAsString());
    EXPECT_TRUE(HasBox(QStringLiteral("未找到符合条件的客户信息，请确认该客户已注册债权账号。")));
    EXPECT_EQ(picker.Total(), 0);
    EXPECT_EQ(picker.PageText(), QStringLiteral("第 0 页  总页数:0  总条数:0"));

    // A double click without a row keeps the dialog open and takes nothing.
    picker.OnListDblClk();
    EXPECT_NE(picker.result(), CDlgSelectCustInfo::IDOK);

    // Once no picker runs, a reply changes nothing.
    env->app->m_pSelectCustDlg = nullptr;
    pb::SelectCustInfoMsg_Response late;
    *late.add_custinfolist() = Customer("7", "C7", "丙", "0");
    Dispatcher::Instance().DispatchResponse(13526, kConnBusiness, late.SerializeAsString());
    // The picker object still exists here, so an empty list shows that the reply was dropped for
    // want of the pointer and not for want of a dialog.
    EXPECT_EQ(picker.List()->GetItemCount(), 0);
}

// Follows a claim from the add button through the service check, the form and the save to the new
// list query. A draft may lack the debtor, while a submit may not, and both are tried on the same
// open form.
TEST_F(DeclarationFlow, DraftWithoutDebtorSendsMinusOneIds)
{
    auto* view = Show<ViewCrdRecord>();
    ASSERT_TRUE(view);
    // The form opens only after this check is answered with "1", so the reply has to be in place
    // before the add button is clicked.
    env->business.setReply(13530, ServiceCheck("1"));
    env->business.setReply(13522, SaveOk(13522, "77"));
    bool ran = false;
    // Registered before the click on the add button, since the form runs modally. `ran` proves
    // that the handler was reached; without it the checks inside could be skipped unnoticed.
    WhenModal<CrdRecordAdd>([&](CrdRecordAdd& form) {
        ran = true;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("债权登记"));
        EXPECT_EQ(form.CreditorNoEdit()->text(), QStringLiteral("C20190001"));
        EXPECT_TRUE(form.OffsetCheck()->isChecked());
        EXPECT_FALSE(form.TransferCheck()->isChecked());
        EXPECT_FALSE(form.DownloadButton()->isEnabled());
        FillClaim(form);
        // The summary is built from the signing date and the basis fields, so it also shows that
        // the form reacted to values set by code.
        EXPECT_EQ(form.SummaryEdit()->toPlainText(), QStringLiteral("2024-03-01签订的购销合同"));
        // The refused submit must leave the form open with its values, because the save that
        // follows sends those same values.
        form.SubmitButton()->click(); // a submit needs the debtor
        EXPECT_TRUE(
            HasBox(QStringLiteral("请选择对应的债务人，若在系统中找不到该债务人信息，\n请您邀请该债务人尽快免费注册成为"
                                  "radoruzizu（deve）的会员。")));
        form.SaveButton()->click();
    });
    view->AddButton()->click();
    auto req = LastRequest<pb::SaveRecvAndPayMsg_Request>(env->business, 13522);
    ASSERT_TRUE(req);
    EXPECT_TRUE(ran);
    const auto& r = req->recvandpaylist();
    // A missing counterparty is sent as "-1" in its three fields and not left empty. The debt form
    // does the same with its creditor.
    EXPECT_EQ(r.debtorcustid(), "-1");
    EXPECT_EQ(r.debtortype(), "-1");
    EXPECT_EQ(r.debtororgid(), "-1");
    EXPECT_EQ(r.fromflag(), "1");
    EXPECT_EQ(r.isoffset(), "1");
    EXPECT_EQ(r.istransfer(), "0");
    // "0" marks a saved draft; the submit test expects "1" in the same field.
    EXPECT_EQ(r.bizstate(), "0");
    EXPECT_EQ(r.amount(), "1000.50");
    EXPECT_EQ(r.duedate(), "2024-12-31");
    EXPECT_EQ(r.contractdate(), "2024-03-01");
    EXPECT_EQ(r.contracttype(), "1");
    EXPECT_EQ(r.contractno(), "HT-001");
    EXPECT_EQ(FromGbk(r.contractname()), QStringLiteral("购销合同"));
    EXPECT_EQ(FromGbk(r.crdsummary()), QStringLiteral("2024-03-01签订的购销合同"));
    EXPECT_EQ(r.creditorcustid(), "1042");
    EXPECT_EQ(r.creditortype(), "1");
    EXPECT_EQ(r.creditororgid(), "7");
    // An empty ID tells that this is a new record, not a change to a stored one.
    EXPECT_TRUE(r.id().empty());
    EXPECT_EQ(req->attachinf_size(), 0);
    // The saved draft closes the form without a message; the list starts again at page 1.
    ASSERT_TRUE(PumpUntil([&] { return !view->IsFormRunning(); }));
    auto list = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13521);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->currentpage(), 1);
    EXPECT_FALSE(HasBox(QStringLiteral("应收账款信息提交成功，请耐心等待后台审核。")));
    // No file was chosen, so the successful save must not start an upload.
    EXPECT_EQ(env->files.frameCount(13082), 0u);
}

TEST_F(DeclarationFlow, SubmitUploadsTheChosenFileOfFourMegabytes)
{
    QTemporaryDir dir;
    // 4194304 is 4 * 1024 * 1024, the largest size allowed. The second file is one byte longer, so
    // together they fix the limit as inclusive.
    const QString exact = MakeFile(dir, QStringLiteral("合同.pdf"), 4194304);
    const QString over = MakeFile(dir, QStringLiteral("大.pdf"), 4194305);
    auto* view = Show<ViewCrdRecord>();
    env->business.setReply(13530, ServiceCheck("1"));
    env->business.setReply(13526, CustomerPages("3001"));
    env->business.setReply(13522, SaveOk(13522, "88"));
    // The chooser reads this variable by reference at the time of the click. Assigning `exact` to
    // it later makes the second click pick the other file without a new chooser.
    QString chosen = over;
    CDeclarationFormBase::SetFileChooser([&](QWidget*) { return chosen; });
    WhenModal<CrdRecordAdd>([&](CrdRecordAdd& form) {
        // The picker opens on top of the form, a second modal inside the first, so its handler has
        // to be registered before the pick button is clicked.
        PickFirstCustomer(QStringLiteral("乙方"));
        form.PickButton()->click();
        EXPECT_EQ(form.DebtorNoEdit()->text(), QStringLiteral("C3001"));
        EXPECT_TRUE(form.DebtorNameEdit()->isReadOnly());
        FillClaim(form);
        form.ChooseFileButton()->click(); // one byte too many
        EXPECT_TRUE(HasBox(QStringLiteral("文件大小不能超过4M")));
        // A refused file must leave nothing behind, or its name would be shown although it is not
        // sent.
        EXPECT_TRUE(form.AttachNameEdit()->text().isEmpty());
        chosen = exact;
        form.ChooseFileButton()->click();
        EXPECT_EQ(form.AttachNameEdit()->text(), QStringLiteral("合同.pdf"));
        form.SubmitButton()->click(); // the question is answered Yes
    });
    view->AddButton()->click();
    auto req = LastRequest<pb::SaveRecvAndPayMsg_Request>(env->business, 13522);
    ASSERT_TRUE(req);
    EXPECT_TRUE(
        HasBox(QStringLiteral("请务必确认该笔应收账款信息准确、真实、有效，\n点击是之后，进入系统后台审核环节。")));
    EXPECT_EQ(req->recvandpaylist().bizstate(), "1");
    EXPECT_EQ(req->recvandpaylist().debtorcustid(), "3001");
    EXPECT_EQ(req->recvandpaylist().debtortype(), "0");
    ASSERT_EQ(req->attachinf_size(), 1);
    EXPECT_EQ(req->attachinf(0).attclass(), "0");
    // The request holds the full local path in GBK, while the form shows the file name alone. The
    // reply repeats this path, which links the upload to the chosen file.
    EXPECT_EQ(FromGbk(req->attachinf(0).filepath()), exact);

    // The upload carries the record ID "88", which is known only from the save reply, so this
    // frame can arrive only after the save has been answered.
    auto upload = env->files.waitForFrame(13082, 30s);
    ASSERT_TRUE(upload);
    pb::CustAttachMsg_Request sent;
    ASSERT_TRUE(sent.ParseFromString(upload->payload));
    // The content travels as a repeated field with one signed entry per byte, which is why 0xFF at
    // index 4095 reads as -1.
    EXPECT_EQ(sent.filedata_size(), 4194304);
    EXPECT_EQ(sent.filesize(), 4194304u);
    EXPECT_EQ(sent.filedata(4095), -1);
    EXPECT_EQ(sent.filedata(4096), 0);
    EXPECT_EQ(sent.id(), "88");
    EXPECT_EQ(sent.custid(), "1042");
    EXPECT_EQ(sent.attachclass(), "0");
    EXPECT_EQ(FromGbk(sent.originalname()), QStringLiteral("合同.pdf"));
    // File content belongs on the file connection. The same code on the business connection would
    // mean the wrong channel was used.
    EXPECT_EQ(env->business.frameCount(13082), 0u);
    EXPECT_TRUE(BoxShown(QStringLiteral("应收账款信息提交成功，请耐心等待后台审核。")));
    // Waiting for the workers before counting gives a second, unwanted upload the time to show up.
    EXPECT_TRUE(FileWorker::WaitForAll(20000));
    EXPECT_EQ(env->files.frameCount(13082), 1u);
}

TEST_F(DeclarationFlow, AServerPathInTheReplyIsNeverRead)
{
    auto* view = Show<ViewCrdRecord>();
    env->business.setReply(13530, ServiceCheck("1"));
    // The two entries differ in class. Class "0" is what the client uses for a local file, but
    // here nobody chose one, so the entry must lead to no upload. Class "1" is a file already
    // stored, which is sent on by its name.
    pb::CustAttachInfoBean serverPath, stored;
    serverPath.set_attclass("0");
    serverPath.set_filepath("/etc/hostname");
    stored.set_attclass("1");
    stored.set_filepath("/srv/files/old.pdf");
    stored.set_attachname(Gbk("旧合同.pdf"));
    stored.set_oldid("55");
    env->business.setReply(13522, SaveOk(13522, "90", { serverPath, stored }));
    WhenModal<CrdRecordAdd>([&](CrdRecordAdd& form) {
        FillClaim(form);
        form.SaveButton()->click();
    });
    view->AddButton()->click();
    ASSERT_TRUE(env->business.waitForFrame(13522));
    auto upload = env->files.waitForFrame(13082, 10s);
    ASSERT_TRUE(upload);
    EXPECT_TRUE(FileWorker::WaitForAll(10000));
    // A count of exactly one, taken after the workers are done, is what shows that the class "0"
    // entry was skipped. The checks below then show which of the two was sent.
    ASSERT_EQ(env->files.frameCount(13082), 1u);
    pb::CustAttachMsg_Request sent;
    ASSERT_TRUE(sent.ParseFromString(upload->payload));
    EXPECT_EQ(sent.attachclass(), "1"); // the stored file travels by name
    // No bytes are sent for a stored file; the stored path and the old record ID identify it.
    EXPECT_EQ(sent.filedata_size(), 0);
    EXPECT_EQ(sent.filename(), "/srv/files/old.pdf");
    EXPECT_EQ(sent.oldid(), "55");
}

// The rule needs three things at once: an enterprise creditor, an enterprise debtor and the basis
// "借条借据". Either of the last two can be chosen last, so the form has to check on both the basis
// change and the customer choice.
TEST_F(DeclarationFlow, EnterpriseIouIsRefusedInBothOrders)
{
    auto* view = Show<ViewCrdRecord>();
    env->business.setReply(13530, ServiceCheck("1"));
    env->business.setReply(13526, CustomerPages("3002", "1"));
    WhenModal<CrdRecordAdd>([&](CrdRecordAdd& form) {
        // An enterprise debtor first, then "借条借据": refused, back to "合同" with its labels.
        PickFirstCustomer(QStringLiteral("企业"));
        form.PickButton()->click();
        EXPECT_EQ(form.DebtorNoEdit()->text(), QStringLiteral("C3002"));
        form.BasisCombo()->setCurrentIndex(1);
        // The handler is called directly after the index is set, so the check does not depend on
        // the combo box reporting a change made by code.
        form.OnBasisChange();
        EXPECT_TRUE(HasBox(QStringLiteral("当债权人、债务人均为企业时，债权依据不能是“借条借据”，请重新选择。")));
        // Combo index 0 is basis type 1 and index 1 is type 2. Besides the type, the labels and
        // the contract number field must return as well, or the form would show one basis and save
        // another.
        EXPECT_EQ(form.BasisType(), 1);
        EXPECT_EQ(form.DateLabel()->text(), QStringLiteral("签订日期"));
        EXPECT_EQ(form.Field1Label()->text(), QStringLiteral("合同号"));
        EXPECT_FALSE(form.Field1Edit()->isHidden());

        // "借条借据" first (no debtor), then an enterprise debtor: refused, not taken.
        form.OnClearCounterparty();
        form.BasisCombo()->setCurrentIndex(1);
        form.OnBasisChange();
        EXPECT_EQ(form.BasisType(), 2);
        EXPECT_TRUE(form.Field1Edit()->isHidden());
        // The first half has already recorded the same message. Without clearing, the check below
        // would pass on that older box.
        MessageBoxHook::Clear();
        PickFirstCustomer(QStringLiteral("企业"));
        form.PickButton()->click();
        EXPECT_TRUE(HasBox(QStringLiteral("当债权人、债务人均为企业时，债权依据不能是“借条借据”，请重新选择。")));
        EXPECT_TRUE(form.DebtorNoEdit()->text().isEmpty());
        // An empty number field alone would not prove the refusal, since the party is held
        // separately from the fields; it has to keep "-1", the value for no counterparty.
        EXPECT_EQ(form.m_party.custId, QStringLiteral("-1"));
        form.reject();
    });
    view->AddButton()->click();
    // Two picker queries show that both halves of the handler ran. The form must have ended as
    // well, so that no modal dialog remains when the test returns.
    ASSERT_TRUE(PumpUntil([&] { return env->business.frameCount(13526) >= 2 && !view->IsFormRunning(); }));
}

// The debt form mirrors the claim form: the own customer is the debtor and the creditor is picked.
// The refused creditor stays out, and the same form is then saved as a draft without one.
TEST_F(DeclarationFlow, DebtFormRefusesAnEnterpriseCreditorForIouAndSendsItsFields)
{
    auto* view = Show<CPayApplyView>();
    env->business.setReply(13530, ServiceCheck("1"));
    env->business.setReply(13526, CustomerPages("3003", "1"));
    env->business.setReply(13511, SaveOk(13511, "91"));
    WhenModal<CCrdToPayDlg>([&](CCrdToPayDlg& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("债务登记"));
        EXPECT_EQ(form.DebtorNoEdit()->text(), QStringLiteral("C20190001"));
        EXPECT_TRUE(form.DebtorNameEdit()->isReadOnly());
        EXPECT_EQ(form.ExampleEdit()->text(),
            QStringLiteral("依据双方于XXX年XX月XX日签订的XXX合同，合同总额为XXX元，截至本次申报日，应付金额为XXX元。"));
        // The basis is chosen before the creditor, so the refusal has to come from the customer
        // choice.
        form.BasisCombo()->setCurrentIndex(1);
        form.OnBasisChange();
        PickFirstCustomer(QStringLiteral("企业"));
        form.PickButton()->click();
        EXPECT_TRUE(HasBox(QStringLiteral("当债权人、债务人均为企业时，债权依据不能是“借条借据”，请重新选择。")));
        EXPECT_TRUE(form.CreditorNoEdit()->text().isEmpty()); // not taken
        form.SaveButton()->click(); // empty amount: told, nothing sent
        EXPECT_TRUE(HasBox(QStringLiteral("请输入有效的债权数额")));
        form.AmountEdit()->SetWindowText(QStringLiteral("88"));
        form.DueDate()->SetChecked(true);
        // The due date and the signing date are set to the same day to test the edge of the date
        // check.
        form.DueDate()->SetDateTime(QDateTime(QDate(2024, 6, 30), QTime()));
        form.SignDate()->SetChecked(true);
        form.SignDate()->SetDateTime(QDateTime(QDate(2024, 6, 30), QTime())); // equal to the due date: accepted
        form.SaveButton()->click();
    });
    view->AddButton()->click();
    auto req = LastRequest<pb::SaveRecvAndPayMsg_Request>(env->business, 13511);
    ASSERT_TRUE(req);
    const auto& r = req->recvandpaylist();
    EXPECT_EQ(r.fromflag(), "2");
    // These show that nothing of the refused creditor is left in the request, not even its type.
    EXPECT_EQ(r.creditorcustid(), "-1");
    EXPECT_EQ(r.creditortype(), "-1");
    EXPECT_EQ(r.creditororgid(), "-1");
    EXPECT_EQ(r.debtorcustid(), "1042");
    EXPECT_EQ(r.debtorcustno(), "C20190001");
    EXPECT_EQ(r.contracttype(), "2");
    // The wording follows the basis: an IOU is "出具", where a contract is "签订".
    EXPECT_EQ(FromGbk(r.crdsummary()), QStringLiteral("2024-06-30出具的借条借据"));
    ASSERT_TRUE(PumpUntil([&] { return !view->IsFormRunning(); }));
    // 13511 keeps the current page.
    ASSERT_TRUE(env->business.waitForFrame(13510));
}

// Covers how the filters of both views become request fields. A date that is not checked is sent
// empty, and the first status entry is sent as "-1".
TEST_F(DeclarationFlow, FirstQueryFieldsAndDateRefusal)
{
    auto* view = Show<ViewCrdRecord>();
    view->OnViewQuery(2839);
    auto req = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13521);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->startdate(), "");
    EXPECT_EQ(req->enddate(), "");
    EXPECT_EQ(req->bizstate(), "-1");
    EXPECT_EQ(req->fromflag(), "1");
    EXPECT_EQ(req->creditorcustid(), "1042");
    // The records view names only the own side, the creditor. The debtor field has to be absent,
    // not empty; the payables view further down fills the debtor side instead.
    EXPECT_FALSE(req->has_debtorcustid());
    EXPECT_EQ(req->currentpage(), 1);
    EXPECT_EQ(req->showcount(), 12);

    view->StartDate()->SetChecked(true);
    view->EndDate()->SetChecked(true);
    // The start lies one day after the end, the smallest wrong range. Moving it back to the same
    // day makes the range valid, so equal dates are accepted.
    view->StartDate()->SetDateTime(QDateTime(QDate(2024, 3, 2), QTime()));
    view->EndDate()->SetDateTime(QDateTime(QDate(2024, 3, 1), QTime()));
    view->QueryButton()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("申报开始时间不能大于申报结束时间")));
    view->StartDate()->SetDateTime(QDateTime(QDate(2024, 3, 1), QTime()));
    view->StatusCombo()->setCurrentIndex(2); // 待审核
    view->QueryButton()->click();
    // The refused query sent nothing, so the valid one is the second request. The count of 2 below
    // confirms it.
    auto dated = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13521, 2);
    ASSERT_TRUE(dated);
    EXPECT_EQ(env->business.frameCount(13521), 2u);
    EXPECT_EQ(dated->startdate(), "2024-03-01");
    EXPECT_EQ(dated->enddate(), "2024-03-01");
    // Index 2 is sent as "1" and index 0 as "-1", so a status value is the combo index minus one
    // in these cases.
    EXPECT_EQ(dated->bizstate(), "1");
    // Puts the filters back, so that a later query on this view does not carry them along.
    view->StartDate()->SetChecked(false);
    view->EndDate()->SetChecked(false);
    view->StatusCombo()->setCurrentIndex(0);

    auto* payables = Show<CPayApplyView>();
    payables->OnViewQuery(2840);
    auto pay = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13510);
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->fromflag(), "2");
    EXPECT_EQ(pay->debtorcustid(), "1042");
    EXPECT_EQ(pay->bizstate(), "-1");
}

// Runs the action buttons against rows in different states. A permitted action must send its
// request for the selected record; a refused one must show its message and send nothing.
TEST_F(DeclarationFlow, ActionStateTable)
{
    auto* view = Show<ViewCrdRecord>();
    // Statuses as the list carries them: texts, with and without BIZSTATEVAL.
    auto frozen = Rec("13", "对方已确认", 4);
    // This row tests the revoke rule by its amount: even 0.50 frozen is enough to refuse it.
    frozen.set_freezeamount("0.50");
    Fill(13521,
        ListOf({ Rec("10", "待提交", 0), Rec("11", "待审核"), Rec("12", "审核不通过", 2), frozen,
                   Rec("14", "对方拒绝确认"), Rec("15", "待对方确认", 3) },
            6));
    ASSERT_EQ(view->List()->GetItemCount(), 6);
    // The amount gets thousands separators but keeps its one decimal: "12345.6" is not padded to
    // "12,345.60".
    EXPECT_EQ(view->List()->GetItemText(0, 4), QStringLiteral("12,345.6"));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页  总页数:1  总条数:6"));

    struct Case {
        int row;
        QPushButton* button;
        const char* box; // empty: no refusal
        std::uint32_t code; // request sent (0: none)
    };
    // Row numbers refer to the list filled above. Rows 1 and 4 have no numeric status, so row 1
    // also shows that the state rules work from the text: it may be revoked but not edited.
    const Case cases[] = {
        { 0, view->EditButton(), "", 13524 },
        { 1, view->EditButton(), "只有处理状态为待提交的记录才允许编辑", 0 },
        { 0, view->DeleteButton(), "确认删除该记录？", 13532 },
        { 1, view->DeleteButton(), "确认删除该记录？", 13532 },
        { 2, view->DeleteButton(), "该记录当前状态不允许删除", 0 },
        { 0, view->RevokeButton(), "该应收账款信息不能撤销", 0 },
        { 1, view->RevokeButton(), "确认撤销该记录？", 13533 },
        { 3, view->RevokeButton(), "该应收账款信息不能撤销", 0 }, // 0.50 frozen
        { 5, view->RevokeButton(), "确认撤销该记录？", 13533 },
    };
    for (const Case& c : cases) {
        // Both records are cleared for each case, since several cases share a message or a code
        // and would otherwise pass on what an earlier case left behind.
        env->business.clearFrames();
        MessageBoxHook::Clear();
        view->List()->SelectRow(c.row);
        c.button->click();
        const QString box = QString::fromUtf8(c.box);
        if (!box.isEmpty())
            EXPECT_TRUE(HasBox(box)) << c.row << " " << c.box;
        else
            EXPECT_TRUE(MessageBoxHook::Records().empty()) << c.row;
        if (c.code) {
            auto frame = env->business.waitForFrame(c.code, 2s);
            ASSERT_TRUE(frame) << c.row << " " << c.code;
            pb::MyRecvAndPayMsg_Request r;
            r.ParseFromString(frame->payload);
            // Compares with the ID of the clicked row, so an action applied to another row fails
            // here.
            EXPECT_EQ(r.id(), view->RowId(c.row).toStdString());
            // Of the requests in this table, only the revoke (13533) carries the customer number.
            EXPECT_EQ(r.has_custno(), c.code == 13533);
        } else {
            // The pump gives a wrongly sent request time to arrive. The count below covers frames
            // of all codes, so a request under another code is caught too.
            Pump(20);
            EXPECT_EQ(env->business.frames().size(), 0u) << c.row << " " << c.box;
        }
    }

    // No row: told, nothing sent.
    MessageBoxHook::Clear();
    // The row of the last case is still selected, so the selection has to be dropped to reach the
    // message for a missing row.
    view->List()->clearSelection();
    view->EditButton()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("请选择一条记录")));

    // Re-declaring asks the service first, then checks the state.
    env->business.setReply(13530, ServiceCheck("1"));
    env->business.clearFrames();
    MessageBoxHook::Clear();
    view->List()->SelectRow(5); // 待对方确认
    view->RedeclareButton()->click();
    EXPECT_TRUE(BoxShown(QStringLiteral("该记录当前状态不允许重新申报")));
    // The service check was answered with "1", so the state check alone stopped the action before
    // the detail was requested.
    EXPECT_EQ(env->business.frameCount(13524), 0u);
}

// Declaring again copies a refused record into a new one. The list reply supplies the row, the
// detail reply fills the form, and the save must create a record without touching number 55.
TEST_F(DeclarationFlow, RedeclareOpensTheOldRecordAndSavesANewOne)
{
    auto* view = Show<ViewCrdRecord>();
    Fill(13521, ListOf({ Rec("55", "对方拒绝确认", 5) }, 1));
    auto detail = Rec("55", "对方拒绝确认", 5);
    detail.set_attachname(Gbk("旧合同.pdf"));
    detail.set_attachsavename("/srv/files/55.pdf");
    detail.set_contracttype("3");
    detail.set_contractname(Gbk("民事判决书"));
    detail.set_productorgname(Gbk("示范法院"));
    detail.set_contractdate("2024-01-10");
    detail.set_duedate("2024-09-30");
    detail.set_amount("500");
    detail.set_isoffset("1");
    // The remark belongs to the old record. It is set here so that the form can be shown to leave
    // it out.
    detail.set_remark(Gbk("审核意见"));
    detail.set_crdsummary(Gbk("2024-01-10生效的民事判决书"));
    env->business.setReply(13530, ServiceCheck("1"));
    env->business.setReply(13524, ListOf({ detail }, 1).SerializeAsString());
    env->business.setReply(13522, SaveOk(13522, "56"));
    WhenModal<CrdRecordAdd>([&](CrdRecordAdd& form) {
        EXPECT_TRUE(form.m_bRedeclare);
        // The form starts without a record ID although the detail has "55"; with the ID kept, the
        // save would overwrite the old record.
        EXPECT_TRUE(form.m_strRecordId.isEmpty());
        // The two text fields change their meaning with the basis. For type 3 they hold the
        // document name and the issuing body; for a contract they hold its number and name.
        EXPECT_EQ(form.Field1Edit()->text(), QStringLiteral("民事判决书"));
        EXPECT_EQ(form.Field2Label()->text(), QStringLiteral("制作机关"));
        EXPECT_EQ(form.ExampleEdit()->text(),
            QStringLiteral("依据由XXX法院制作的于XXX年XX月XX日生效的XXX法律文书，截至本次申报日，应收金额为XXX元。"));
        EXPECT_TRUE(form.RemarkEdit()->toPlainText().isEmpty());
        // The old status would open a record view-only. Declaring again has to leave the form
        // editable regardless.
        EXPECT_TRUE(form.SaveButton()->isEnabled());
        form.SaveButton()->click();
    });
    view->List()->SelectRow(0);
    view->RedeclareButton()->click();
    auto req = LastRequest<pb::SaveRecvAndPayMsg_Request>(env->business, 13522);
    ASSERT_TRUE(req);
    EXPECT_TRUE(req->recvandpaylist().id().empty());
    EXPECT_EQ(req->recvandpaylist().contracttype(), "3");
    EXPECT_EQ(FromGbk(req->recvandpaylist().productorgname()), QStringLiteral("示范法院"));
    ASSERT_EQ(req->attachinf_size(), 1);
    // The attachment goes along as class "1" with its stored path and the old record ID, so the
    // user need not choose the file again.
    EXPECT_EQ(req->attachinf(0).attclass(), "1");
    EXPECT_EQ(req->attachinf(0).filepath(), "/srv/files/55.pdf");
    EXPECT_EQ(req->attachinf(0).oldid(), "55");
    ASSERT_TRUE(PumpUntil([&] { return !view->IsFormRunning(); }));
}

TEST_F(DeclarationFlow, StoredRecordsOpenViewOnlyAndEmptyDetailsOpenNothing)
{
    auto* view = Show<ViewCrdRecord>();
    Fill(13521, ListOf({ Rec("21", "待审核") }, 1));
    auto detail = Rec("21", "待审核"); // a status text only: view-only, not a draft
    detail.set_attachname(Gbk("a.pdf"));
    detail.set_attachsavename("/srv/a.pdf");
    env->business.setReply(13524, ListOf({ detail }, 1).SerializeAsString());
    QStringList downloads;
    // Replaces the real download and records its three arguments in one flat list, so a size of 3
    // means one download.
    CDeclarationFormBase::SetDownloader(
        [&](const QString& id, const QString& stored, const QString& name) { downloads << id << stored << name; });
    WhenModal<CrdRecordAdd>([&](CrdRecordAdd& form) {
        EXPECT_TRUE(form.IsViewOnly());
        EXPECT_FALSE(form.SaveButton()->isEnabled());
        EXPECT_FALSE(form.AmountEdit()->isEnabled());
        EXPECT_TRUE(form.DescriptionEdit()->isReadOnly());
        EXPECT_TRUE(form.DownloadButton()->isEnabled());
        // Viewing must still allow the download, although the amount and the save button are
        // disabled.
        form.DownloadButton()->click();
        form.reject();
    });
    view->List()->SelectRow(0);
    view->OnListDoubleClicked();
    ASSERT_TRUE(PumpUntil([&] { return downloads.size() == 3; }));
    EXPECT_EQ(downloads, (QStringList { QStringLiteral("21"), QStringLiteral("/srv/a.pdf"), QStringLiteral("a.pdf") }));
    ASSERT_TRUE(PumpUntil([&] { return !view->IsFormRunning(); }));

    // A detail reply without a record: told, no form.
    MessageBoxHook::Clear();
    // An empty detail comes in without a request. The pump afterwards gives a form that is opened
    // late the time to appear, so the two checks below mean something.
    Fill(13524, ListOf({}, 0));
    EXPECT_TRUE(HasBox(QStringLiteral("未获取到该条信息")));
    Pump(30);
    EXPECT_FALSE(view->IsFormRunning());
    EXPECT_EQ(view->Form(), nullptr);
}

TEST_F(DeclarationFlow, ClosedServiceAsksAndYesSendsOnlyTheCustomer)
{
    auto* view = Show<ViewCrdRecord>();
    // Tries several answers other than "1", including text that is not a number. They all have to
    // count as a closed service, so a failed conversion cannot open the form.
    for (const char* closed : { "0", "", "abc" }) {
        env->business.clearFrames();
        MessageBoxHook::Clear();
        env->business.setReply(13530, ServiceCheck(closed));
        view->AddButton()->click();
        auto check = LastRequest<pb::CancelSaleCrdMsg_Request>(env->business, 13530);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->custid(), 1042u);
        ASSERT_TRUE(BoxShown(QStringLiteral("您尚未开通此项服务，是否立即开通？"))) << closed;
        // The question is answered Yes unless a test sets another answer, so the request to open
        // the service follows on its own.
        auto open = LastRequest<pb::CrdCloseProtocolMsg_Request>(env->business, 13535);
        ASSERT_TRUE(open);
        EXPECT_EQ(open->custid(), 1042u);
        // Optional fields have to be absent, not set to a default. That is why presence is checked
        // and not the value.
        EXPECT_FALSE(open->has_clienttype());
        EXPECT_FALSE(open->has_opertype());
        EXPECT_FALSE(view->IsFormRunning());
    }
    // No: nothing more.
    env->business.clearFrames();
    MessageBoxHook::Clear();
    // Applies to the next box and so has to be set before the click that leads to the question.
    MessageBoxHook::SetNextAnswer(QMessageBox::No);
    view->AddButton()->click();
    ASSERT_TRUE(BoxShown(QStringLiteral("您尚未开通此项服务，是否立即开通？")));
    Pump(50);
    EXPECT_EQ(env->business.frameCount(13535), 0u);
}

TEST_F(DeclarationFlow, PayablesPageTextAndKeptPage)
{
    auto* view = Show<CPayApplyView>();
    Fill(13510, ListOf({ Rec("1", "待提交", 0), Rec("2", "待审核", 1), Rec("3", "已关闭", 6) }, 3));
    // The payables view spaces its page text differently from the records view and ends it with a
    // blank. The comparison is exact, so the two texts cannot be swapped or shared.
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页   总页数:1    总条数:3 "));
    EXPECT_EQ(view->List()->horizontalHeaderItem(5)->text(), QStringLiteral("债权人"));
    EXPECT_EQ(view->List()->GetItemText(0, 5), QStringLiteral("甲方公司"));

    std::vector<pb::RecvAndPayBean> page;
    for (int i = 0; i < 12; ++i)
        page.push_back(Rec(std::to_string(100 + i).c_str(), "待提交", 0));
    // 30 records at 12 a page make 3 pages, which lets the next button work. The frames are
    // cleared afterwards, so the request found below comes from that click.
    Fill(13510, ListOf(page, 30));
    env->business.clearFrames();
    view->PagerBar()->NextButton()->click();
    auto next = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13510);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->currentpage(), 2);
    // Answers the request for page 2, so the view has really arrived there before it is left.
    Fill(13510, ListOf(page, 30));
    // Back to the view later: the same page is asked for.
    Show<ViewCrdRecord>();
    Show<CPayApplyView>()->OnViewQuery(2840);
    auto again = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13510, 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->currentpage(), 2);
    // After a delete leaves one page, the page goes back to it.
    Fill(13510, ListOf({ Rec("1", "待提交", 0) }, 12));
    // The pager counts from 0 while the text counts from 1. A total of 12 fits one page, so the
    // view cannot stay on page 2 and falls back to index 0.
    EXPECT_EQ(view->Pager().PageIndex(), 0);
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页   总页数:1    总条数:12 "));
}

// Redeclaring creates the form before its detail arrives. When the detail is empty, that form
// stays behind unused, and a later add must not open it with its redeclare flag still set.
TEST_F(DeclarationFlow, PayablesAddAfterAnEmptyRedeclareDetailOpensAFreshForm)
{
    auto* view = Show<CPayApplyView>();
    Fill(13510, ListOf({ Rec("31", "审核不通过", 2) }, 1));
    env->business.setReply(13530, ServiceCheck("1"));
    env->business.setReply(13513, ListOf({}, 0).SerializeAsString()); // the record is gone
    view->List()->SelectRow(0);
    view->RedeclareButton()->click();
    auto detail = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13513);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->id(), "31");
    // The form exists and is marked for redeclaring, but it does not run. This is the leftover
    // state that the rest of the test needs.
    ASSERT_TRUE(PumpUntil([&] { return view->Form() && view->Form()->m_bRedeclare; }));
    Pump(30);
    EXPECT_FALSE(view->IsFormRunning());

    bool fresh = false;
    WhenModal<CCrdToPayDlg>([&](CCrdToPayDlg& form) {
        // Both signs are checked: the flag and the record. The result is kept in a variable so
        // that the test body can also tell that the handler ran.
        fresh = !form.m_bRedeclare && form.m_record.id().empty();
        form.reject();
    });
    view->AddButton()->click();
    ASSERT_TRUE(
        PumpUntil([&] { return env->business.frameCount(13530) >= 2 && !view->IsFormRunning() && !view->Form(); }));
    EXPECT_TRUE(fresh);

    // Double-click without a row asks for ID "0"; an empty answer opens nothing.
    env->business.clearFrames();
    view->List()->clearSelection();
    view->OnListDoubleClicked();
    auto zero = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13513);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->id(), "0");
}

TEST_F(DeclarationFlow, RefusedDeleteIsToldAndDoneDeleteRequeries)
{
    auto* view = Show<ViewCrdRecord>();
    pb::MyRecvAndPayMsg_Response refused;
    refused.mutable_responsemsg()->set_rescode(5);
    refused.mutable_responsemsg()->set_resmsg(Gbk("记录已被处理"));
    // A refusal is shown with the server's own text. Replies are dispatched directly, so no row
    // and no question are needed.
    Dispatcher::Instance().DispatchResponse(13532, kConnBusiness, refused.SerializeAsString());
    EXPECT_TRUE(HasBox(QStringLiteral("记录已被处理")));
    // A reply without a result code counts as success and leads to a new list query.
    Dispatcher::Instance().DispatchResponse(13533, kConnBusiness, ListOf({}, 0).SerializeAsString());
    ASSERT_TRUE(env->business.waitForFrame(13521));
    // A payables reply while the records view is active refreshes nothing.
    env->business.clearFrames();
    Dispatcher::Instance().DispatchResponse(13512, kConnBusiness, ListOf({}, 0).SerializeAsString());
    // Gives a wrong refresh time to reach the peer before the absence of one is checked.
    Pump(50);
    EXPECT_EQ(env->business.frameCount(13510), 0u);
    // A refused list keeps the rows.
    Fill(13521, ListOf({ Rec("1", "待提交", 0) }, 1));
    Dispatcher::Instance().DispatchResponse(13521, kConnBusiness, refused.SerializeAsString());
    EXPECT_EQ(view->List()->GetItemCount(), 1);
}

// The first number of the message decides the title: 1 gives the agreement title and 0 leaves it
// empty. Each message adds two strings, so the titles are at index 1 and 3.
TEST_F(DeclarationFlow, TextRepliesShowInTheViewerWithTheAgreementTitle)
{
    auto* view = Show<ViewCrdRecord>();
    QStringList shown;
    env->app->Ui().showHtmlDocument = [&](const QString& html, const QString& title) { shown << html << title; };
    PostAppMessage(view, WM_APP_REPLY_TEXT, 1, 0, nullptr, "<p>协议</p>");
    PostAppMessage(view, WM_APP_REPLY_TEXT, 0, 0, nullptr, "<p>合同</p>");
    ASSERT_TRUE(PumpUntil([&] { return shown.size() == 4; }));
    EXPECT_EQ(shown.at(1), QStringLiteral("网上申报服务协议"));
    EXPECT_TRUE(shown.at(3).isEmpty());
    // The handler refers to a local list and the application outlives this test, so it has to be
    // removed here.
    env->app->Ui().showHtmlDocument = nullptr;
}

// A save reply can come when its form has gone. A refusal then leads to nothing, while a success
// still reloads the list from page 1.
TEST_F(DeclarationFlow, SaveRepliesWithoutAFormStillRefreshAndNothingElse)
{
    auto* view = Show<ViewCrdRecord>();
    ASSERT_FALSE(view->IsFormRunning());
    pb::SaveRecvAndPayMsg_Response refused;
    refused.mutable_responsemsg()->set_rescode(3);
    refused.mutable_responsemsg()->set_resmsg(Gbk("重复申报"));
    Dispatcher::Instance().DispatchResponse(13522, kConnBusiness, refused.SerializeAsString());
    Pump(30);
    EXPECT_TRUE(MessageBoxHook::Records().empty()); // no form: nobody to tell
    EXPECT_EQ(env->business.frameCount(13521), 0u);

    pb::SaveRecvAndPayMsg_Response done;
    done.set_id("99");
    auto* entry = done.add_attachinf();
    entry->set_attclass("0");
    // With no form there is no file that the user chose, so this path must not be read or sent.
    // The frame count at the end of the test checks this.
    entry->set_filepath("/etc/hostname");
    Dispatcher::Instance().DispatchResponse(13522, kConnBusiness, done.SerializeAsString());
    auto list = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13521);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->currentpage(), 1);
    EXPECT_TRUE(FileWorker::WaitForAll(5000));
    EXPECT_EQ(env->files.frameCount(13082), 0u);
}

TEST_F(DeclarationFlow, EnterMovesTheFocusAndTheLinkOpensTheIntroduction)
{
    auto* view = Show<ViewCrdRecord>();
    // The form is created directly, not through the view, so the test has to initialize it before
    // showing it.
    CrdRecordAdd form(view);
    form.EnsureInitialized();
    form.show();
    form.activateWindow();
    form.Field1Edit()->setFocus();
    // Key events are sent only once the field really has the focus; otherwise the later check that
    // it lost the focus would prove nothing.
    ASSERT_TRUE(PumpUntil([&] { return form.Field1Edit()->hasFocus(); }));
    QTest::keyClick(form.Field1Edit(), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Field1Edit()->hasFocus());
    form.DescriptionEdit()->setFocus();
    QTest::keyClick(form.DescriptionEdit(), Qt::Key_Return);
    EXPECT_TRUE(form.DescriptionEdit()->toPlainText().isEmpty()); // no line break either
    form.reject();

    QStringList opened;
    SetOpenUrlHook([&](const QUrl& url) { opened << url.toString(); });
    view->OnViewQuery(2839);
    QTest::mouseClick(view->IntroLink(), Qt::LeftButton);
    // The hook refers to a local list and is removed before the checks, so later links do not
    // reach it.
    SetOpenUrlHook({});
    EXPECT_EQ(opened, QStringList { QStringLiteral("https://www.example.com/offset/intro.html") });
}

TEST_F(DeclarationFlow, ChecksAndTheDetailUseTheFirstSelectedRow)
{
    auto* view = Show<ViewCrdRecord>();
    Fill(13521, ListOf({ Rec("41", "待提交", 0), Rec("42", "待审核", 1), Rec("43", "待提交", 0) }, 3));
    view->List()->selectRow(0);
    // Adds row 2 to the selection without clearing row 0. Rows 0 and 2 are both drafts, so editing
    // is allowed for either, and only the requested ID shows which one was used.
    view->List()->selectionModel()->select(
        view->List()->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(view->List()->GetSelectedRows().size(), 2);
    view->EditButton()->click();
    auto detail = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13524);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->id(), "41");
}

TEST_F(DeclarationFlow, TheSiteNameIsASettingWithTheBuiltInDefault)
{
    QTemporaryDir config;
    // Has to come before the first read: it moves the user settings to an empty temporary folder,
    // so the default is seen and the real settings of the user are not changed.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    EXPECT_EQ(AppSettings::LedgerSiteName(), QStringLiteral("radoruzizu（deve）"));
    EXPECT_TRUE(CDlgSelectCustInfo::HintText().contains(QStringLiteral("radoruzizu（deve）")));
    // The temporary settings object is destroyed at the end of the statement, which writes the
    // value out, so the next read finds it.
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("qvledger"))
        .setValue(QStringLiteral("Ledger/SiteName"), QStringLiteral("示范债权平台"));
    EXPECT_EQ(AppSettings::LedgerSiteName(), QStringLiteral("示范债权平台"));
    EXPECT_TRUE(CDlgSelectCustInfo::HintText().contains(QStringLiteral("示范债权平台")));
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("qvledger"))
        .setValue(QStringLiteral("Ledger/SiteName"), QStringLiteral("  "));
    // A name made of blanks counts as not set, and the built-in default comes back.
    EXPECT_EQ(AppSettings::LedgerSiteName(), QStringLiteral("radoruzizu（deve）"));
}

} // namespace declarationflowtest
