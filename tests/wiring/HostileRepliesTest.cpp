// The client as it starts, every view made and the message centre open, takes for every
// code of its reply table replies that are well formed but hostile: every integer at the
// smallest or largest value of its type, texts empty, very long, numbers at the edge of
// their range or no valid text, lists empty or thousands of entries long. Nothing may
// crash or trip the sanitizers (the sanitizer run aborts on undefined behaviour); every
// window a reply opens is closed by the test, message boxes answered through their hook.
#include "StartupWiring.h"
#include "app/AppPaths.h"
#include "app/CSDIDocTemplate.h"
#include "app/CclaimdeskApp.h"
#include "app/OpenUrl.h"
#include "app/UpdaterLaunch.h"
#include "app/ViewRegistry.h"
#include "files/FileSaving.h"
#include "files/FileWorker.h"
#include "frame/CMainFrame.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "social/friends/SocialReplies.h"
#include "support/BoxRecorder.h"
#include "support/EventPump.h"
#include "support/HostileMessage.h"
#include "ui/CListExport.h"
#include "ui/CPrintRX.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hostilerepliestest {

namespace {

namespace gp = google::protobuf;

constexpr const char* kPackage = "com.quorvel.tc.common.buff.";

// What a reply of each code carries: the Response of an exchange, or plain bytes (pushes
// and connection events). Read from the code names of net/MsgTypes.h, which name every
// code after its exchange (k<Exchange>_<code>, the exchange without its "Msg") and say in
// a comment where the reply is of another exchange ("reply: ..." / "reply ...").
struct ReplyTable {
    std::map<std::uint32_t, const gp::Descriptor*> messages;
    QSet<std::uint32_t> plain;
    QStringList unresolved;
};

const gp::Descriptor* ResponseOf(const QString& exchange)
{
    const gp::DescriptorPool* pool = gp::DescriptorPool::generated_pool();
    for (const QString& name : { exchange + QStringLiteral("Msg"), exchange })
        if (const gp::Descriptor* d = pool->FindMessageTypeByName(kPackage + name.toStdString() + ".Response"))
            return d;
    return nullptr;
}

ReplyTable ReadReplyTable()
{
    ReplyTable t;
    for (std::uint32_t c = NETEVT_SERVER_TEXT; c <= NETEVT_SESSION_EXPIRED; ++c)
        t.plain.insert(c);
    // This folder is tests/wiring of the source tree (Qt Test's QT_TESTCASE_SOURCEDIR).
    QFile f(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../client/net/MsgTypes.h"));
    if (!f.open(QIODevice::ReadOnly)) {
        t.unresolved << f.fileName();
        return t;
    }
    const QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression constant(
        QStringLiteral(R"(constexpr uint32_t k([A-Za-z0-9]+)_(\d+)\s*=\s*\d+;([^\n]*))"));
    static const QRegularExpression otherReply(QStringLiteral(R"(reply:?\s+([A-Za-z0-9]+))"));
    for (auto it = constant.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const std::uint32_t code = m.captured(2).toUInt();
        QString exchange = m.captured(1);
        if (exchange == QStringLiteral("Push")) {
            t.plain.insert(code);
            continue;
        }
        if (const auto r = otherReply.match(m.captured(3)); r.hasMatch())
            exchange = r.captured(1).endsWith(QStringLiteral("Msg")) ? r.captured(1).chopped(3) : r.captured(1);
        if (const gp::Descriptor* d = ResponseOf(exchange))
            t.messages[code] = d;
        else
            t.unresolved << QStringLiteral("%1 (%2)").arg(code).arg(exchange);
    }
    return t;
}

// The codes the dispatcher has a case for once the client's start-up wiring ran.
std::vector<std::uint32_t> RegisteredCodes()
{
    std::vector<std::uint32_t> codes;
    for (std::uint32_t c = 13000; c < 14000; ++c)
        if (Dispatcher::Instance().HasHandler(c))
            codes.push_back(c);
    for (std::uint32_t c = NETEVT_SERVER_TEXT; c <= NETEVT_SESSION_EXPIRED; ++c)
        if (Dispatcher::Instance().HasHandler(c))
            codes.push_back(c);
    return codes;
}

// The hostile replies of one code: the same fills for every exchange.
struct Variant {
    const char* name;
    qvtest::HostileFill fill;
};

std::string Repeat(const std::string& piece, std::size_t bytes)
{
    std::string s;
    while (s.size() < bytes)
        s += piece;
    s.resize(bytes);
    return s;
}

std::vector<Variant> Variants()
{
    constexpr std::size_t kLong = 8 * 1024;
    constexpr int kMany = 2000;
    // A number far beyond every integer type, then GBK text, a lone lead byte, bytes that
    // are no GBK, markup and format characters.
    const std::string garbage = "\xd5\xc5\xc8\xfd\x81\xff\xfe\x80<b>%1%s&amp;\r\n\t";
    const std::string longText = std::string(kLong, '9') + Repeat(garbage, kLong);
    return {
        { "largest, long texts", { true, longText, 1, 1 } },
        { "smallest, empty, no entries", { false, std::string(), 0, 0 } },
        { "largest, int64 text, many entries", { true, "9223372036854775807", kMany, 2 } },
        { "smallest, negative text", { false, "-9223372036854775808", 1, 1 } },
    };
}

// Closes every modal window as soon as it runs (message boxes are answered by their hook
// before they show), and counts them.
class ModalCloser : public QObject {
public:
    ModalCloser()
    {
        connect(&timer_, &QTimer::timeout, this, [this] { CloseModal(); });
        timer_.start(2);
    }
    int closed = 0;

private:
    void CloseModal()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        ++closed;
        if (auto* d = qobject_cast<QDialog*>(w); d && w != last_)
            d->reject();
        else
            w->hide(); // a dialog that refused to be rejected: hidden, its exec() returns
        last_ = w;
    }
    QTimer timer_;
    QPointer<QWidget> last_;
};

// The client after its start-up, with a logged-in session; made again after a reply
// restarted it (a forced logout or an expired session starts the re-login).
class Client {
public:
    explicit Client(const QString& dataFolder)
        : data_(dataFolder)
    {
    }
    ~Client() { Stop(); }

    bool Start()
    {
        AppPaths::SetOverride(data_, data_);
        restarted_ = false;
        app_ = std::make_unique<CclaimdeskApp>();
        app_->SetInstanceName(
            QStringLiteral("QVCORE-hostile-%1-%2").arg(QCoreApplication::applicationPid()).arg(++serial_));
        InstallStartupHooks(*app_);
        auto& h = app_->Hooks();
        // No server: every request fails quietly, as while the link is down.
        h.startNetwork = [](CclaimdeskApp&) {};
        h.closeNetwork = [](CclaimdeskApp&) {};
        h.runLogin = [](CclaimdeskApp& a) {
            auto& s = a.m_loginResponse;
            s.set_custid("1042");
            s.set_custno("C20190001");
            s.set_custname("\xd5\xc5\xc8\xfd");
            s.set_orgid("7");
            s.set_logindate("2019-01-04 09:05:07");
            s.set_logintoken("TOKEN-XYZ");
            s.set_ismerchant(1); // merchants have the coupon views too
            a.m_strLoginToken = s.logintoken();
            a.m_bLoggedIn = true;
            return true;
        };
        Dispatcher::Instance().ClearHandlers();
        if (!app_->InitInstance() || !Frame())
            return false;
        Frame()->resize(1200, 760);
        // Every view of the templates, as the navigation would make them.
        for (const auto& t : app_->Templates())
            if (const ViewClassInfo* info = t->ViewClass())
                Frame()->SwitchView(info->meta);
        Frame()->OnMessageCenter();
        qvtest::Pump(20);
        // What the start-up showed stays open; what a reply opens is closed after it.
        startupWindows_.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                startupWindows_.insert(w);
        return true;
    }

    // Waits for the replies held back, closes what they opened and takes the client down.
    // File workers keep their job to themselves and may go on into the next client; the
    // last stop waits for them too.
    void Stop(bool waitForWorkers = true)
    {
        qvtest::PumpUntil(
            [waitForWorkers] {
                return (!waitForWorkers || FileWorker::Running() == 0) && !Dispatcher::Instance().IsPaused();
            },
            30000);
        startupWindows_ = { Frame() };
        CloseOpenedWindows();
        delete Frame();
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Dispatcher::Instance().ClearHandlers();
        // A restart is a new process for the real client: its view classes start empty.
        ClearViewClasses();
    }

    // Made again when a reply restarted the client (its frame is gone or going).
    bool EnsureRunning()
    {
        if (!restarted_ && Frame())
            return true;
        ++restarts;
        Stop(false);
        return Start();
    }

    CMainFrame* Frame() const { return app_ ? qobject_cast<CMainFrame*>(app_->m_pMainWnd.data()) : nullptr; }
    void Restarted() { restarted_ = true; }

    // Closes every shown top-level window that the start-up did not show; returns how many.
    int CloseOpenedWindows()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!startupWindows_.contains(w) && w->isVisible()) {
                w->close();
                w->hide();
                ++n;
            }
        return n;
    }

    int restarts = 0;

private:
    QString data_;
    std::unique_ptr<CclaimdeskApp> app_;
    bool restarted_ = false;
    QSet<QWidget*> startupWindows_;
    static inline int serial_ = 0;
};

// Runs `code` with `payload` through the dispatcher's queue, as the receive path does,
// and waits until it and everything it started has run.
void Deliver(std::uint32_t code, const std::string& payload)
{
    Dispatcher& d = Dispatcher::Instance();
    d.Post(DefaultConnectionOf(code), code, payload);
    QCoreApplication::processEvents();
    qvtest::PumpUntil([&d] { return d.Pending() == 0 && !d.IsPaused(); }, 10000);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class HostileReplies : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMainFrame::SetTimings(QuietTimings());
        CMainFrame::SetConnectionProbe([] { return false; });
        CMainFrame::SetRestartHook([this](const QString&) { client->Restarted(); });
        CMainFrame::SetLockScreenHook([](CMainFrame*) {});
        SetOpenUrlHook([this](const QUrl&) { ++urlsOpened; });
        SetUpdaterStartHook([](const QString&, const QStringList&, const QString&) { return false; });
        SetSaveFileNameHook([](const QString&) { return QString(); });
        CListExport::SetFileDialogHook([](const QString&) { return QString(); });
        CPrintRX::SetPrintDialogHook([](QPrintDialog&) { return int(QDialog::Rejected); });
        SocialReplyHooks::SetPushDelay(1);
        client = std::make_unique<Client>(data.path());
    }
    void TearDown() override
    {
        client.reset();
        SocialReplyHooks::SetPushDelay(500);
        CPrintRX::SetPrintDialogHook({});
        CListExport::SetFileDialogHook({});
        SetSaveFileNameHook({});
        SetUpdaterStartHook({});
        SetOpenUrlHook({});
        CMainFrame::SetLockScreenHook({});
        CMainFrame::SetRestartHook({});
        CMainFrame::SetConnectionProbe({});
        CMainFrame::SetTimings(FrameTimings {});
        AppPaths::SetOverride(QString());
    }
    static FrameTimings QuietTimings()
    {
        FrameTimings t;
        t.watchMs = t.watchFastMs = t.heartbeatMs = t.idleCheckMs = t.firstPollMs = t.pollMs = 3600 * 1000;
        return t;
    }

    QTemporaryDir data;
    qvtest::BoxRecorder boxes;
    std::unique_ptr<Client> client;
    int urlsOpened = 0;
};

TEST_F(HostileReplies, EveryCodeTakesExtremeValuesWithEveryViewOpen)
{
    ModalCloser closer;
    ASSERT_TRUE(client->Start());
    const std::vector<std::uint32_t> codes = RegisteredCodes();
    const ReplyTable table = ReadReplyTable();
    EXPECT_TRUE(table.unresolved.isEmpty()) << table.unresolved.join(QStringLiteral(", ")).toStdString();
    // The table covers every business code with a case, and the four connection events.
    EXPECT_EQ(codes.size(), kCodesWithCase.size() + 4);

    const Dispatcher::Counters before = Dispatcher::Instance().counters();
    int windowsClosed = 0, replies = 0;
    for (const Variant& v : Variants()) {
        std::map<const gp::Descriptor*, std::string> filled; // codes of one exchange share it
        for (std::uint32_t code : codes) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", " << v.name);
            ASSERT_TRUE(client->EnsureRunning());
            std::string payload;
            if (table.plain.contains(code)) {
                payload = v.fill.text.empty() ? std::string(1, '\0') : v.fill.text;
            } else {
                const auto found = table.messages.find(code);
                ASSERT_NE(found, table.messages.end()) << "no reply type for " << code;
                auto [at, added] = filled.try_emplace(found->second);
                if (added) {
                    std::unique_ptr<gp::Message> reply(
                        gp::MessageFactory::generated_factory()->GetPrototype(found->second)->New());
                    qvtest::FillHostile(*reply, v.fill);
                    at->second = reply->SerializeAsString();
                }
                payload = at->second;
            }
            Deliver(code, payload);
            ++replies;
            windowsClosed += client->CloseOpenedWindows();
        }
    }
    const Dispatcher::Counters after = Dispatcher::Instance().counters();
    // Each reply was well formed: none was dropped as unparsable, no case threw.
    EXPECT_EQ(after.parseDropped, before.parseDropped);
    EXPECT_EQ(after.handlerErrors, before.handlerErrors);
    RecordProperty("replies", replies);
    RecordProperty("urlsOpened", urlsOpened);
    RecordProperty("modalsClosed", closer.closed);
    RecordProperty("windowsClosed", windowsClosed);
    RecordProperty("boxes", int(boxes.count()));
    RecordProperty("restarts", client->restarts);
}

} // namespace

} // namespace hostilerepliestest
