#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr char kRaise[] = "RAISE\n";
constexpr int kConnectTimeoutMs = 1000;
// What a second start sends is one short line; more is not read.
constexpr qsizetype kMaxMessage = 64;

// The socket's file: the temporary folder and the name, where every version of the
// client has looked for it.
QByteArray SocketPath(const QString& name)
{
    return QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + name);
}

bool FillAddress(sockaddr_un& addr, const QByteArray& path)
{
    addr = {};
    addr.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

class Fd {
public:
    explicit Fd(int fd)
        : fd_(fd)
    {
    }
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Asks a running instance to come to the front; false when none answers.
bool AskRunningInstance(const QString& name)
{
    sockaddr_un addr;
    if (!FillAddress(addr, SocketPath(name)))
        return false;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return false;
    const timeval timeout { kConnectTimeoutMs / 1000, (kConnectTimeoutMs % 1000) * 1000 };
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
        return false;
    // A socket that accepted the connection belongs to a running client, whether or not
    // it reads the line.
    [[maybe_unused]] const ssize_t sent = ::send(fd.get(), kRaise, sizeof kRaise - 1, MSG_NOSIGNAL);
    return true;
}
} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent)
    , name_(name)
{
}

SingleInstance::~SingleInstance()
{
    Release();
}

bool SingleInstance::CheckAnotherInstance()
{
    another_ = AskRunningInstance(name_);
    if (another_)
        return true;
    if (!Listen()) {
        // Two starts at the same moment: the other one may have won since the probe.
        if (AskRunningInstance(name_)) {
            another_ = true;
            return true;
        }
        // Nobody answers, so the socket was left by a crashed run: take it over.
        ::unlink(SocketPath(name_).constData());
        Listen();
    }
    return false;
}

bool SingleInstance::Listen()
{
    const QByteArray path = SocketPath(name_);
    sockaddr_un final;
    if (!FillAddress(final, path))
        return false;
    // Bound first in a folder of its own (only this user can enter it) and given to this
    // user alone, then linked under its name: nobody else can connect in between, and a
    // name that exists already is never replaced.
    QByteArray folder = path + ".XXXXXX";
    if (!::mkdtemp(folder.data()))
        return false;
    const QByteArray bound = folder + "/s";
    sockaddr_un addr;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const bool ok = FillAddress(addr, bound) && fd.get() >= 0
        && ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0
        && ::chmod(bound.constData(), S_IRWXU) == 0 && ::listen(fd.get(), 16) == 0
        && ::link(bound.constData(), path.constData()) == 0;
    ::unlink(bound.constData());
    ::rmdir(folder.constData());
    struct stat st {};
    if (!ok || ::stat(path.constData(), &st) != 0)
        return false;
    path_ = path;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    listenFd_ = fd.release();
    listenNotifier_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this, &SingleInstance::OnNewConnection);
    return true;
}

void SingleInstance::Release()
{
    while (!connections_.empty())
        CloseConnection(connections_.begin()->first);
    if (listenFd_ < 0)
        return;
    delete listenNotifier_;
    listenNotifier_ = nullptr;
    ::close(listenFd_);
    listenFd_ = -1;
    // Removed only while the name is still this instance's socket.
    struct stat st {};
    if (::stat(path_.constData(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_)
        ::unlink(path_.constData());
}

void SingleInstance::OnNewConnection()
{
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return; // none waiting (or the listening socket failed)
        Connection& c = connections_[fd];
        c.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(c.notifier, &QSocketNotifier::activated, this, [this, fd] { OnConnectionReadable(fd); });
    }
}

void SingleInstance::OnConnectionReadable(int fd)
{
    const auto it = connections_.find(fd);
    if (it == connections_.end())
        return;
    char buffer[kMaxMessage];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    QByteArray& received = it->second.received;
    if (n > 0)
        received.append(buffer, n);
    // Decided by the first word, as soon as it is there or the sender has finished.
    if (n > 0 && received.size() < 5)
        return;
    const bool raise = received.startsWith("RAISE");
    CloseConnection(fd);
    if (raise)
        emit activationRequested();
}

void SingleInstance::CloseConnection(int fd)
{
    const auto it = connections_.find(fd);
    if (it == connections_.end())
        return;
    // Called from the notifier's own signal: it is switched off now and deleted later.
    it->second.notifier->setEnabled(false);
    it->second.notifier->deleteLater();
    connections_.erase(it);
    ::close(fd);
}

#include "moc_SingleInstance.cpp"
