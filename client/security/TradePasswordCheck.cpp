#include "security/TradePasswordCheck.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"

#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <deque>
#include <map>

namespace {

struct Waiting {
    QPointer<QObject> asker;
    bool open = true; // cleared when the asker is hidden (its run ended) before the verdict
};

// Marks the waiting checks of an asker closed when it is hidden: a later run of the same
// dialog must not take the verdict of a password typed in an earlier one.
class AskerWatch : public QObject {
public:
    std::map<std::uint32_t, std::deque<Waiting>> queues;

    void Watch(QObject* asker)
    {
        if (asker->property(kWatched).toBool())
            return;
        asker->setProperty(kWatched, true);
        asker->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A minimised window is hidden by the system (spontaneous): it is still open.
        if (e->type() == QEvent::Hide && !e->spontaneous()) {
            for (auto& [code, queue] : queues)
                for (Waiting& w : queue)
                    if (w.asker == watched)
                        w.open = false;
        }
        return false;
    }

private:
    static constexpr const char* kWatched = "qvTradePasswordCheckWatched";
};

AskerWatch& Watch()
{
    static AskerWatch* watch = new AskerWatch; // lives as long as the process
    return *watch;
}

} // namespace

bool TradePasswordCheck::Send(QObject* asker, const Request& request, std::uint32_t code)
{
    if (!SendPacket(request.SerializeAsString(), code, kConnBusiness, true))
        return false;
    // Queued even without an asker, so that later verdicts stay matched to their checks.
    if (asker)
        Watch().Watch(asker);
    Watch().queues[code].push_back({ asker, asker != nullptr });
    return true;
}

void TradePasswordCheck::Deliver(std::uint32_t code, std::unique_ptr<Response> reply)
{
    auto& queue = Watch().queues[code];
    if (queue.empty() || !reply)
        return; // a verdict nobody waits for
    const Waiting w = queue.front();
    queue.pop_front();
    if (!w.open || !w.asker)
        return;
    if (reply->responsemsg().rescode() != 0)
        PostAppMessage(w.asker, WM_APP_REPLY_FAILED, 0, 0, std::move(reply));
    else
        PostAppMessage(w.asker, WM_APP_REPLY_OK, 0, 0);
}

std::size_t TradePasswordCheck::Pending(std::uint32_t code)
{
    auto& queues = Watch().queues;
    const auto it = queues.find(code);
    return it == queues.end() ? 0 : it->second.size();
}

void TradePasswordCheck::Reset()
{
    Watch().queues.clear();
}

void TradePasswordCheck::OnLinkDown(int connection)
{
    if (connection == kConnBusiness)
        Reset();
}

QString TradePasswordCheck::DefaultRefusalText(const Response&)
{
    return QStringLiteral("输入的转让密码有误，请重新输入。");
}

QString TradePasswordCheck::ServerRefusalText(const Response& reply)
{
    return FromGbk(reply.responsemsg().resmsg());
}
