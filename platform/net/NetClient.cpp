/*
 * Serves all connections from one I/O thread: the public calls take the mutex, find the connection
 * and post work, and the handlers do the socket work, so most connection state needs no lock. A
 * connection cycles through connect, up, lost and timed retry until it is shut. Received bytes
 * pass through the cutter to the processor, and sent bytes wait in a queue whose front is being
 * written. Handlers share ownership of their connection, so it outlives its removal from the map.
 * Callbacks run without the mutex held and may therefore call back into the client.
 */
#include "NetClient.h"

#include "StreamCutter.h"

#include <asio.hpp>

#include <array>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace {

constexpr int kBusinessConnection = 1;
constexpr std::uint32_t kEventOffline = 33028;
constexpr std::uint32_t kEventOnline = 33029;

// Low byte first, whatever the host's byte order or the buffer's alignment: 04 81 00 00 reads as
// 0x8104, which is 33028. Needs at least 4 bytes; the cutter's buffers have 20 or more.
std::uint32_t TypeOf(std::string_view buffer)
{
    const auto* u = reinterpret_cast<const unsigned char*>(buffer.data());
    return std::uint32_t(u[0]) | (std::uint32_t(u[1]) << 8) | (std::uint32_t(u[2]) << 16) | (std::uint32_t(u[3]) << 24);
}

// The link events are raised by this client alone; a received buffer of their types
// would make the receiver believe the link went down or came back.
bool IsLinkEvent(std::uint32_t type)
{
    return type == kEventOffline || type == kEventOnline;
}

void PutU32(char* p, std::uint32_t v)
{
    // The inverse of TypeOf: 33029 (0x8105) is written as 05 81 00 00.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A connection event in the 24-byte received layout, whole (fragment 1, last 1), with
// the connection id as its 4-byte payload so that it is never taken for an empty message.
std::string MakeEvent(std::uint32_t type, int connection)
{
    // 24 header bytes and 4 of payload; whatever is not set below stays zero.
    std::string buf(28, '\0');
    PutU32(buf.data(), type);
    PutU32(buf.data() + 12, 4);
    buf[16] = 1;
    buf[18] = 1;
    // The payload length, at the offset where StreamCutter reads it for a 24-byte header.
    PutU32(buf.data() + 20, 4);
    PutU32(buf.data() + 24, static_cast<std::uint32_t>(connection));
    return buf;
}

} // namespace

// One connection and its buffers. The socket, resolver and timer are bound to the io_context, so a
// Conn must be destroyed before it.
struct Conn : std::enable_shared_from_this<Conn> {
    Conn(asio::io_context& io, int id, std::string host, int port, IMsgProcessor* processor, std::uint32_t maxPayload)
        : id(id)
        , host(std::move(host))
        , port(port)
        , processor(processor)
        , socket(io)
        , resolver(io)
        , timer(io)
        , cutter(maxPayload)
    {
    }

    const int id;
    const std::string host;
    const int port;
    IMsgProcessor* const processor;
    // Mirrors `up` for other threads: ConnectState and Send read it without being on the I/O
    // thread.
    std::atomic<int> state { 0 };

    // Touched on the I/O thread only.
    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    asio::steady_timer timer;
    StreamCutter cutter;
    std::array<char, 65536> readBuf {};
    // The front stays in place while it is being written; pushing behind it does not move a
    // deque's elements.
    std::deque<std::string> writes;
    bool writing = false;
    bool closed = false;
    bool up = false;
    // Keeps the first connect silent: the online event is for a restored link only.
    bool everUp = false;
    bool held = false; // reading stopped until the receiver has room again
    unsigned link = 0; // counts links: handlers of an earlier link find it changed and stop
    // Zero means that the next retry starts from the first delay.
    std::chrono::milliseconds backoff { 0 };
};

class NetClient::Impl {
public:
    // Guards io, work, thread, ioThreadId and conns, but not the insides of a Conn.
    mutable std::mutex mutex;
    std::unique_ptr<asio::io_context> io;
    // Keeps io->run() from returning while no connection has work pending.
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
    std::thread::id ioThreadId;
    std::map<int, std::shared_ptr<Conn>> conns;
    std::atomic<std::int64_t> firstDelayMs { 200 };
    std::atomic<std::int64_t> maxDelayMs { 5000 };
    std::atomic<std::uint32_t> maxPayload { StreamCutter::kDefaultMaxPayload };
    std::atomic<std::uint64_t> buffers { 0 };
    std::atomic<std::uint64_t> protocolErrors { 0 };
    std::atomic<std::uint64_t> forgedEvents { 0 };
    std::atomic<std::uint64_t> holds { 0 };

    // Call with the mutex held (ioThreadId changes with Run).
    bool OnIoThread() const { return std::this_thread::get_id() == ioThreadId; }

    // Runs `fn` on the I/O thread and waits for it (inline when already there). The
    // promise is shared with the handler: the waiter may return while set_value is
    // still finishing on the I/O thread.
    template <class Fn> void RunOnIo(asio::io_context& ctx, bool onIoThread, Fn fn)
    {
        // Posting and waiting here would deadlock, as the I/O thread would wait for itself.
        if (onIoThread) {
            fn();
            return;
        }
        auto done = std::make_shared<std::promise<void>>();
        auto finished = done->get_future();
        asio::post(ctx, [fn = std::move(fn), done]() mutable {
            fn();
            done->set_value();
        });
        // Call without the mutex: a callback now running on the I/O thread may need it before `fn`
        // gets its turn.
        finished.wait();
    }

    void StartConnect(const std::shared_ptr<Conn>& c)
    {
        if (c->closed)
            return;
        // A numeric address, as server lists give them, needs no lookup (the resolver
        // would start a thread of its own for it).
        asio::error_code notNumeric;
        const asio::ip::address address = asio::ip::make_address(c->host, notNumeric);
        if (!notNumeric) {
            c->socket.async_connect(asio::ip::tcp::endpoint(address, static_cast<unsigned short>(c->port)),
                [this, c](const asio::error_code& ec) { OnConnectDone(c, ec); });
            return;
        }
        c->resolver.async_resolve(c->host, std::to_string(c->port),
            [this, c](const asio::error_code& ec, asio::ip::tcp::resolver::results_type results) {
                // Cancelling does not recall a handler that is already queued with a success, so
                // `closed` is checked as well as the error.
                if (c->closed)
                    return;
                if (ec) {
                    ScheduleRetry(c);
                    return;
                }
                // Tries the resolved addresses in turn until one accepts.
                asio::async_connect(c->socket, results,
                    [this, c](const asio::error_code& ec2, const asio::ip::tcp::endpoint&) { OnConnectDone(c, ec2); });
            });
    }

    void OnConnectDone(const std::shared_ptr<Conn>& c, const asio::error_code& ec)
    {
        if (c->closed)
            return;
        if (ec) {
            asio::error_code ignored;
            // The next attempt then opens a fresh socket instead of reusing one whose connect
            // failed.
            c->socket.close(ignored);
            ScheduleRetry(c);
            return;
        }
        OnUp(c);
    }

    void ScheduleRetry(const std::shared_ptr<Conn>& c)
    {
        const std::chrono::milliseconds first(firstDelayMs.load());
        const std::chrono::milliseconds max(maxDelayMs.load());
        // With the default delays the waits are 200, 400, 800, 1600, 3200 and then 5000 ms, as
        // 6400 is over the maximum. OnUp sets the back-off to zero again.
        c->backoff = c->backoff.count() == 0 ? first : std::min(c->backoff * 2, max);
        c->timer.expires_after(c->backoff);
        c->timer.async_wait([this, c](const asio::error_code& ec) {
            if (!ec && !c->closed)
                StartConnect(c);
        });
    }

    void OnUp(const std::shared_ptr<Conn>& c)
    {
        asio::error_code ignored;
        c->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        // The order from here on matters: state is 1 before the callbacks, so they may already
        // Send, and reading starts after them, so the online event precedes the new link's data.
        c->backoff = std::chrono::milliseconds(0);
        c->cutter.Reset();
        c->up = true;
        c->state.store(1);
        c->processor->OnConnected(c->id);
        if (c->everUp && c->id == kBusinessConnection)
            Deliver(c, MakeEvent(kEventOnline, c->id));
        c->everUp = true;
        // If a callback has disconnected this id, the read fails on the closed socket and its
        // handler stops at `closed`.
        StartRead(c);
    }

    // The link failed (peer closed, I/O error, protocol error): report it and restore it.
    void OnLost(const std::shared_ptr<Conn>& c)
    {
        // A read and a write may both fail on the same link; the second finds `up` false and
        // reports nothing.
        if (c->closed || !c->up)
            return;
        c->up = false;
        c->held = false;
        // `up` may be true again by the time an old handler runs, so only the changed number tells
        // it that its link is gone.
        ++c->link;
        c->state.store(0);
        asio::error_code ignored;
        c->socket.close(ignored);
        // Unsent data is dropped with the link and is not sent again on the next one.
        c->writes.clear();
        c->writing = false;
        c->cutter.Reset();
        if (c->id == kBusinessConnection)
            Deliver(c, MakeEvent(kEventOffline, c->id));
        // The offline callback may have called DisConnect, and then no retry may be scheduled.
        if (!c->closed)
            ScheduleRetry(c);
    }

    void Deliver(const std::shared_ptr<Conn>& c, std::string_view buffer)
    {
        // One read can hold several buffers; once a callback disconnects, the rest are dropped
        // here.
        if (c->closed)
            return;
        // Counts the client's own link events too, as they are delivered the same way.
        ++buffers;
        c->processor->OnMessage(c->id, buffer.data(), buffer.size());
    }

    void StartRead(const std::shared_ptr<Conn>& c)
    {
        // One read at a time per connection, since all reads share readBuf. The next starts only
        // when this one has been cut up, or from Resume.
        c->socket.async_read_some(
            asio::buffer(c->readBuf), [this, c, link = c->link](const asio::error_code& ec, std::size_t n) {
                if (c->closed || !c->up || c->link != link)
                    return;
                // The peer closing the link arrives here too, as an end-of-file error.
                if (ec) {
                    OnLost(c);
                    return;
                }
                const bool ok = c->cutter.Feed(c->readBuf.data(), n, [&](std::string_view buffer) {
                    if (IsLinkEvent(TypeOf(buffer))) {
                        ++forgedEvents;
                        return;
                    }
                    Deliver(c, buffer);
                });
                // Checked again because the callbacks inside Feed may have shut the connection,
                // which must not then count as a protocol error or be read again.
                if (c->closed || !c->up || c->link != link)
                    return;
                // Buffers that came before the bad header have already been delivered.
                if (!ok) {
                    ++protocolErrors;
                    OnLost(c);
                    return;
                }
                // A receiver without room: stop reading, so the peer is held back by TCP
                // until ResumeReading.
                if (!c->processor->CanReceive(c->id)) {
                    // With no read pending, a close by the peer goes unnoticed until reading
                    // resumes or a write fails.
                    c->held = true;
                    ++holds;
                    return;
                }
                StartRead(c);
            });
    }

    void Resume(const std::shared_ptr<Conn>& c)
    {
        // Without the `held` check a second read would start on a readBuf already in use.
        if (!c->held || c->closed || !c->up)
            return;
        c->held = false;
        StartRead(c);
    }

    void StartWrite(const std::shared_ptr<Conn>& c)
    {
        // async_write may take several partial writes, so a second one started meanwhile could mix
        // its bytes into the first. Later sends wait in the queue.
        if (c->writing || c->writes.empty() || !c->up)
            return;
        c->writing = true;
        asio::async_write(c->socket, asio::buffer(c->writes.front()),
            [this, c, link = c->link](const asio::error_code& ec, std::size_t) {
                if (c->closed || !c->up || c->link != link)
                    return;
                c->writing = false;
                if (ec) {
                    OnLost(c);
                    return;
                }
                // Removed only now, because the write was using the string's memory.
                c->writes.pop_front();
                StartWrite(c);
            });
    }

    // Final, unlike OnLost: `closed` is never cleared, and connecting the same id again makes a
    // new Conn. Cancelled handlers still run afterwards and stop at `closed`. Must run on the I/O
    // thread.
    static void Shut(const std::shared_ptr<Conn>& c)
    {
        c->closed = true;
        c->up = false;
        c->held = false;
        ++c->link;
        c->state.store(0);
        asio::error_code ignored;
        c->timer.cancel();
        c->resolver.cancel();
        c->socket.close(ignored);
        c->writes.clear();
    }
};

NetClient::NetClient()
    : impl_(std::make_unique<Impl>())
{
}

NetClient::~NetClient()
{
    Close();
}

int NetClient::Run(bool)
{
    std::lock_guard lock(impl_->mutex);
    if (impl_->io)
        return 0;
    impl_->io = std::make_unique<asio::io_context>(1);
    impl_->work
        = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(impl_->io->get_executor());
    auto started = std::make_shared<std::promise<std::thread::id>>();
    auto id = started->get_future();
    impl_->thread = std::thread([io = impl_->io.get(), started] {
        started->set_value(std::this_thread::get_id());
        io->run();
    });
    // Waits until the new thread has given its id, so OnIoThread is right from the first call. The
    // thread does so without taking the mutex held here.
    impl_->ioThreadId = id.get();
    return 0;
}

bool NetClient::IsRunning() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->io != nullptr;
}

int NetClient::Connect(int id, const std::string& host, int port, IMsgProcessor* processor)
{
    if (processor == nullptr || port <= 0 || port > 65535 || host.empty())
        return -1;
    std::lock_guard lock(impl_->mutex);
    if (!impl_->io || impl_->conns.count(id))
        return -1;
    auto c = std::make_shared<Conn>(*impl_->io, id, host, port, processor, impl_->maxPayload.load());
    impl_->conns.emplace(id, c);
    asio::post(*impl_->io, [impl = impl_.get(), c] { impl->StartConnect(c); });
    return 0;
}

int NetClient::DisConnect(int id)
{
    std::shared_ptr<Conn> c;
    asio::io_context* io = nullptr;
    bool onIo = false;
    {
        std::lock_guard lock(impl_->mutex);
        auto it = impl_->conns.find(id);
        if (it == impl_->conns.end())
            return 0;
        c = it->second;
        // Removed before the shutdown, so from here on Send fails for this id and Connect may use
        // it again.
        impl_->conns.erase(it);
        io = impl_->io.get();
        onIo = impl_->OnIoThread();
    }
    impl_->RunOnIo(*io, onIo, [c] { Impl::Shut(c); });
    return 0;
}

int NetClient::ConnectState(int id) const
{
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->conns.find(id);
    return it != impl_->conns.end() && it->second->state.load() == 1 ? 1 : 0;
}

int NetClient::Send(int id, const char* data, std::size_t length)
{
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->conns.find(id);
    if (!impl_->io || it == impl_->conns.end() || it->second->state.load() != 1)
        return -1;
    // Posted under the lock: the order of posts is the order of calls, and the single
    // I/O thread runs them in that order.
    asio::post(*impl_->io, [impl = impl_.get(), c = it->second, bytes = std::string(data, length)]() mutable {
        // The link may have dropped since Send returned 0, which means queued and not written.
        if (c->closed || !c->up)
            return;
        c->writes.push_back(std::move(bytes));
        impl->StartWrite(c);
    });
    return 0;
}

int NetClient::Close()
{
    std::map<int, std::shared_ptr<Conn>> conns;
    std::unique_ptr<asio::io_context> io;
    std::thread thread;
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->io)
            return 0;
        // Emptied under the lock, so other threads see a stopped client at once while the shutdown
        // goes on outside it.
        conns.swap(impl_->conns);
        io = std::move(impl_->io);
        thread = std::move(impl_->thread);
        asio::post(*io, [conns] {
            for (auto& [id, c] : conns)
                Impl::Shut(c);
        });
        // Released after the post: run() cannot return before the connections are shut.
        impl_->work.reset();
    }
    if (thread.get_id() == std::this_thread::get_id()) {
        // Closed from one of its own callbacks: the thread ends on its own once the
        // shut connections have no work left; it keeps the io_context to the end.
        thread.detach();
        io.release();
        return 0;
    }
    if (thread.joinable())
        thread.join();
    conns.clear(); // sockets go before their io_context
    io.reset();
    return 0;
}

void NetClient::SetReconnectDelay(std::chrono::milliseconds first, std::chrono::milliseconds max)
{
    impl_->firstDelayMs.store(first.count());
    // The maximum is never below the first delay: 800 and 500 give 800 for both.
    impl_->maxDelayMs.store(std::max(first, max).count());
}

void NetClient::SetMaxPayload(std::uint32_t bytes)
{
    // Each cutter takes the limit when its connection is made, so existing connections keep
    // theirs.
    impl_->maxPayload.store(bytes);
}

std::uint64_t NetClient::BuffersReceived() const
{
    return impl_->buffers.load();
}

std::uint64_t NetClient::ProtocolErrors() const
{
    return impl_->protocolErrors.load();
}

std::uint64_t NetClient::ForgedEvents() const
{
    return impl_->forgedEvents.load();
}

std::uint64_t NetClient::ReadHolds() const
{
    return impl_->holds.load();
}

void NetClient::ResumeReading()
{
    std::lock_guard lock(impl_->mutex);
    if (!impl_->io)
        return;
    // Works on a copy of the map, so the handler needs no mutex; Resume skips connections shut in
    // the meantime.
    asio::post(*impl_->io, [impl = impl_.get(), conns = impl_->conns] {
        for (const auto& [id, c] : conns)
            impl->Resume(c);
    });
}
