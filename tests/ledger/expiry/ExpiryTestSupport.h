#pragma once
// Set-up of the expiry tests on top of the ledger's flow set-up (LedgerTestSupport.h): the
// templates of the three expiry views, once a program, and screenshot paths.
#include "ledger/LedgerTestSupport.h"
#include "support/Screenshots.h"

#include "ledger/expiry/ExpiryRoles.h"

#include <QCoreApplication>
#include <QDir>

namespace expirytest {

using namespace ledgertest;

inline Env& StartExpiryEnv()
{
    static bool added = false;
    Env& env = StartEnv();
    if (!added) {
        added = true;
        for (ExpiryRole role : ExpiryRoles()) {
            const ExpiryRoleInfo& info = ExpiryRoleOf(role);
            env.app->AddDocTemplate(info.command, QString::fromLatin1(info.className));
        }
    }
    return env;
}

// Where a screenshot named `name` goes (<build>/tests/<name>.png).
using qvtest::ShotPath;

} // namespace expirytest
