/*
 * Accepts loopback connections on an asio thread, cuts request frames from each link's bytes,
 * records the good ones and queues scripted replies on the link they came from. Public calls take
 * two routes: scripts, frames and counters are reached directly under one mutex, while work on
 * links, the acceptor and the stream is handed to the I/O thread and waited for. Read and write
 * handlers re-arm themselves until Close marks the link closed. Links can be dropped, restored or
 * pushed to only after start() has succeeded; scripts may be set earlier.
 */
#include "TestPeer.h"

#include <QCoreApplication>
#include <QThread>

#include <asio.hpp>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace {

constexpr std::uint32_t kMarker = 0x3000;
// A payload of exactly this size still goes out as one buffer; splitting begins at 1025 bytes.
constexpr std::size_t kFragment = 1024;
// Requests larger than this are not believed: the link is closed.
constexpr std::uint32_t kMaxRequest = 100u * 1024 * 1024;

// Reads four little-endian bytes, which the caller must know to be present. Bytes 10 04 00 00 give
// 0x410, or 1040: the length word of a request with a 1024-byte payload.
std::uint32_t GetU32(const char* p)
{
    // Plain char may be signed; a byte such as 0xC4 would then widen with its high bits set and
    // spoil the OR.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | (std::uint32_t(u[1]) << 8) | (std::uint32_t(u[2]) << 16) | (std::uint32_t(u[3]) << 24);
}

// Overwrites in place, low byte first, so `s` must already reach at + 4. 2500 (0x9C4) is stored as
// C4 09 00 00.
void PutU32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutU16(std::string& s, std::size_t at, std::uint16_t v)
{
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}

} // namespace

// One accepted connection. Handlers hold it by shared_ptr, so the socket and buffers stay valid
// after it leaves `links`, until the last pending handler is gone.
struct PeerLink {
    explicit PeerLink(asio::io_context& io, int id)
        : socket(io)
        , id(id)
    {
    }
    asio::ip::tcp::socket socket;
    int id;
    std::array<char, 65536> readBuf {};
    // Received bytes not yet cut into frames; a partial frame waits here for the next read.
    std::string pending;
    // The front string is the one being sent. push_back on a deque leaves references to its
    // elements valid, so more can be queued during a write.
    std::deque<std::string> writes;
    // True while an async_write is outstanding; a second one started now could mix its bytes with
    // the first.
    bool writing = false;
    // Goes false once, in Close, and never back.
    bool open = true;
};

class TestPeer::Impl {
public:
    // Declared before the acceptor and the links so that it is destroyed after them; their sockets
    // refer to it.
    asio::io_context io;
    // Keeps run() from returning when nothing is pending, as after dropLink(true).
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
    std::unique_ptr<asio::ip::tcp::acceptor> acceptor;
    std::uint16_t port = 0;
    bool running = false;

    // Shared with the caller's thread.
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Frame> frames;
    std::size_t badFrames = 0;
    int clients = 0;
    int accepted = 0;
    std::map<std::uint32_t, Responder> replies;
    std::map<std::uint32_t, std::deque<Replies>> onceReplies;
    bool shuffle = false;
    std::mt19937 rng { 1 };

    // I/O thread only.
    std::vector<std::shared_ptr<PeerLink>> links;
    // `next` is the index of the message to make next, hence also the number already taken when
    // the write queue runs dry. The weak_ptr does not keep a closed link alive; its stream simply
    // stops being fed.
    struct Stream {
        std::weak_ptr<PeerLink> link;
        std::uint32_t type = 0;
        std::size_t count = 0;
        std::size_t next = 0;
        std::function<std::string(std::size_t)> make;
    };
    std::optional<Stream> stream;
    std::atomic<std::size_t> streamWritten { 0 };

    std::thread::id ioThread;

    // Runs `fn` on the peer's thread and returns its result (inline when already there,
    // e.g. from a responder).
    template <class Fn> auto OnIo(Fn fn) -> decltype(fn())
    {
        using R = decltype(fn());
        // Posting from the I/O thread and then waiting would block the one thread able to run the
        // task.
        if (std::this_thread::get_id() == ioThread)
            return fn();
        // Shared with the handler: the caller may return while the task is still finishing.
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(fn));
        auto result = task->get_future();
        // Needs a running io_context, or get() below would wait forever; the callers test
        // `running` first. An exception thrown by `fn` comes back through the future.
        asio::post(io, [task] { (*task)(); });
        return result.get();
    }

    // Runs on the caller's thread in start(), before the I/O thread exists, and on the I/O thread
    // in restoreLink(). `ec` keeps the first failure, since each later step is skipped once it is
    // set.
    bool Listen()
    {
        asio::error_code ec;
        auto a = std::make_unique<asio::ip::tcp::acceptor>(io);
        const asio::ip::tcp::endpoint ep(asio::ip::address_v4::loopback(), port);
        a->open(ep.protocol(), ec);
        // Must precede bind: connections closed a moment ago can otherwise keep the port busy when
        // the listener comes back.
        if (!ec)
            a->set_option(asio::socket_base::reuse_address(true), ec);
        if (!ec)
            a->bind(ep, ec);
        if (!ec)
            a->listen(asio::socket_base::max_listen_connections, ec);
        if (ec)
            return false;
        // Replaces a requested 0 with the port the system chose, so a later restoreLink() binds
        // the same one.
        port = a->local_endpoint().port();
        acceptor = std::move(a);
        Accept();
        return true;
    }

    void Accept()
    {
        if (!acceptor)
            return;
        asio::ip::tcp::acceptor* a = acceptor.get();
        a->async_accept([this, a](const asio::error_code& ec, asio::ip::tcp::socket socket) {
            // Resetting the acceptor completes the pending accept with an error. Returning here,
            // without another Accept(), ends the chain for that acceptor.
            if (ec || acceptor.get() != a)
                return;
            int id;
            {
                // A waiter can see these counts before `links` holds the new link. A push it then
                // makes still finds the link, because the push runs on this thread after the
                // handler ends.
                std::lock_guard lock(mutex);
                id = ++accepted;
                ++clients;
            }
            auto link = std::make_shared<PeerLink>(io, id);
            link->socket = std::move(socket);
            asio::error_code ignored;
            link->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            links.push_back(link);
            changed.notify_all();
            Read(link);
            Accept();
        });
    }

    // Shuts one link down and removes it. Reads and writes still pending complete later, find
    // `open` false and do nothing.
    void Close(const std::shared_ptr<PeerLink>& link)
    {
        // Makes a repeated call harmless; otherwise `clients` would be decremented twice for one
        // link.
        if (!link->open)
            return;
        link->open = false;
        asio::error_code ignored;
        link->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        link->socket.close(ignored);
        links.erase(std::remove(links.begin(), links.end(), link), links.end());
        {
            std::lock_guard lock(mutex);
            --clients;
        }
        changed.notify_all();
    }

    // Keeps one read outstanding per link. The next starts only after the frames in this chunk
    // were handled, so `readBuf` and `pending` have a single user.
    void Read(const std::shared_ptr<PeerLink>& link)
    {
        link->socket.async_read_some(
            asio::buffer(link->readBuf), [this, link](const asio::error_code& ec, std::size_t n) {
                if (!link->open)
                    return;
                if (ec) {
                    Close(link);
                    return;
                }
                link->pending.append(link->readBuf.data(), n);
                if (!CutFrames(link)) {
                    Close(link);
                    return;
                }
                Read(link);
            });
    }

    // Cuts request frames off the link's stream; false when the stream is beyond repair.
    bool CutFrames(const std::shared_ptr<PeerLink>& link)
    {
        std::size_t pos = 0;
        std::string& s = link->pending;
        while (s.size() - pos >= 4) {
            const std::uint32_t rest = GetU32(s.data() + pos);
            // The word counts what follows it: 16 header bytes plus the payload, so less than 16
            // cannot be a frame. With a wrong length the start of the next frame is unknown, which
            // is why the link ends here.
            if (rest < 16 || rest > kMaxRequest) {
                std::lock_guard lock(mutex);
                ++badFrames;
                return false;
            }
            if (s.size() - pos < 4 + std::size_t(rest))
                break;
            std::string raw = s.substr(pos, 4 + rest);
            pos += 4 + rest;
            OnFrame(link, std::move(raw));
            // A responder may have dropped the link while answering; the bytes left over no longer
            // matter.
            if (!link->open)
                return true;
        }
        // Erasing once after the loop avoids moving the remaining bytes for each frame cut.
        s.erase(0, pos);
        return true;
    }

    // Checks one complete frame, records it, picks an answer and queues it. CutFrames guarantees
    // at least 20 bytes, so the five header words can be read unchecked.
    void OnFrame(const std::shared_ptr<PeerLink>& link, std::string raw)
    {
        Frame f;
        const std::uint32_t marker = GetU32(raw.data() + 4);
        f.type = GetU32(raw.data() + 8);
        f.crc = GetU32(raw.data() + 12);
        const std::uint32_t n = GetU32(raw.data() + 16);
        f.client = link->id;
        // The two length words must agree. For a 5-byte payload the first is 21, `raw` has 25
        // bytes and `n` must be 5.
        const bool lengthOk = n == raw.size() - 20;
        if (lengthOk)
            f.payload = raw.substr(20);
        const auto crc = static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(f.payload.data()), static_cast<uInt>(f.payload.size())));
        // The outer length still marked where this frame ends, so it is dropped and the link goes
        // on with the next one.
        if (marker != kMarker || !lengthOk || crc != f.crc) {
            std::lock_guard lock(mutex);
            ++badFrames;
            changed.notify_all();
            return;
        }
        f.raw = std::move(raw);

        Replies out;
        Responder responder;
        {
            std::lock_guard lock(mutex);
            frames.push_back(f);
            // One-shot answers are used up oldest first; the permanent responder is consulted only
            // when none is left for this type.
            if (auto it = onceReplies.find(f.type); it != onceReplies.end() && !it->second.empty()) {
                out = std::move(it->second.front());
                it->second.pop_front();
            } else if (auto r = replies.find(f.type); r != replies.end()) {
                // Copied so it can run after the lock is released. A responder may call setReply()
                // or frames(), which take the same non-recursive mutex.
                responder = r->second;
            }
        }
        changed.notify_all();
        if (responder)
            out = responder(f);
        for (const auto& reply : out)
            SendMessage(link, reply.type, reply.payload);
    }

    // Returns the buffers in sending order. An empty payload still yields one buffer, numbered 1
    // and marked last.
    std::vector<std::string> Encode(std::uint32_t type, const std::string& payload)
    {
        std::vector<std::string> out;
        if (payload.size() <= kFragment) {
            out.push_back(encodeBuffer(type, static_cast<std::uint32_t>(payload.size()), 1, 1, payload));
            return out;
        }
        // Rounds up: 2500 bytes give 3 fragments of 1024, 1024 and 452 bytes, numbered 1 to 3 with
        // last flags 0, 0, 1. Each carries the full length 2500.
        const std::size_t count = (payload.size() + kFragment - 1) / kFragment;
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(encodeBuffer(type, static_cast<std::uint32_t>(payload.size()),
                static_cast<std::uint16_t>(i + 1), i + 1 == count ? 1 : 0, payload.substr(i * kFragment, kFragment)));
        // encode() may run this on a caller's thread while the I/O thread sends, and both draw
        // from `rng`. Two fragments look unshuffled, as only the first takes part.
        std::lock_guard lock(mutex);
        if (shuffle)
            std::shuffle(out.begin(), out.end() - 1, rng);
        return out;
    }

    void SendMessage(const std::shared_ptr<PeerLink>& link, std::uint32_t type, const std::string& payload)
    {
        for (auto& buffer : Encode(type, payload))
            Write(link, std::move(buffer));
    }

    // Queues bytes and starts the write chain if it is idle; a busy chain picks them up from
    // WriteNext.
    void Write(const std::shared_ptr<PeerLink>& link, std::string bytes)
    {
        if (!link->open)
            return;
        link->writes.push_back(std::move(bytes));
        if (link->writing)
            return;
        WriteNext(link);
    }

    // The link has taken everything queued: the stream's next message goes out.
    void FeedStream(const std::shared_ptr<PeerLink>& link)
    {
        if (!stream || stream->link.lock() != link)
            return;
        // Reached with the queue empty, so messages 0 to next - 1 have been written in full. The
        // first call stores 0.
        streamWritten = stream->next;
        if (stream->next == stream->count) {
            stream.reset();
            return;
        }
        // Appends straight to the queue, because WriteNext is the caller and starts the write
        // itself. Encode returns at least one buffer, so a stream never stalls on an empty
        // message.
        for (auto& buffer : Encode(stream->type, stream->make(stream->next)))
            link->writes.push_back(std::move(buffer));
        ++stream->next;
    }

    // Sends the front buffer and calls itself again on completion. The stream is asked for more
    // only when the queue is empty, so replies and pushes already queued go first.
    void WriteNext(const std::shared_ptr<PeerLink>& link)
    {
        if (link->writes.empty() && link->open)
            FeedStream(link);
        if (link->writes.empty() || !link->open) {
            link->writing = false;
            return;
        }
        link->writing = true;
        asio::async_write(
            link->socket, asio::buffer(link->writes.front()), [this, link](const asio::error_code& ec, std::size_t) {
                if (!link->open)
                    return;
                if (ec) {
                    Close(link);
                    return;
                }
                // Popped only now because async_write does not copy: the string had to live until
                // the write completed.
                link->writes.pop_front();
                WriteNext(link);
            });
    }

    // Waits for `ready` (checked under the mutex), pumping Qt events on the app's thread.
    bool Wait(std::chrono::milliseconds timeout, const std::function<bool()>& ready)
    {
        // The condition is tested before the deadline, so a zero timeout still succeeds if it
        // already holds.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        QCoreApplication* app = QCoreApplication::instance();
        const bool pump = app && QThread::currentThread() == app->thread();
        for (;;) {
            {
                std::unique_lock lock(mutex);
                if (ready())
                    return true;
                if (std::chrono::steady_clock::now() >= deadline)
                    return false;
                // Short slices when pumping, since Qt events do not signal `changed`; otherwise 50
                // ms is merely a fallback to the notification.
                changed.wait_for(lock, pump ? std::chrono::milliseconds(2) : std::chrono::milliseconds(50));
                if (ready())
                    return true;
            }
            // Runs with the mutex released, because an event handler may itself call the peer.
            if (pump)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
};

TestPeer::TestPeer()
    : impl_(std::make_unique<Impl>())
{
}

TestPeer::~TestPeer()
{
    stop();
}

bool TestPeer::start(std::uint16_t port)
{
    if (impl_->running)
        return true;
    impl_->port = port;
    if (!impl_->Listen())
        return false;
    // The guard must exist and restart() must clear an earlier stop() before the thread enters
    // run(), which would otherwise return at once.
    impl_->work.emplace(impl_->io.get_executor());
    impl_->io.restart();
    auto started = std::make_shared<std::promise<std::thread::id>>();
    auto id = started->get_future();
    impl_->thread = std::thread([this, started] {
        started->set_value(std::this_thread::get_id());
        impl_->io.run();
    });
    // Waits for the thread to report its id, so OnIo can tell the I/O thread from the others once
    // `running` is set.
    impl_->ioThread = id.get();
    impl_->running = true;
    return true;
}

std::uint16_t TestPeer::port() const
{
    return impl_->port;
}

// Must not be called from a responder: the I/O thread would then join itself. Recorded frames and
// scripts stay readable afterwards.
void TestPeer::stop()
{
    if (!impl_->running)
        return;
    impl_->OnIo([this] {
        impl_->acceptor.reset();
        // Iterates over a copy because Close erases from `links`.
        auto links = impl_->links;
        for (auto& l : links)
            impl_->Close(l);
        return 0;
    });
    impl_->work.reset();
    impl_->io.stop();
    impl_->thread.join();
    impl_->running = false;
}

void TestPeer::setReply(std::uint32_t type, std::string payload)
{
    setReply(type, [type, payload = std::move(payload)](const Frame&) { return Replies { { type, payload } }; });
}

void TestPeer::setReply(std::uint32_t type, Responder responder)
{
    std::lock_guard lock(impl_->mutex);
    impl_->replies[type] = std::move(responder);
}

void TestPeer::addReplyOnce(std::uint32_t type, Replies replies)
{
    std::lock_guard lock(impl_->mutex);
    impl_->onceReplies[type].push_back(std::move(replies));
}

void TestPeer::clearReply(std::uint32_t type)
{
    std::lock_guard lock(impl_->mutex);
    impl_->replies.erase(type);
    impl_->onceReplies.erase(type);
}

void TestPeer::clearReplies()
{
    std::lock_guard lock(impl_->mutex);
    impl_->replies.clear();
    impl_->onceReplies.clear();
}

std::vector<TestPeer::Frame> TestPeer::frames() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->frames;
}

std::vector<TestPeer::Frame> TestPeer::frames(std::uint32_t type) const
{
    std::lock_guard lock(impl_->mutex);
    std::vector<Frame> out;
    for (const auto& f : impl_->frames)
        if (f.type == type)
            out.push_back(f);
    return out;
}

std::size_t TestPeer::frameCount(std::uint32_t type) const
{
    std::lock_guard lock(impl_->mutex);
    return static_cast<std::size_t>(
        std::count_if(impl_->frames.begin(), impl_->frames.end(), [type](const Frame& f) { return f.type == type; }));
}

void TestPeer::clearFrames()
{
    std::lock_guard lock(impl_->mutex);
    impl_->frames.clear();
    impl_->badFrames = 0;
}

std::size_t TestPeer::badFrames() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->badFrames;
}

// Picks the frame numbered `count` in arrival order since the last clearFrames(), not the newest.
// Waiting twice with count 1 returns the same frame twice.
std::optional<TestPeer::Frame> TestPeer::waitForFrame(
    std::uint32_t type, std::chrono::milliseconds timeout, std::size_t count)
{
    std::optional<Frame> found;
    impl_->Wait(timeout, [&] {
        std::size_t seen = 0;
        for (const auto& f : impl_->frames)
            if (f.type == type && ++seen == count)
                found = f;
        return found.has_value();
    });
    return found;
}

int TestPeer::clientCount() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->clients;
}

int TestPeer::acceptedCount() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->accepted;
}

bool TestPeer::waitForClient(std::chrono::milliseconds timeout, int count)
{
    // `accepted` does not fall when a link closes, so after one drop a reconnect is awaited with
    // count 2. The second test rejects a link that has already gone.
    return impl_->Wait(timeout, [&] { return impl_->accepted >= count && impl_->clients > 0; });
}

void TestPeer::dropLink(bool refuse)
{
    if (!impl_->running)
        return;
    // Closing the listener first, within one task, leaves no gap in which a reconnecting client
    // could be accepted.
    impl_->OnIo([this, refuse] {
        if (refuse)
            impl_->acceptor.reset();
        auto links = impl_->links;
        for (auto& l : links)
            impl_->Close(l);
        return 0;
    });
}

bool TestPeer::restoreLink()
{
    if (!impl_->running)
        return false;
    return impl_->OnIo([this] { return impl_->acceptor ? true : impl_->Listen(); });
}

bool TestPeer::push(std::uint32_t type, std::string payload)
{
    if (!impl_->running)
        return false;
    // Capturing `payload` by reference works because OnIo returns only after the task has run.
    // True means queued, not yet received.
    return impl_->OnIo([this, type, &payload] {
        for (auto& l : impl_->links)
            impl_->SendMessage(l, type, payload);
        return !impl_->links.empty();
    });
}

bool TestPeer::pushStream(std::uint32_t type, std::size_t count, std::function<std::string(std::size_t)> make)
{
    if (!impl_->running)
        return false;
    return impl_->OnIo([this, type, count, &make] {
        if (impl_->links.empty())
            return false;
        // Links are appended as they are accepted and erasing keeps their order, so the last one
        // is the newest.
        const auto& link = impl_->links.back();
        impl_->streamWritten = 0;
        impl_->stream = Impl::Stream { link, type, count, 0, std::move(make) };
        // An idle link has no completion to come, so the chain needs a start here; a busy one
        // reaches the stream when its queue empties.
        if (!link->writing)
            impl_->WriteNext(link);
        return true;
    });
}

std::size_t TestPeer::streamWritten() const
{
    return impl_->streamWritten.load();
}

bool TestPeer::pushRaw(std::string bytes)
{
    if (!impl_->running)
        return false;
    return impl_->OnIo([this, &bytes] {
        for (auto& l : impl_->links)
            impl_->Write(l, bytes);
        return !impl_->links.empty();
    });
}

bool TestPeer::pushBuffer(
    std::uint32_t type, std::uint32_t messageLength, std::uint16_t fragment, std::uint16_t last, std::string payload)
{
    return pushRaw(encodeBuffer(type, messageLength, fragment, last, payload));
}

// Reseeds even when turning shuffling off; the same seed and the same sequence of messages give
// the same order again.
void TestPeer::setShuffle(bool on, std::uint32_t seed)
{
    std::lock_guard lock(impl_->mutex);
    impl_->shuffle = on;
    impl_->rng.seed(seed);
}

std::vector<std::string> TestPeer::encode(std::uint32_t type, const std::string& payload)
{
    return impl_->Encode(type, payload);
}

std::string TestPeer::encodeBuffer(std::uint32_t type, std::uint32_t messageLength, std::uint16_t fragment,
    std::uint16_t last, const std::string& payload)
{
    // The fields from `at` on take 12 bytes in both layouts, ending at 8 + 12 = 20 or 12 + 12 =
    // 24. Bytes between the type and `at` stay zero.
    const std::size_t header = type == 13001 ? 20 : 24;
    const std::size_t at = type == 13001 ? 8 : 12;
    std::string out(header, '\0');
    PutU32(out, 0, type);
    PutU32(out, at, messageLength);
    PutU16(out, at + 4, fragment);
    PutU16(out, at + 6, last);
    // The size of this buffer's payload alone; `messageLength` covers the whole message and is
    // written as given, even if the two disagree.
    PutU32(out, at + 8, static_cast<std::uint32_t>(payload.size()));
    return out + payload;
}
