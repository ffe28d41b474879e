#pragma once
// TestPeer: a loopback server that speaks the client's wire protocol, for flow tests.
//
// It listens on 127.0.0.1 (port 0 = any free port), reads request frames
// ([n + 16][0x3000][type][CRC-32][n][payload]), checks the marker, the length words and
// the CRC, records every good frame, and answers with scripted replies in the received
// layout (20-byte header for 13001, 24 bytes otherwise). A reply longer than 1024 bytes
// goes out in 1024-byte fragments, in order or shuffled on request. It runs on its own
// thread; every call below is thread-safe.
//
// Typical use in a flow test:
//
//     TestPeer peer;
//     ASSERT_TRUE(peer.start());
//     peer.setReply(13004, reply.SerializeAsString());          // fixed bytes
//     peer.setReply(13001, [](const TestPeer::Frame& f) {       // or a function
//         return TestPeer::Replies { { 13001, MakeLoginReply(f) } };
//     });
//     ConnectServer(kConnBusiness, "127.0.0.1", peer.port());
//     ASSERT_TRUE(peer.waitForClient());
//     ... the client sends ...
//     auto frame = peer.waitForFrame(13004);                      // pumps Qt events
//     ASSERT_TRUE(frame);  // frame->payload: the serialised Request
//     peer.push(13039, "text");                                   // any code, any time
//     peer.dropLink();                                            // client sees 33028 ...
//     peer.restoreLink();                                         // ... then 33029
//
// Waits pump the Qt event loop when called on the thread of a QCoreApplication, so the
// client's UI-thread work (dispatch, timers) goes on while a test waits.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TestPeer {
public:
    // A request frame as the peer received it.
    struct Frame {
        std::uint32_t type = 0;
        std::uint32_t crc = 0; // CRC word of the header (checked against the payload)
        std::string payload; // the serialised Request
        std::string raw; // the whole frame, header included
        int client = 0; // which accepted link it came on (1, 2, ... in accept order)
    };
    // One message to send back.
    struct Reply {
        std::uint32_t type = 0;
        std::string payload;
    };
    using Replies = std::vector<Reply>;
    using Responder = std::function<Replies(const Frame&)>;

    TestPeer();
    ~TestPeer(); // stops
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    // Listens on 127.0.0.1:port (0 = a free port). False when the port cannot be bound.
    bool start(std::uint16_t port = 0);
    std::uint16_t port() const;
    // Closes every link and the listener, and stops the thread.
    void stop();

    // --- scripted replies -------------------------------------------------------
    // Answers every request of `type` with `payload` under the same type.
    void setReply(std::uint32_t type, std::string payload);
    // Answers every request of `type` with what `responder` returns (none, one or more
    // messages of any types). Runs on the peer's thread.
    void setReply(std::uint32_t type, Responder responder);
    // Answers only the next request of `type` (queued before any permanent reply).
    void addReplyOnce(std::uint32_t type, Replies replies);
    void clearReply(std::uint32_t type);
    void clearReplies();

    // --- what arrived -----------------------------------------------------------
    std::vector<Frame> frames() const;
    std::vector<Frame> frames(std::uint32_t type) const;
    std::size_t frameCount(std::uint32_t type) const;
    void clearFrames();
    // Frames dropped for a bad marker, bad length words or a bad CRC.
    std::size_t badFrames() const;
    // Waits until at least `count` frames of `type` have arrived; returns the last one.
    std::optional<Frame> waitForFrame(
        std::uint32_t type, std::chrono::milliseconds timeout = std::chrono::seconds(5), std::size_t count = 1);

    // --- links ------------------------------------------------------------------
    // Links up now, and links accepted since start.
    int clientCount() const;
    int acceptedCount() const;
    // Waits until at least `count` links have been accepted since start.
    bool waitForClient(std::chrono::milliseconds timeout = std::chrono::seconds(5), int count = 1);
    // Closes every link; with `refuse` the listener closes too, so reconnects fail
    // until restoreLink().
    void dropLink(bool refuse = true);
    // Listens again on the same port after dropLink(true).
    bool restoreLink();

    // --- pushes -----------------------------------------------------------------
    // Sends a message (fragmented when over 1024 bytes) to every link. False when no
    // link is up.
    bool push(std::uint32_t type, std::string payload);
    // Sends bytes as they are (malformed-stream tests).
    bool pushRaw(std::string bytes);
    // Sends one buffer with explicit header fields (fragment tests).
    bool pushBuffer(std::uint32_t type, std::uint32_t messageLength, std::uint16_t fragment, std::uint16_t last,
        std::string payload);

    // Sends `count` messages of `type` to the newest link; message i is made by
    // `make(i)` only once the link has taken every byte of the one before, so the peer
    // holds one message at a time however slowly the client reads (back-pressure
    // tests). False when no link is up. A new stream replaces an unfinished one.
    bool pushStream(std::uint32_t type, std::size_t count, std::function<std::string(std::size_t)> make);
    // Messages of the current stream the link has taken completely.
    std::size_t streamWritten() const;

    // --- fragmentation ----------------------------------------------------------
    // Every fragment except the last goes out in a random order from `seed`; the last
    // one stays last (the client joins at the last fragment).
    void setShuffle(bool on, std::uint32_t seed = 1);

    // The buffers the peer would send for a message (received layout, fragmented over
    // 1024 bytes, shuffled when set). Exposed for tests of the client's framer.
    std::vector<std::string> encode(std::uint32_t type, const std::string& payload);
    static std::string encodeBuffer(std::uint32_t type, std::uint32_t messageLength, std::uint16_t fragment,
        std::uint16_t last, const std::string& payload);

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};
