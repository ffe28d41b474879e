/*
 * Runs a two-request exchange that ends with a payment address opened in the browser. Start puts
 * the object into the g_current slot of its code pair and sends the first request; the callbacks
 * from RegisterReplies find the object again by message code and post the reply to it. event()
 * accepts a reply only when its stage equals awaiting_, then OnKeyReply sends the second request
 * or OnAddressReply opens the page. RegisterReplies has to run before a reply can be delivered.
 */
#include "market/FeePaymentSteps.h"

#include "app/MessageBox.h"
#include "app/OpenUrl.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"

#include "MyTransferInfo.pb.h"

#include <QWidget>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

// The stage travels as the posted message's wParam and is compared with awaiting_, where 0 means
// nothing is expected, so no stage may be 0.
constexpr std::intptr_t kKeyStage = 1;
constexpr std::intptr_t kAddressStage = 2;

// One slot per code pair, indexed by PairIndex. A later Start on the same pair replaces the entry,
// and QPointer turns null when the object is destroyed, so a late reply can't reach a dead object.
QPointer<FeePaymentSteps> g_current[2];

// Both codes of a pair give the same slot: 13804 and 13803 give 0, 13811 and 13826 give 1. Any
// other code gives -1, which callers must test before indexing.
int PairIndex(std::uint32_t code)
{
    const auto in = [code](FeePaymentSteps::Codes c) { return code == c.keyCode || code == c.addressCode; };
    if (in(FeePaymentSteps::kIncomingTransfers))
        return 0;
    if (in(FeePaymentSteps::kTransferSuccess))
        return 1;
    return -1;
}

// A value appended to the address: characters that may stand in a query value stay as
// they are; the rest (those that would end the value or the address) are encoded.
QString QueryValue(const QString& value)
{
    // '&' and '#' are missing from this list on purpose: "a&b" becomes "a%26b". '%' is in it, so a
    // value that already holds "%20" isn't encoded twice.
    static const QByteArray keep = QByteArrayLiteral("-._~!$'()*+,;=:@/?%");
    return QString::fromLatin1(value.toUtf8().toPercentEncoding(keep));
}

void Deliver(std::uint32_t code, std::intptr_t stage, std::unique_ptr<qvpb::MyInTransfer_Response> reply)
{
    // The window that asked has gone: the reply is dropped.
    if (FeePaymentSteps* steps = FeePaymentSteps::Current(code))
        PostAppMessage(steps, WM_APP_PAY_ORDER_REPLY, stage, 0, std::move(reply));
}

} // namespace

FeePaymentSteps::FeePaymentSteps(QWidget* owner, Codes codes)
    : QObject(owner)
    , owner_(owner)
    , codes_(codes)
{
}

bool FeePaymentSteps::Start(const std::string& transferId)
{
    id_ = transferId;
    const int pair = PairIndex(codes_.keyCode);
    if (pair >= 0)
        g_current[pair] = this;
    qvpb::MyInTransfer::Request request;
    request.set_id(transferId);
    // Set before sending, so the reply is expected from the moment the request leaves; a failed
    // send takes it back.
    awaiting_ = kKeyStage;
    if (!SendPacket(request.SerializeAsString(), codes_.keyCode, kConnBusiness, true)) {
        awaiting_ = 0;
        return false;
    }
    return true;
}

QString FeePaymentSteps::PaymentAddress(const std::string& payUrl, const std::string& id, const std::string& key)
{
    // Nothing is put between payUrl and "id=", so payUrl must already end where a query parameter
    // can begin. Id "A&1" and key "k 2" append "id=A%261&key=k%202".
    return FromGbk(payUrl) + QStringLiteral("id=") + QueryValue(FromGbk(id)) + QStringLiteral("&key=")
        + QueryValue(FromGbk(key));
}

FeePaymentSteps* FeePaymentSteps::Current(std::uint32_t anyCodeOfPair)
{
    const int pair = PairIndex(anyCodeOfPair);
    return pair >= 0 ? g_current[pair].data() : nullptr;
}

void FeePaymentSteps::RegisterReplies()
{
    Dispatcher& d = Dispatcher::Instance();
    // The callbacks capture nothing and look the object up by code on delivery, so one
    // registration serves every later window.
    for (Codes codes : { kIncomingTransfers, kTransferSuccess }) {
        d.RegisterReply<qvpb::MyInTransfer_Response>(
            codes.keyCode, [](std::unique_ptr<qvpb::MyInTransfer_Response> r, std::uint32_t code) {
                Deliver(code, kKeyStage, std::move(r));
            });
        d.RegisterReply<qvpb::MyInTransfer_Response>(
            codes.addressCode, [](std::unique_ptr<qvpb::MyInTransfer_Response> r, std::uint32_t code) {
                Deliver(code, kAddressStage, std::move(r));
            });
    }
}

bool FeePaymentSteps::event(QEvent* e)
{
    if (!AppEvent::Is(e) || static_cast<AppEvent*>(e)->msg() != WM_APP_PAY_ORDER_REPLY)
        return QObject::event(e);
    auto* a = static_cast<AppEvent*>(e);
    const auto* reply = a->replyAs<qvpb::MyInTransfer_Response>();
    // A reply for a step these steps are not waiting for (a repeat) is dropped.
    if (!reply || a->wParam() != awaiting_)
        return true;
    // Cleared before the handler runs, because OnKeyReply sets it again for the address stage;
    // clearing it afterwards would drop the second reply.
    awaiting_ = 0;
    if (a->wParam() == kKeyStage)
        OnKeyReply(*reply);
    else
        OnAddressReply(*reply);
    return true;
}

bool FeePaymentSteps::Refused(const qvpb::MyInTransfer_Response& reply)
{
    if (reply.responsemsg().rescode() == 0)
        return false;
    ShowMessage(owner_, FromGbk(reply.responsemsg().resmsg()), QStringLiteral("提示"), QMessageBox::Warning);
    emit stopped();
    return true;
}

void FeePaymentSteps::OnKeyReply(const qvpb::MyInTransfer_Response& reply)
{
    if (Refused(reply))
        return;
    qvpb::MyInTransfer::Request request;
    request.set_id(id_);
    request.set_dtkey(reply.dtkey());
    awaiting_ = kAddressStage;
    if (!SendPacket(request.SerializeAsString(), codes_.addressCode, kConnBusiness, true)) {
        // Start has returned by now, so this failure can only be reported through stopped().
        awaiting_ = 0;
        emit stopped();
    }
}

void FeePaymentSteps::OnAddressReply(const qvpb::MyInTransfer_Response& reply)
{
    if (Refused(reply))
        return;
    // The key is taken from this second reply, not from the one sent in the request; the id is
    // still the one given to Start.
    const QString address = PaymentAddress(reply.payurl(), id_, reply.dtkey());
    emit pageOpened(OpenUrl(address), address);
}

#include "moc_FeePaymentSteps.cpp"
