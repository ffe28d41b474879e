#pragma once
// The server list: qvledger.conf in the program folder, an INI text (GBK) scrambled
// byte by byte with a repeating 10-byte key. It is unscrambled in memory only; the
// plain text never reaches the disk.
//
// Plain form, section LDGSeverAddr: CFCA, AddrCount, and for i = 0 .. AddrCount-1 the
// keys Type<i>, Addr<i>, Port<i>, Name<i>.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// One server. Text fields hold GBK bytes cut to the width of the original record
// (address 15, port 7, name 47, type 3 bytes), never inside a double-byte character.
struct ServerRecord {
    static constexpr std::size_t kAddressMax = 15;
    static constexpr std::size_t kPortMax = 7;
    static constexpr std::size_t kNameMax = 47;
    static constexpr std::size_t kTypeMax = 3;

    std::string address;
    std::string port;
    std::string name;
    std::string type; // kept, never read
    int reserved0 = 0;
    int reserved1 = -1;

    QString Address() const; // as text
    QString Name() const; // display name, from GBK
    // The port as a number; 0 when the text is not a port number.
    quint16 PortNumber() const;
};

struct ServerList {
    QString cfcaParam; // value of CFCA (goes to CclaimdeskApp::m_strCfcaParam)
    std::vector<ServerRecord> records; // file order
    QStringList names; // names[i] belongs to records[i]
};

inline constexpr const char* kServerListFileName = "qvledger.conf";
inline constexpr const char* kServerListSection = "LDGSeverAddr";

// XOR each byte with key[i % key.size()]; its own inverse. An empty key changes nothing.
QByteArray ScrambleBytes(const QByteArray& data, const QByteArray& key);

// Parses the plain INI text of a server list.
ServerList ParseServerList(const QByteArray& plain);

// Reads <folder>/qvledger.conf with `key` (default: the ServerListKey() setting) and
// parses it. A missing or unreadable file gives an empty list. A stray config.tmp left in
// the folder by an older client is deleted.
ServerList ReadServerList(const QString& folder, const QByteArray& key);
// The same with the program folder and the configured key.
ServerList ReadServerList();

// Scrambles a plain INI file into a server-list file (the deployment tool uses it).
// Written atomically; false on a read or write error.
bool WriteScrambledServerList(const QString& plainPath, const QString& outPath, const QByteArray& key);
