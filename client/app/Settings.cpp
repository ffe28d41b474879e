/*
 * Reads settings from two places: QSettings for deployment options, and an INI file for the login
 * name and server index. Options with a built-in value fall back to it when the stored one is
 * missing or fails its check. For the INI file, SettingsSource picks the user's copy or the
 * shipped one; loading reads from there, while saving reads from there but writes to the user's
 * path, so after the first successful save the user's copy is the source.
 */
#include "app/Settings.h"

#include <QFile>
#include <QSettings>

#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "platform/text/TextCodec.h"

namespace {
constexpr char kBuiltInKey[] = "Qv7#Lk2@p"; // nine characters; the tenth key byte is 0
constexpr char kBuiltInToken[] = "QVLAUNCH-7f3c9a1e5b2d4c6f8a0e1b3d5c7f9a2e4b6d8f0a1c3e5b7d9f1a";
static_assert(sizeof(kBuiltInKey) == 10, "the server-list key is 10 bytes");
static_assert(sizeof(kBuiltInToken) == 62, "the launch token is 61 characters");

QSettings AppStore()
{
    return QSettings(QStringLiteral("Quorvel"), QStringLiteral("qvledger"));
}

bool IsPrintableAscii(const QString& s)
{
    // The range leaves out the space as well as control characters. An empty string passes, so
    // callers test length or emptiness themselves.
    for (QChar c : s)
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return false;
    return true;
}

constexpr char kSection[] = "CONFIG";
}

namespace AppSettings {

QByteArray BuiltInServerListKey()
{
    // The size is passed explicitly so that the terminating zero is included as the tenth byte;
    // building from the pointer alone would stop before it.
    return QByteArray(kBuiltInKey, sizeof(kBuiltInKey));
}

QByteArray ServerListKey()
{
    const QString text = AppStore().value(QStringLiteral("ServerList/Key")).toString();
    // The key is nine printable characters and a zero byte; anything else is ignored.
    if (text.size() != 9 || !IsPrintableAscii(text))
        return BuiltInServerListKey();
    QByteArray key = text.toLatin1();
    // Brings the nine stored characters to the same 10-byte form as the built-in key; the
    // scrambling repeats by key length, so a 9-byte key would give different output.
    key.append('\0');
    return key;
}

QString BuiltInUpdaterLaunchToken()
{
    return QString::fromLatin1(kBuiltInToken);
}

std::size_t ReceiveQueueLimit()
{
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    constexpr qlonglong kDefaultMiB = 256;
    bool ok = false;
    const qlonglong mib = AppStore().value(QStringLiteral("Network/ReceiveQueueMB"), kDefaultMiB).toLongLong(&ok);
    // Not a number, or not a sensible size: the default.
    if (!ok || mib < 1 || mib > 64 * 1024)
        return std::size_t(kDefaultMiB) * kMiB;
    return std::size_t(mib) * kMiB;
}

QString UpdaterLaunchToken()
{
    const QString text = AppStore().value(QStringLiteral("Updater/LaunchToken")).toString();
    // It is the first of five comma-separated fields: no commas, printable only.
    if (text.isEmpty() || text.contains(QLatin1Char(',')) || !IsPrintableAscii(text))
        return BuiltInUpdaterLaunchToken();
    return text;
}

SignerConfig CfcaSignerConfig()
{
    const QSettings store = AppStore();
    const auto text = [&store](const char* key) {
        return store.value(QLatin1String(key)).toString().toStdString();
    };
    SignerConfig c;
    c.backend = SignerConfig::BackendFrom(text("Cfca/Backend"));
    // Paths go through encodeName to get the byte form the system uses for file names, unlike the
    // other options, which are passed as UTF-8.
    c.pkcs11Module = QFile::encodeName(store.value(QStringLiteral("Cfca/Pkcs11Module")).toString()).toStdString();
    c.pkcs12File = QFile::encodeName(store.value(QStringLiteral("Cfca/Pkcs12File")).toString()).toStdString();
    c.certificateText = SignerConfig::CertificateTextFrom(text("Cfca/CertificateText"));
    c.signature = SignerConfig::SignatureFrom(text("Cfca/Signature"));
    c.signedBytes = SignerConfig::SignedBytesFrom(text("Cfca/SignedBytes"));
    return c;
}

QString BuiltInLedgerSiteName()
{
    return QStringLiteral("radoruzizu（deve）");
}

QString LedgerSiteName()
{
    const QString text = AppStore().value(QStringLiteral("Ledger/SiteName")).toString().trimmed();
    // The text was trimmed first, so a stored value of blanks alone also gives the built-in name.
    return text.isEmpty() ? BuiltInLedgerSiteName() : text;
}

QString SecureAccountSite()
{
    // There is no built-in value here: an unset option comes back as an empty string.
    return AppStore().value(QStringLiteral("Market/SecureAccountSite")).toString().trimmed();
}

QString PaymentGateway()
{
    return AppStore().value(QStringLiteral("Market/PaymentGateway")).toString().trimmed();
}

} // namespace AppSettings

QString UserSettingsPath()
{
    return AppPaths::DataFolder() + QLatin1Char('/') + QLatin1String(kUserSettingsFileName);
}

UserSettings LoadSettings(const QString& path)
{
    IniFile ini;
    // The result can be ignored because a failed load leaves `ini` empty, which yields an empty
    // login name, rememberAccount false and index 0.
    ini.Load(path);
    UserSettings s;
    // 50-byte buffers in the old reader: at most 49 bytes.
    s.loginName = FromGbk(GbkTruncate(ini.Value(kSection, "LoginName"), 49));
    // The flag is not stored on its own: SaveSettingsFrom writes an empty LoginName when the
    // account is not to be remembered, and that is read back here as false.
    s.rememberAccount = !s.loginName.isEmpty();
    s.loginAddrIndex = ini.Int(kSection, "LoginAddrIndex", 0);
    return s;
}

namespace {
// The file the deployment put next to the program is the starting point until the user's
// own copy exists in the data folder (they differ when the program folder is read-only).
QString SettingsSource()
{
    const QString own = UserSettingsPath();
    const QString shipped = GetExeDirectory() + QLatin1String(kUserSettingsFileName);
    return !QFile::exists(own) && QFile::exists(shipped) ? shipped : own;
}

bool SaveSettingsFrom(
    const QString& source, const QString& path, const QString& account, bool remember, const QString& custType)
{
    IniFile ini;
    // The whole source is read before anything is written, so source and path may be the same
    // file. When they differ, the other lines of the shipped file are carried into the user's
    // copy.
    ini.Load(source);
    // An account text with this phrase after at least one other character is not stored as a name:
    // LoginName is emptied, CUSTTYPE is left as it was, and `remember` plays no part.
    if (account.indexOf(QStringLiteral("客户号")) > 0) {
        ini.SetValue(kSection, "LoginName", "");
        return ini.Save(path);
    }
    ini.SetText(kSection, "LoginName", remember ? account : QString());
    // An empty type leaves an existing CUSTTYPE line alone instead of clearing it.
    if (!custType.isEmpty())
        ini.SetText(kSection, "CUSTTYPE", custType);
    return ini.Save(path);
}
}

UserSettings LoadSettings()
{
    return LoadSettings(SettingsSource());
}

QString PreselectedServerName(const UserSettings& settings, const QStringList& serverNames)
{
    // The index comes from an editable file and the list may have changed since, so it is checked
    // first. With three names 0 to 2 are valid; -1 or 3 gives an empty name.
    if (settings.loginAddrIndex < 0 || settings.loginAddrIndex >= serverNames.size())
        return {};
    return serverNames.at(settings.loginAddrIndex);
}

bool SaveSettings(const QString& path, const QString& account, bool remember, const QString& custType)
{
    return SaveSettingsFrom(path, path, account, remember, custType);
}

bool SaveSettings(const QString& account, bool remember, const QString& custType)
{
    return SaveSettingsFrom(SettingsSource(), UserSettingsPath(), account, remember, custType);
}
