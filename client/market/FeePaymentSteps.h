#pragma once
// The service-fee payment of a point-to-point transfer, in the steps the server defines:
// the window asks for a payment key with the transfer's {ID}, then for the payment
// address with {ID, DTKEY}, and opens PAYURL + "id=" + ID + "&key=" + DTKEY in the
// browser (only an http or https address opens).
//
// Two pairs of codes run these steps: 13804 -> 13803 for the incoming-transfers view and
// 13811 -> 13826 for the transfer-success dialog. The asking window makes the steps as
// its child and starts them; the dispatcher cases (RegisterReplies) hand each reply to
// the steps of its pair that were started last, and drop it when there are none (their
// window has gone). A refused reply shows its RESMSG over the asking window and ends the
// steps. UI thread.
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <string>

class QWidget;

namespace com::quorvel::tc::common::buff {
class MyInTransfer_Response;
}

class FeePaymentSteps : public QObject {
    Q_OBJECT
public:
    struct Codes {
        std::uint32_t keyCode; // {ID} -> DTKEY
        std::uint32_t addressCode; // {ID, DTKEY} -> PAYURL, DTKEY
    };
    static constexpr Codes kIncomingTransfers { 13804, 13803 };
    static constexpr Codes kTransferSuccess { 13811, 13826 };

    // `owner` is the asking window: the steps' parent and the owner of their boxes.
    FeePaymentSteps(QWidget* owner, Codes codes);

    // Sends {ID} under the key code (busy indicator on) and makes these the steps that
    // receive the pair's replies. False when the request could not be sent.
    bool Start(const std::string& transferId);

    const std::string& TransferId() const { return id_; }
    Codes PairCodes() const { return codes_; }

    // The address built from an address reply: `payUrl` followed directly by "id=",
    // the id, "&key=" and the key. Id and key stay as they are, except characters
    // that would end the value or break the address (such as '&', '#', blanks,
    // controls and non-ASCII), which are percent-encoded.
    static QString PaymentAddress(const std::string& payUrl, const std::string& id, const std::string& key);

    // The steps of a pair started last and still alive, or null.
    static FeePaymentSteps* Current(std::uint32_t anyCodeOfPair);
    // Registers the dispatcher cases of both pairs (13804, 13803, 13811, 13826).
    static void RegisterReplies();

signals:
    // The address went to the browser (`opened`), or the browser refused it / it was not
    // an http or https address.
    void pageOpened(bool opened, const QString& address);
    // The steps ended without an address: a refusal was shown, or a request failed.
    void stopped();

protected:
    bool event(QEvent* e) override;

private:
    void OnKeyReply(const com::quorvel::tc::common::buff::MyInTransfer_Response& reply);
    void OnAddressReply(const com::quorvel::tc::common::buff::MyInTransfer_Response& reply);
    // True (after showing RESMSG over the owner) when the reply is a refusal.
    bool Refused(const com::quorvel::tc::common::buff::MyInTransfer_Response& reply);

    QPointer<QWidget> owner_;
    Codes codes_;
    std::string id_;
    int awaiting_ = 0; // 0 nothing, 1 the key reply, 2 the address reply
};
