// qvserverlist: writes the scrambled server list qvledger.conf from a plain INI file.
//
//   qvserverlist [--key NINECHARS] plain.ini [qvledger.conf]
//   qvserverlist [--key NINECHARS] --check qvledger.conf
//
// The key defaults to the client's: the setting ServerList/Key of this user, else the
// built-in key. --check unscrambles in memory and lists the servers (never writes the
// plain text).
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "app/ServerList.h"
#include "app/Settings.h"

namespace {
// Returns the exit status, so that a caller can print the text and leave main in one step.
int Usage()
{
    std::fprintf(stderr,
        "usage: qvserverlist [--key NINECHARS] plain.ini [qvledger.conf]\n"
        "       qvserverlist [--key NINECHARS] --check qvledger.conf\n");
    return 2;
}
}

// Exit status: 0 on success, 1 when the list came back empty or the write failed, 2 for bad
// arguments.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Set before the key is read, because a default-constructed QSettings finds the user's store
    // by these two names.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("qvledger"));
    QStringList args = QCoreApplication::arguments().mid(1);

    QByteArray key = AppSettings::ServerListKey();
    bool check = false;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        // A trailing --key with no value fails this test, reaches the "--" branch below and ends
        // in the usage text.
        if (args[i] == QLatin1String("--key") && i + 1 < args.size()) {
            const QString text = args[++i];
            if (text.size() != 9) {
                std::fprintf(stderr, "qvserverlist: the key is nine characters\n");
                return 2;
            }
            // Latin-1 gives one byte per character, so nine characters and the appended zero make
            // a key of ten bytes.
            key = text.toLatin1();
            key.append('\0');
        } else if (args[i] == QLatin1String("--check")) {
            check = true;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return Usage();
        } else {
            files << args[i];
        }
    }
    if (files.isEmpty() || files.size() > 2)
        return Usage();

    if (check) {
        const QString path = files[0];
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        // ReadServerList takes a folder: "conf/qvledger.conf" gives "conf", and a bare file name
        // gives ".".
        const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash);
        // Only the folder is passed on, so any other file name is refused here rather than
        // silently ignored.
        if (slash >= 0 ? path.mid(slash + 1) != QLatin1String(kServerListFileName)
                       : path != QLatin1String(kServerListFileName)) {
            std::fprintf(stderr, "qvserverlist: --check reads a file named %s\n", kServerListFileName);
            return 2;
        }
        const ServerList list = ReadServerList(folder, key);
        std::printf("CFCA=%s\n", list.cfcaParam.toUtf8().constData());
        for (std::size_t i = 0; i < list.records.size(); ++i) {
            const ServerRecord& r = list.records[i];
            std::printf("%zu\t%s:%s\t%s\n", i, r.address.c_str(), r.port.c_str(), r.Name().toUtf8().constData());
        }
        // A list without servers counts as failure, which lets a script test the file by exit
        // status alone.
        return list.records.empty() ? 1 : 0;
    }

    const QString out = files.size() == 2 ? files[1] : QString::fromLatin1(kServerListFileName);
    if (!WriteScrambledServerList(files[0], out, key)) {
        std::fprintf(stderr, "qvserverlist: cannot read %s or write %s\n", files[0].toLocal8Bit().constData(),
            out.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
