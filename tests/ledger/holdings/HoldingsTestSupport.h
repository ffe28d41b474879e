#pragma once
// Set-up of the holdings and change-details tests on top of the ledger's flow set-up
// (LedgerTestSupport.h: application object, frame, the ledger's cases, the loopback peer
// on both connections): the two views' templates, the core's file replies and the
// transfer-password verdicts, the HTML viewer recorded, and screenshots.
#include "ledger/LedgerTestSupport.h"
#include "support/Screenshots.h"

#include "files/CoreReplies.h"
#include "ledger/holdings/HoldingsReplies.h"
#include "security/SecurityReplies.h"

#include <QDir>
#include <utility>
#include <vector>

namespace holdingstest {

using namespace ledgertest;

// What the HTML viewer was asked to show: (title, html).
inline std::vector<std::pair<QString, QString>>& HtmlShown()
{
    static std::vector<std::pair<QString, QString>> shown;
    return shown;
}

// The ledger's environment with the holdings and change-details views; once per program.
inline Env& StartHoldingsEnv()
{
    static bool added = false;
    Env& env = ledgertest::StartEnv();
    if (!added) {
        added = true;
        env.app->m_loginResponse.set_custname(Utf8ToGbk("上海星河贸易有限公司"));
        env.app->Ui().showHtmlDocument
            = [](const QString& html, const QString& title) { HtmlShown().emplace_back(title, html); };
        RegisterCoreReplies();
        RegisterSecurityReplies();
        env.app->AddDocTemplate(2805, QStringLiteral("CViewIamInvestor"));
        env.app->AddDocTemplate(2816, QStringLiteral("CViewAccountDetail"));
    }
    return env;
}

// Where a screenshot named `name` goes (<build>/tests/<name>.png).
using qvtest::ShotPath;

} // namespace holdingstest
