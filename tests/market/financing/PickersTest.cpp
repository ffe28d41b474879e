// The directed-sale pickers (the directed-customers dialog against the loopback peer,
// the frequent-customer and group pickers) and the fee description dialog against a
// local web server.
#include "market/MarketTestSupport.h"
#include "market/PeerFrameEnv.h"

#include "frame/COfflineBrowser.h"
#include "market/MarketArea.h"
#include "market/financing/CFinanceFeeDlg.h"
#include "market/financing/CSelRegularCustomDlg.h"
#include "market/financing/CSelectGroupDlg.h"
#include "market/financing/DirectedSaleDlg.h"
#include "support/AccessibleNames.h"
#include "ui/CMyListCtrl.h"

#include "MyTradeInfo.pb.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace pickerstest {

using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;
using peerframe::Pump;
using peerframe::PumpUntil;

namespace {

// Starts the application and the peer for each test. The dialogs are made in the tests themselves,
// so they are destroyed before env.
struct Pickers : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(env.Start(
            [](CclaimdeskApp&) { RegisterMarketReplies(); }, [](CclaimdeskApp& a) { RegisterMarketArea(a); }));
    }
    // Opens the dialog (not modally) with `rows` as the pane's request.
    void Open(CSpecialDirectionDlg& dlg, std::initializer_list<std::pair<const char*, const char*>> rows = {})
    {
        // Cleared first, so the pane's request holds just the rows given here. It has to be
        // complete before show(), since the fields are filled from it on opening.
        dlg.m_reqInitial.Clear();
        for (const auto& r : rows) {
            auto* c = dlg.m_reqInitial.add_custlist();
            c->set_custno(r.first);
            c->set_custname(Utf8ToGbk(r.second));
        }
        // show() instead of exec() returns at once, which leaves the test free to type and click.
        // The short pump lets the events of the opening run before fields are read.
        dlg.show();
        dlg.activateWindow();
        Pump(30);
    }
    peerframe::Env env;
};

// Builds the serialized answer to the check of the typed customers. The row counts from 1 like the
// rows of the dialog, and the tests pass 0 with an accepted check.
std::string Check(int code, const char* text, int row)
{
    pb::PublishCustMsg::Response r;
    r.mutable_responsemsg()->set_rescode(code);
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(text));
    r.set_errrow(row);
    return r.SerializeAsString();
}

} // namespace

TEST_F(Pickers, TypingErrorsAreCaughtBeforeAnythingIsSent)
{
    markettest::BoxRecorder boxes;
    CSpecialDirectionDlg dlg;
    Open(dlg);
    // The static pointer gives the dialog that is open now. It is tested again after closing,
    // where it has to be null.
    ASSERT_EQ(CSpecialDirectionDlg::OpenDialog(), &dlg);
    struct Case {
        int rowA;
        const char* a;
        int rowB;
        const char* b;
        const char* text;
        const char* title;
        int focusRow;
    };
    // Numbers are compared without their outer blanks, so " 100" in row 2 equals "100" in row 5,
    // and the focus goes to the later of the two. The third case has two different numbers, so the
    // duplicate check passes and the user's own number in row 3 is what is refused.
    const Case cases[] = {
        { 2, " 100", 5, "100", "第 2 组的客户号与第 5 组的客户号重复！", "客户号重复", 5 },
        { 1, "7", 10, "7 ", "第 1 组的客户号与第 10 组的客户号重复！", "客户号重复", 10 },
        { 3, " C20190001 ", 4, "200", "不可以推送给自己", "提示", 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this the "100" in rows 2 and 5 would still be there in the second case and could
        // be reported in place of the "7" in rows 1 and 10.
        for (int k = 1; k <= 10; ++k)
            dlg.NumberEdit(k)->clear();
        dlg.NumberEdit(c.rowA)->setText(QString::fromUtf8(c.a));
        dlg.NumberEdit(c.rowB)->setText(QString::fromUtf8(c.b));
        // The recorder goes on counting over all cases, so each one compares with the count it
        // started from.
        const std::size_t before = boxes.count();
        markettest::Click(dlg.OkButton());
        ASSERT_EQ(boxes.count(), before + 1);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(boxes.last().icon, QMessageBox::Warning);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.focusWidget(), dlg.NumberEdit(c.focusRow));
    }
    // Gives a request sent by mistake the time to reach the peer, so that the zero below means
    // something.
    Pump(50);
    EXPECT_EQ(env.peer.frameCount(13761), 0u);
}

TEST_F(Pickers, TheServersCheckFocusesTheBadRowAndAcceptanceClosesWithTheList)
{
    markettest::BoxRecorder boxes;
    CSpecialDirectionDlg dlg;
    // The second row is empty in both fields, as a saved request may hold it, and is typed over
    // below.
    Open(dlg, { { "300", "丙公司" }, { "", "" } });
    EXPECT_EQ(dlg.NumberEdit(1)->text(), QStringLiteral("300"));
    EXPECT_EQ(dlg.NameEdit(1)->text(), QStringLiteral("丙公司"));
    dlg.NumberEdit(2)->setText(QStringLiteral("200"));
    // A name without a number doesn't count as a customer. Rows 1, 2 and 6 are thus the ones that
    // are sent, as entries 0, 1 and 2.
    dlg.NameEdit(4)->setText(QStringLiteral("只有名称"));
    dlg.NumberEdit(6)->setText(QStringLiteral(" 400 "));
    dlg.NameEdit(6)->setText(QStringLiteral(" 丁 "));
    markettest::Screenshot(&dlg, QStringLiteral("market_directed_customers"));
    EXPECT_EQ(qvtest::UnnamedControls(&dlg), QStringList());

    // Answers one request and is then used up, so each click on OK in this test gets its own
    // result.
    env.peer.addReplyOnce(13761, { { 13761, Check(5, "第3组客户不存在", 3) } });
    markettest::Click(dlg.OkButton());
    auto sent = env.peer.waitForFrame(13761);
    ASSERT_TRUE(sent.has_value());
    pb::PublishCustMsg::Request request;
    ASSERT_TRUE(request.ParseFromString(sent->payload));
    ASSERT_EQ(request.reqlist_size(), 3);
    EXPECT_EQ(request.reqlist(0).custno(), "300");
    EXPECT_EQ(request.reqlist(1).custno(), "200");
    EXPECT_EQ(request.reqlist(1).custname(), "");
    EXPECT_EQ(request.reqlist(2).custno(), "400");
    // The blanks around the number are removed but those around the name are kept.
    EXPECT_EQ(request.reqlist(2).custname(), Utf8ToGbk(" 丁 "));
    ASSERT_TRUE(PumpUntil([&] { return boxes.count() == 1; }));
    EXPECT_EQ(boxes.last().text, QStringLiteral("第3组客户不存在"));
    EXPECT_TRUE(dlg.isVisible());
    // The row in the reply is taken as a row of the dialog. Row 3 gets the focus although it is
    // empty and the third entry sent came from row 6.
    EXPECT_EQ(dlg.focusWidget(), dlg.NumberEdit(3));
    EXPECT_EQ(dlg.NumberEdit(6)->text(), QStringLiteral(" 400 ")); // nothing typed is lost

    // An ERRROW outside 1-10 moves no focus.
    env.peer.addReplyOnce(13761, { { 13761, Check(5, "检查失败", 11) } });
    markettest::Click(dlg.OkButton());
    // Taken after the click and before any pumping. The reply can't have been handled yet, so this
    // is the focus that the reply must leave alone.
    QWidget* focus = dlg.focusWidget();
    ASSERT_TRUE(PumpUntil([&] { return boxes.count() == 2; }));
    EXPECT_EQ(dlg.focusWidget(), focus);
    // The click has moved the focus away from row 3. If it were still there, the comparison above
    // would also pass for a dialog that kept focusing the old row.
    EXPECT_NE(focus, dlg.NumberEdit(3));

    // Set up before the click, because a spy misses signals sent before it exists.
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    env.peer.addReplyOnce(13761, { { 13761, Check(0, "", 0) } });
    markettest::Click(dlg.OkButton());
    ASSERT_TRUE(PumpUntil([&] { return accepted.count() == 1; }));
    // The result holds the same three customers that were sent for the check, without the empty
    // and the name-only rows.
    ASSERT_EQ(dlg.m_reqResult.custlist_size(), 3);
    EXPECT_EQ(dlg.m_reqResult.custlist(2).custno(), "400");
    // The dialog object still lives on the stack, so this shows that closing it, not destroying
    // it, ends its claim to replies.
    EXPECT_EQ(CSpecialDirectionDlg::OpenDialog(), nullptr);

    // Closed: a late check reply is dropped.
    ASSERT_TRUE(env.peer.push(13761, Check(5, "迟到", 1)));
    Pump(100);
    // The two boxes are those of the refusals above. A handled late reply would have made it
    // three.
    EXPECT_EQ(boxes.count(), 2u);
}

TEST_F(Pickers, AllRowsEmptyClosesWithAnEmptyListAndSendsNothing)
{
    CSpecialDirectionDlg dlg;
    Open(dlg, { { "300", "丙" } });
    // The name of row 1 stays, so both this row and row 2 have a name and no number, and neither
    // is taken.
    dlg.NumberEdit(1)->clear();
    dlg.NameEdit(2)->setText(QStringLiteral("无号"));
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    markettest::Click(dlg.OkButton());
    // Checked right after the click: with nothing to verify, the dialog closes at once and doesn't
    // wait for the server.
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dlg.m_reqResult.custlist_size(), 0);
    Pump(50);
    EXPECT_EQ(env.peer.frameCount(13761), 0u);
}

TEST_F(Pickers, FrequentCustomersReplaceTheRows)
{
    pb::DirectionCustMsg::Response offered;
    // The last customer has no name. It can be ticked in the picker but must not come back to the
    // dialog.
    const char* people[][2] = { { "11", "甲" }, { "12", "乙" }, { "13", "丙" }, { "14", "" } };
    for (const auto& p : people) {
        auto* c = offered.add_rsplist();
        c->set_custno(p[0]);
        c->set_custname(Utf8ToGbk(p[1]));
    }
    env.peer.setReply(13753, offered.SerializeAsString());
    CSpecialDirectionDlg dlg;
    // Six rows against the three that will be taken, so rows 4 to 6 show whether the old rows are
    // removed or merely written over from the top.
    Open(dlg, { { "1", "a" }, { "2", "b" }, { "3", "c" }, { "4", "d" }, { "5", "e" }, { "6", "f" } });

    bool picked = false;
    QTimer poll;
    poll.setInterval(10);
    // The picker is modal and opens inside the event loop once the offered customers have arrived.
    // The timer finds it there, does the checks and closes it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* picker = qobject_cast<CSelRegularCustomDlg*>(QApplication::activeModalWidget());
        if (!picker)
            return;
        // Stopped at once, so a later tick can't repeat the steps on the same picker.
        poll.stop();
        picked = true;
        EXPECT_EQ(picker->List()->GetItemCount(), 4);
        EXPECT_TRUE(picker->CheckedRows().isEmpty());
        // Ticking the box marks all four rows and clearing it unmarks them. The rows are then
        // ticked one by one, which has to give the same picks without the box.
        picker->SelectAll()->setChecked(true);
        EXPECT_EQ(picker->CheckedRows().size(), 4);
        picker->SelectAll()->setChecked(false);
        EXPECT_TRUE(picker->CheckedRows().isEmpty());
        for (int r : { 0, 1, 2, 3 })
            picker->SetRowChecked(r, true);
        markettest::Screenshot(picker, QStringLiteral("market_frequent_customers"));
        EXPECT_EQ(qvtest::UnnamedControls(picker), QStringList());
        picker->OkButton()->click();
    });
    poll.start();
    markettest::Click(dlg.RegularButton());
    auto sent = env.peer.waitForFrame(13753);
    ASSERT_TRUE(sent.has_value());
    pb::DirectionCustMsg::Request request;
    ASSERT_TRUE(request.ParseFromString(sent->payload));
    EXPECT_EQ(request.custid(), 1042u);
    // Row 4 held "4" at the start. It becoming empty is the sign that the picks have been copied,
    // and the flag makes sure that the picker was really seen.
    ASSERT_TRUE(PumpUntil([&] { return picked && dlg.NumberEdit(4)->text().isEmpty(); }));
    // The customer without a name is not taken: exactly three rows.
    EXPECT_EQ(dlg.NumberEdit(1)->text(), QStringLiteral("11"));
    EXPECT_EQ(dlg.NameEdit(3)->text(), QStringLiteral("丙"));
    for (int k = 4; k <= 6; ++k) {
        EXPECT_TRUE(dlg.NumberEdit(k)->text().isEmpty());
        EXPECT_TRUE(dlg.NameEdit(k)->text().isEmpty());
    }
}

// Needs neither the application nor the peer, since the dialog works on the two messages that are
// filled in here before it is shown.
TEST(GroupPicker, InitialGroupsArePreCheckedAndMissingOnesDropped)
{
    CSelectGroupDlg dlg;
    const std::pair<unsigned, const char*> groups[] = { { 5, "供应商群" }, { 6, "客户群" }, { 7, "合作伙伴" } };
    for (const auto& g : groups) {
        auto* b = dlg.m_groups.add_rsplist();
        b->set_groupid(g.first);
        b->set_groupname(Utf8ToGbk(g.second));
    }
    // Group 6 is the second one offered, so row 1 starts ticked. Group 9 matches no row and is
    // left out without a message.
    dlg.m_reqInitial.add_grouplist()->set_groupid(6);
    dlg.m_reqInitial.add_grouplist()->set_groupid(9); // no longer offered
    dlg.show();
    Pump(20);
    EXPECT_EQ(dlg.CheckedRows(), QList<int>({ 1 }));
    EXPECT_EQ(dlg.List()->GetItemText(0, 0), QStringLiteral("1"));
    EXPECT_EQ(dlg.List()->GetItemText(2, 1), QStringLiteral("合作伙伴"));
    // Adds group 7 to the ticked group 6. The result follows the order of the rows, and group 9
    // doesn't come back in it.
    dlg.SetRowChecked(2, true);
    markettest::Screenshot(&dlg, QStringLiteral("market_group_picker"));
    EXPECT_EQ(qvtest::UnnamedControls(&dlg), QStringList());
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    dlg.OkButton()->click();
    EXPECT_EQ(accepted.count(), 1);
    ASSERT_EQ(dlg.m_reqResult.grouplist_size(), 2);
    EXPECT_EQ(dlg.m_reqResult.grouplist(0).groupid(), 6u);
    EXPECT_EQ(dlg.m_reqResult.grouplist(1).groupid(), 7u);
    // The name comes back in GBK, just as it was offered, even though the list shows it decoded.
    EXPECT_EQ(dlg.m_reqResult.grouplist(1).groupname(), Utf8ToGbk("合作伙伴"));

    // Opened again, the marks start from the request once more.
    dlg.hide();
    // Row 2 was ticked and accepted before, yet it is clear again: the marks are built from
    // m_reqInitial at each show, not from the last result.
    dlg.show();
    Pump(20);
    EXPECT_EQ(dlg.CheckedRows(), QList<int>({ 1 }));
    EXPECT_FALSE(dlg.SelectAll()->isChecked());
}

// ---------------------------------------------------------------- fee description

namespace {

// A one-page web server on 127.0.0.1 that logs the request lines it gets.
struct PageServer {
    explicit PageServer(QByteArray contentType, QByteArray body)
    {
        // Port 0 lets the system pick a free port, so tests can run side by side. Url() reads the
        // port that was given.
        server.listen(QHostAddress::LocalHost, 0);
        // The type and the body are captured by value, because the constructor's arguments are
        // gone when a request comes in. The captured this ties the handlers to this object, which
        // has to stay where it is.
        QObject::connect(&server, &QTcpServer::newConnection, [this, contentType, body] {
            QTcpSocket* s = server.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, [this, s, contentType, body] {
                const QByteArray head = s->readAll();
                // Keeps the text before the first line break, such as "GET /rule.html HTTP/1.1",
                // so a test can check the path as well as the number of requests.
                requests.append(QString::fromLatin1(head.left(head.indexOf("\r\n"))));
                s->write("HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                // Qt closes the connection after the pending bytes are written, so the answer
                // isn't cut off.
                s->disconnectFromHost();
            });
        });
    }
    QString Url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }
    QTcpServer server;
    QStringList requests;
};

} // namespace

TEST(FeeDescription, EveryOpeningFetchesTheCurrentAddress)
{
    // The dialog reads the address from the application object, so this one has to exist before
    // the dialog is shown and must outlive it.
    CclaimdeskApp app;
    PageServer web("text/html; charset=utf-8", QStringLiteral("<h3>业务规则</h3><p>手续费说明</p>").toUtf8());
    app.m_strFeeDescription = web.Url("/rule.html");
    CFinanceFeeDlg dlg;
    // Loading starts with show(), so the spy has to be connected before that.
    QSignalSpy loaded(&dlg, &CFinanceFeeDlg::pageLoaded);
    dlg.show();
    ASSERT_TRUE(PumpUntil([&] { return loaded.count() == 1; }));
    EXPECT_TRUE(loaded.at(0).at(0).toBool());
    EXPECT_EQ(web.requests, QStringList({ "GET /rule.html HTTP/1.1" }));
    EXPECT_TRUE(dlg.Browser()->toPlainText().contains(QStringLiteral("手续费说明")));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("业务说明"));
    EXPECT_EQ(dlg.Browser()->contextMenuPolicy(), Qt::NoContextMenu);
    markettest::Screenshot(&dlg, QStringLiteral("market_fee_description"));
    EXPECT_EQ(qvtest::UnnamedControls(&dlg), QStringList());
    dlg.hide();

    // A later answer replaces the address at the next opening; a local file reads nothing.
    for (const QString& address : { QStringLiteral("file:///etc/passwd"), QStringLiteral(""),
             QStringLiteral("ftp://127.0.0.1/rule.html"), QStringLiteral("/etc/passwd") }) {
        // None of these is a web address: a file URL, an empty string, another scheme and a bare
        // path. Each must be answered with false and a blank page.
        SCOPED_TRACE(address.toStdString());
        app.m_strFeeDescription = address;
        // The spy keeps old signals, and without this the wait below would end at once on the
        // signal of the opening before.
        loaded.clear();
        dlg.show();
        ASSERT_TRUE(PumpUntil([&] { return loaded.count() == 1; }));
        EXPECT_FALSE(loaded.at(0).at(0).toBool());
        EXPECT_EQ(dlg.Address(), address);
        // The browser still had the rules page when the first of these was opened, so an empty
        // text shows that the old page is removed too.
        EXPECT_TRUE(dlg.Browser()->toPlainText().isEmpty());
        dlg.hide();
    }
    // Still the one request of the first opening. The ftp address names the same host but leads to
    // no request here.
    EXPECT_EQ(web.requests.size(), 1);
}

namespace {

// A web server on 127.0.0.1 that answers each path with the raw response given for it.
struct ScriptedServer {
    ScriptedServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                const QByteArray head = s->readAll();
                const QByteArray line = head.left(head.indexOf("\r\n"));
                // "GET /moved HTTP/1.1" splits at the blanks into three parts, and part 1 is the
                // path. value() gives an empty array when there is no such part, which then ends
                // in the 404 answer.
                const QByteArray path = line.split(' ').value(1);
                // Looked up when the request comes in, so a test can add responses after the
                // server has started. The redirect needs this, as its target contains the port.
                s->write(responses.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
                s->disconnectFromHost();
            });
        });
    }
    QString Url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }
    // Builds a raw response with a matching length. Anything in extra goes between the header
    // lines, so it has to end with its own line break or it would run into Content-Length.
    static QByteArray Page(const QByteArray& status, const QByteArray& body, const QByteArray& extra = {})
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\n" + extra
            + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    QTcpServer server;
    QHash<QByteArray, QByteArray> responses;
};

} // namespace

// Redirects are followed only to web addresses; an error status, a refused redirect or a
// page over the size limit (dropped while it arrives) leaves a blank page.
TEST(FeeDescription, RedirectsErrorsAndOversizedPagesShowABlankPage)
{
    CclaimdeskApp app;
    ScriptedServer web;
    web.responses["/rule.html"] = ScriptedServer::Page("200 OK", "<p>rules</p>");
    // Points back to this server, so the redirect leads to a page that can be shown. This is the
    // one case expected to succeed.
    web.responses["/moved"]
        = ScriptedServer::Page("302 Found", {}, "Location: " + web.Url("/rule.html").toLatin1() + "\r\n");
    web.responses["/to-file"] = ScriptedServer::Page("302 Found", {}, "Location: file:///etc/passwd\r\n");
    // The error has a body of its own, so a blank page proves that it was dropped and not just
    // that nothing was sent.
    web.responses["/gone"] = ScriptedServer::Page("500 Internal Server Error", "<p>failure</p>");
    // One byte over the limit, the smallest page that has to be refused.
    web.responses["/huge"] = ScriptedServer::Page("200 OK", QByteArray(CFinanceFeeDlg::kMaxBytes + 1, 'x'));
    const struct {
        const char* path;
        bool shown;
    } cases[] = { { "/moved", true }, { "/to-file", false }, { "/gone", false }, { "/huge", false } };
    CFinanceFeeDlg dlg;
    QSignalSpy loaded(&dlg, &CFinanceFeeDlg::pageLoaded);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        app.m_strFeeDescription = web.Url(c.path);
        loaded.clear();
        dlg.show();
        // A longer limit than the default of the other waits, which leaves room for the large
        // page.
        ASSERT_TRUE(PumpUntil([&] { return loaded.count() == 1; }, 10000));
        EXPECT_EQ(loaded.at(0).at(0).toBool(), c.shown);
        EXPECT_EQ(dlg.Browser()->toPlainText().contains(QStringLiteral("rules")), c.shown);
        if (!c.shown) {
            EXPECT_TRUE(dlg.Browser()->toPlainText().isEmpty());
        }
        EXPECT_FALSE(dlg.IsLoading());
        dlg.hide();
        // Hiding the dialog may set off work of its own. The pump gives a second signal the chance
        // to show up before the count is checked.
        Pump(20);
        EXPECT_EQ(loaded.count(), 1); // one answer per opening
    }
}

TEST(FeeDescription, PageTextFollowsTheNamedCharsetElseGbk)
{
    const QString text = QStringLiteral("业务说明");
    const std::string gbk = Utf8ToGbk(text.toStdString());
    // The length is passed along, so the bytes are copied as they are. The four characters take 8
    // bytes in GBK and 12 in UTF-8, so reading them with the wrong charset can't give the same
    // text.
    const QByteArray gbkBytes(gbk.data(), static_cast<int>(gbk.size()));
    EXPECT_EQ(CFinanceFeeDlg::DecodePage(text.toUtf8(), "text/html; charset=UTF-8"), text);
    // The charset name is accepted in quotes, in lower case and without a blank after the
    // semicolon.
    EXPECT_EQ(CFinanceFeeDlg::DecodePage(text.toUtf8(), "text/html;charset=\"utf-8\""), text);
    EXPECT_EQ(CFinanceFeeDlg::DecodePage(gbkBytes, "text/html; charset=GBK"), text);
    // With no charset named, or no content type at all as in the next line, the bytes are read as
    // GBK.
    EXPECT_EQ(CFinanceFeeDlg::DecodePage(gbkBytes, "text/html"), text);
    EXPECT_EQ(CFinanceFeeDlg::DecodePage(gbkBytes, ""), text);
    // The byte E9 is é in ISO 8859-1, so this shows that a named charset other than UTF-8 and GBK
    // is followed and doesn't fall back to GBK.
    EXPECT_EQ(CFinanceFeeDlg::DecodePage("caf\xe9", "text/html; charset=iso-8859-1"), QStringLiteral("café"));
}

} // namespace pickerstest
