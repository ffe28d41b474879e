#include "app/ServerList.h"

#include <QFile>
#include <QSaveFile>

#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "app/Settings.h"
#include "platform/text/TextCodec.h"

QString ServerRecord::Address() const
{
    return QString::fromLatin1(address.c_str());
}

QString ServerRecord::Name() const
{
    return FromGbk(name);
}

quint16 ServerRecord::PortNumber() const
{
    bool ok = false;
    uint n = QString::fromLatin1(port.c_str()).trimmed().toUInt(&ok);
    return ok && n > 0 && n <= 65535 ? static_cast<quint16>(n) : 0;
}

QByteArray ScrambleBytes(const QByteArray& data, const QByteArray& key)
{
    if (key.isEmpty())
        return data;
    QByteArray out = data;
    const qsizetype n = key.size();
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % n]);
    return out;
}

ServerList ParseServerList(const QByteArray& plain)
{
    ServerList list;
    const IniFile ini = IniFile::FromBytes(plain);
    const std::string section = kServerListSection;
    // The old reader used a 100-byte buffer: values of at most 99 bytes.
    auto value = [&](const std::string& key) { return GbkTruncate(ini.Value(section, key), 99); };
    list.cfcaParam = FromGbk(value("CFCA"));
    const int count = ini.Int(section, "AddrCount", 0);
    // A count far beyond the keys present only yields empty records; cap it so a garbled
    // file cannot exhaust memory.
    const int limit = count > 1000 ? 1000 : count;
    for (int i = 0; i < limit; ++i) {
        const std::string n = std::to_string(i);
        ServerRecord rec;
        rec.type = GbkTruncate(value("Type" + n), ServerRecord::kTypeMax);
        rec.address = GbkTruncate(value("Addr" + n), ServerRecord::kAddressMax);
        rec.port = GbkTruncate(value("Port" + n), ServerRecord::kPortMax);
        rec.name = GbkTruncate(value("Name" + n), ServerRecord::kNameMax);
        list.names.append(rec.Name());
        list.records.push_back(std::move(rec));
    }
    return list;
}

ServerList ReadServerList(const QString& folder, const QByteArray& key)
{
    // Older clients unscrambled into config.tmp next to the program; never leave one
    // behind (it holds the plain server list).
    QFile::remove(folder + QStringLiteral("/config.tmp"));
    QFile file(folder + QLatin1Char('/') + QLatin1String(kServerListFileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The file is a few hundred bytes; a huge one is not a server list.
    const QByteArray stored = file.read(1 << 20);
    return ParseServerList(ScrambleBytes(stored, key));
}

ServerList ReadServerList()
{
    return ReadServerList(AppPaths::ProgramFolder(), AppSettings::ServerListKey());
}

bool WriteScrambledServerList(const QString& plainPath, const QString& outPath, const QByteArray& key)
{
    QFile in(plainPath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray plain = in.readAll();
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray scrambled = ScrambleBytes(plain, key);
    if (out.write(scrambled) != scrambled.size())
        return false;
    return out.commit();
}
