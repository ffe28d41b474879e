// Standalone loopback peer: serves scripted replies until its standard input closes.
//
//   qvtestpeer_run [--port N] [--shuffle SEED] [SCRIPT]
//
// Script lines ("#" starts a comment):
//   reply <request type> <reply type> <payload>   answer every request of that type
//   push  <type> <payload>                         send once to every client that connects
// <payload> is hex:<hex digits>, text:<rest of line> or file:<path>.
// The first line written to standard output is "port <N>".
#include "TestPeer.h"

#include <atomic>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

bool ReadPayload(const std::string& source, std::string& out)
{
    if (source.rfind("text:", 0) == 0) {
        out = source.substr(5);
        return true;
    }
    if (source.rfind("hex:", 0) == 0) {
        const std::string hex = source.substr(4);
        if (hex.size() % 2)
            return false;
        out.clear();
        for (std::size_t i = 0; i < hex.size(); i += 2)
            out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return true;
    }
    if (source.rfind("file:", 0) == 0) {
        std::ifstream in(source.substr(5), std::ios::binary);
        if (!in)
            return false;
        out.assign(std::istreambuf_iterator<char>(in), {});
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::uint16_t port = 0;
    std::string script;
    TestPeer peer;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--port" && i + 1 < argc)
            port = static_cast<std::uint16_t>(std::stoi(argv[++i]));
        else if (a == "--shuffle" && i + 1 < argc)
            peer.setShuffle(true, static_cast<std::uint32_t>(std::stoul(argv[++i])));
        else
            script = a;
    }
    std::vector<TestPeer::Reply> pushes;
    if (!script.empty()) {
        std::ifstream in(script);
        if (!in) {
            std::cerr << "cannot read " << script << "\n";
            return 2;
        }
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream ls(line);
            std::string verb;
            ls >> verb;
            std::uint32_t a = 0, b = 0;
            std::string rest;
            std::string payload;
            bool ok = false;
            if (verb == "reply" && (ls >> a >> b)) {
                std::getline(ls >> std::ws, rest);
                if ((ok = ReadPayload(rest, payload)))
                    peer.setReply(a, [b, payload](const TestPeer::Frame&) {
                        return TestPeer::Replies { { b, payload } };
                    });
            } else if (verb == "push" && (ls >> a)) {
                std::getline(ls >> std::ws, rest);
                if ((ok = ReadPayload(rest, payload)))
                    pushes.push_back({ a, payload });
            }
            if (!ok) {
                std::cerr << script << ":" << lineNo << ": cannot read this line\n";
                return 2;
            }
        }
    }
    if (!peer.start(port)) {
        std::cerr << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "port " << peer.port() << std::endl;

    // Pushes go to each newly accepted client; the main thread watches for new links and
    // ends when standard input closes.
    std::atomic<bool> done { false };
    std::thread watcher([&] {
        int served = 0;
        while (!done) {
            if (!peer.waitForClient(std::chrono::milliseconds(500), served + 1))
                continue;
            ++served;
            for (const auto& p : pushes)
                peer.push(p.type, p.payload);
        }
    });
    std::string ignored;
    while (std::getline(std::cin, ignored)) { }
    done = true;
    watcher.join();
    peer.stop();
    return 0;
}
