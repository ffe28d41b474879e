/*
 * Holds the fixed table that gives each expiry role its request types, texts and counterparty
 * columns, and formats the amounts of expiry replies. ExpiryRoleOf reads the table, and
 * ExpiryRoles gives the order for walking it.
 */
#include "ledger/expiry/ExpiryRoles.h"

#include "app/AppHelpers.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"

namespace {

const ExpiryCounterparty kDebtor { QStringLiteral("债务人"), QStringLiteral("DEBTORCUSTNAME") };
const ExpiryCounterparty kCreditor { QStringLiteral("初始债权人"), QStringLiteral("CREDITORCUSTNAME") };

// The rows must stay in the order of the ExpiryRole enumerators, because ExpiryRoleOf uses the
// enumerator's value as the index: Guarantor is 2 and reads the third row.
const ExpiryRoleInfo kRoles[] = {
    { ExpiryRole::Creditor, "CExpireMyIsCreditorView", 2847, kExpireManagementList_13550, kExpireManagementList_13553,
        QStringLiteral("我是初始债权人"), QStringLiteral("没有我是初始债权人债权记录！"), { kDebtor } },
    { ExpiryRole::Debtor, "CExpireMyIsDebtorView", 2848, kExpireManagementList_13551, kExpireManagementList_13554,
        QStringLiteral("我是债务人"), QStringLiteral("没有我是债务人债权记录！"), { kCreditor } },
    { ExpiryRole::Guarantor, "CExpireMyIsGuarantorView", 2849, kExpireManagementList_13552, kExpireManagementList_13555,
        QStringLiteral("我是担保人"), QStringLiteral("没有我是担保债权记录！"), { kCreditor, kDebtor } },
};

} // namespace

const ExpiryRoleInfo& ExpiryRoleOf(ExpiryRole role)
{
    return kRoles[static_cast<int>(role)];
}

const QList<ExpiryRole>& ExpiryRoles()
{
    static const QList<ExpiryRole> roles = { ExpiryRole::Creditor, ExpiryRole::Debtor, ExpiryRole::Guarantor };
    return roles;
}

QString ExpiryAmount(const std::string& gbk)
{
    // Commas go before FormatDecimal sees the text: " 1,234.5 " reaches it as "1234.5".
    return FormatDecimal(FromGbk(gbk).trimmed().remove(QLatin1Char(',')), 2);
}
