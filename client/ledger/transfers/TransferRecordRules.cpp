/*
 * Turns the raw texts of a registration into what the list, the export and the contract command
 * need. Both amount functions put the sign from TransferAmountSign in front and clean the number
 * with PlainAmount first; they differ only in the final formatting. The functions keep no state.
 */
#include "ledger/transfers/TransferRecordRules.h"

#include "app/AppHelpers.h"
#include "app/Decimal.h"
#include "platform/text/TextCodec.h"

namespace {

// The customer id as the number it stands for (atoi's reading: "" and "abc" are 0).
long long IdNumber(const std::string& id)
{
    return Decimal::Leading(id).ToInt64();
}

// The amount without the thousands separators a server text may carry.
std::string PlainAmount(const std::string& gbk)
{
    QString text = FromGbk(gbk).trimmed();
    // Numbers are read from the front, so a comma left in "1,234.5" would end the reading at 1.
    text.remove(QLatin1Char(','));
    return text.toStdString();
}

} // namespace

QString TransferAmountSign(const std::string& outCustId, const std::string& inCustId, const std::string& custId)
{
    const long long self = IdNumber(custId);
    // The giving side is tested first, so a record naming the customer on both sides gets "-".
    if (IdNumber(outCustId) == self)
        return QStringLiteral("-");
    if (IdNumber(inCustId) == self)
        return QStringLiteral("+");
    return {};
}

QString TransferAmountSign(const qvpb::MyTransferReg_TransferRegBean& record, const std::string& custId)
{
    return TransferAmountSign(record.outcustid(), record.incustid(), custId);
}

QString TransferListAmount(const qvpb::MyTransferReg_TransferRegBean& record, const std::string& custId)
{
    return TransferAmountSign(record, custId)
        + FormatAmount(QString::fromStdString(PlainAmount(record.transferamount())));
}

QString TransferExportAmount(const qvpb::MyTransferReg_TransferRegBean& record, const std::string& custId)
{
    return TransferAmountSign(record, custId)
        + QString::fromStdString(Decimal::Leading(PlainAmount(record.transferamount())).Format(2));
}

ContractSource ContractSourceOf(const QString& sourceType)
{
    if (sourceType.isEmpty())
        return ContractSource::None;
    if (sourceType == QLatin1String("1") || sourceType == QLatin1String("3"))
        return ContractSource::Paper;
    return ContractSource::Electronic;
}

QString ReceiptTypeFilter(long long itemData)
{
    // Only -1 means no filter; 0 would be sent as "0".
    return itemData == -1 ? QString() : QString::number(itemData);
}
