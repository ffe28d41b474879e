#pragma once
// The request for an SMS code to confirm a trade (TradeSmsCodeMsg, 13507): the server
// texts the code to the customer's mobile number. No reply is awaited (the dispatcher
// has no case for it).
#include <QString>
#include <optional>

struct TradeSmsFields {
    QString amount; // CRDAMOUNT
    QString claimCode; // CRDCODE
    std::optional<QString> custName; // CUSTNAME (the counterparty), when the operation has one
    std::optional<QString> price; // PRICE
    std::optional<QString> bankCard; // BANKCARD (last four digits of the paying card)
    unsigned flag = 3; // FLAG, the confirmation mode
    bool busy = false; // show the busy window while the request is out
};

// Sends 13507 on the business connection (busy window as `fields.busy` says) with the session's CUSTID,
// MOBILE, ORGID, ORGNAME, its CUSTNO and CUSTNAME as RECVCUSTNO and RECVCUSTNAME, and
// the caller's fields. False when the connection is down.
bool SendTradeSmsCode(const TradeSmsFields& fields);
