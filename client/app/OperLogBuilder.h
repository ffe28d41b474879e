#pragma once
// The audit record (OperLogBean) that some requests carry in OPERLOGBEAN: the local IPv4
// address, the function area, the button's caption, the action, a sentence naming the
// customer, the action and the other party, and, where the request says so, the
// customer's id. SOURCE and OPERATIONTYPE stay unset.
#include <QString>
#include <string>

#include "Common.pb.h"

struct OperLogText {
    QString funcName; // FUNCNAME, e.g. "我的好友"
    QString btnName; // BTNNAME, the button's caption
    QString keyValues; // KEYVALUES, the action
    QString content; // CONTENT
    std::string custId; // CUSTID as sent (the session's id text); empty: not set
};

// The record with CLIENTIP = GetLocalIpAddress() and the texts in GBK.
com::quorvel::tc::common::buff::OperLogBean MakeOperLogBean(const OperLogText& text);
