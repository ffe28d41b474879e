#pragma once
// The rules of the transfer registration records and the electronic receipts, apart from
// their windows: the sign of a registration's amount for the customer, the amount texts
// of the list and of the export, what "查看转让合同" does for a registration's source,
// the business-type filter of the receipts. No widgets.
#include <QString>
#include <string>

#include "MyTransferInfo.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

// "-" when the customer `custId` gave the claim away (OUTCUSTID), else "+" when the
// customer received it (INCUSTID), else nothing. The ids are compared as the 64-bit
// numbers they stand for ("01001" is customer 1001), not as texts.
QString TransferAmountSign(const std::string& outCustId, const std::string& inCustId, const std::string& custId);
QString TransferAmountSign(const qvpb::MyTransferReg_TransferRegBean& record, const std::string& custId);

// The list's amount: the sign, then the amount grouped for display ("-1,234.5").
QString TransferListAmount(const qvpb::MyTransferReg_TransferRegBean& record, const std::string& custId);
// The export's amount: the sign, then the amount with two decimals and no grouping
// ("-1234.50").
QString TransferExportAmount(const qvpb::MyTransferReg_TransferRegBean& record, const std::string& custId);

// What the electronic contract of a registration needs, by its SOURCETYPE.
enum class ContractSource {
    None, // "": there is no electronic contract
    Paper, // "1", "3": registered at the counter on a paper contract
    Electronic, // anything else: ask the server for it (13129)
};
ContractSource ContractSourceOf(const QString& sourceType);

inline const QString kContractNotFound = QStringLiteral("未找到对应的电子版转让合同。");
inline const QString kPaperContract
    = QStringLiteral("请查阅对应签署的纸质版债权转让合同，通过柜台办理的债权转让登记无电子版转让合同。");
inline const QString kNoReceipt = QStringLiteral("未找到对应的电子回单。");
inline const QString kSeveralReceipts = QStringLiteral("该笔转让登记有多张电子回单，请到“电子回单”中下载。");

// RECEIPTTYPE of the receipt query from the business type's item data: "" for every
// type (-1, or nothing chosen), otherwise the number ("1" 转让, "2" 受让).
QString ReceiptTypeFilter(long long itemData);
