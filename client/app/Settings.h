#pragma once
// Settings of the client.
//
// 1. Application settings (QSettings, organisation "Quorvel", application "qvledger"):
//    built-in keys and tokens that deployments may replace. Each defaults to its
//    built-in value.
// 2. The user settings file qvconfig.conf (INI, GBK, section CONFIG) in the data folder:
//    LoginName and LoginAddrIndex (read at start), LoginName and CUSTTYPE (written when
//    the login dialog closes).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/sign/SignerConfig.h"

#include <cstddef>

namespace AppSettings {
// Key that scrambles qvledger.conf: 10 bytes, nine printable ASCII characters and a zero.
// Setting "ServerList/Key" (text of the nine characters); default the built-in key.
QByteArray ServerListKey();
QByteArray BuiltInServerListKey();
// Launch token written as the first field of the updater's command line (61 printable
// ASCII characters). Setting "Updater/LaunchToken"; default the built-in token.
QString UpdaterLaunchToken();
QString BuiltInUpdaterLaunchToken();
// Certificate signing: where the customer's certificate lives and the forms of what is
// sent. "Cfca/Backend" pkcs11 | pkcs12, "Cfca/Pkcs11Module" and "Cfca/Pkcs12File"
// (paths, empty), "Cfca/CertificateText" dn | der, "Cfca/Signature" cms | pkcs1,
// "Cfca/SignedBytes" gbk | utf-16le | utf-8 (the first of each is the default).
SignerConfig CfcaSignerConfig();
// Name of the platform's web site in the ledger's invitations to register ("请您邀请该债务人
// 尽快免费注册成为<name>的会员"). Setting "Ledger/SiteName"; blank: the built-in name.
QString LedgerSiteName();
QString BuiltInLedgerSiteName();
// Address of the platform's secure account site ("https://host"), where the transfer
// password is reset. Setting "Market/SecureAccountSite"; empty (the default): no page
// is opened.
QString SecureAccountSite();
// Address of the payment gateway that takes the background payment request
// ("http://host:port" or https). Setting "Market/PaymentGateway"; empty (the default):
// no request is made.
QString PaymentGateway();
// Bytes of received replies that may wait for dispatch before the client stops reading
// the connection (the server is then held back by TCP). Setting
// "Network/ReceiveQueueMB" (whole MiB, at least 1); default 256 MiB.
std::size_t ReceiveQueueLimit();
}

inline constexpr const char* kUserSettingsFileName = "qvconfig.conf";

struct UserSettings {
    QString loginName; // remembered account, empty when none
    bool rememberAccount = false; // set when loginName is not empty
    int loginAddrIndex = 0; // server to preselect (absent or not a number: 0)
};

// Path of qvconfig.conf (in AppPaths::DataFolder()). The no-path overloads read the copy
// shipped in the program folder until the data folder has its own.
QString UserSettingsPath();

// Reads qvconfig.conf (missing file: defaults). Values are cut to 49 bytes as before.
UserSettings LoadSettings(const QString& path);
UserSettings LoadSettings();

// The name of the server to preselect: serverNames[loginAddrIndex] when the index is in
// range, else empty.
QString PreselectedServerName(const UserSettings& settings, const QStringList& serverNames);

// Writes qvconfig.conf when the login dialog closes:
// - an account text containing "客户号" anywhere but at its start writes LoginName "" and
//   nothing else;
// - else LoginName = the account when `remember`, "" otherwise;
// - CUSTTYPE = `custType` when it is not empty (after a successful login).
// Other keys and lines of the file are kept. False when the file cannot be written.
bool SaveSettings(const QString& path, const QString& account, bool remember, const QString& custType);
bool SaveSettings(const QString& account, bool remember, const QString& custType);
