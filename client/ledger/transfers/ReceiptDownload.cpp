/*
 * Requests receipt files and records each download with the server, then hands control to the
 * modal tip. File requests use the file connection and log entries the business connection, so
 * every receipt costs one log packet even when a single batch request covers them all. Both
 * download functions return whatever running the tip returns.
 */
#include "ledger/transfers/ReceiptDownload.h"

#include "frame/SessionRequests.h"
#include "ledger/LedgerSession.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"

#include "Common.pb.h"

#include <QDialog>

namespace {

// The kind of file the server keeps electronic receipts as, and the name it proposes.
constexpr const char* kReceiptFileKind = "9";
constexpr const char* kReceiptOriginalName = "0";

} // namespace

bool SendReceiptDownloadLog(const qvpb::CustStockReceiptBean& receipt, const QString& remark)
{
    qvpb::CustStockReceiptLog_Request request;
    request.set_receiptid(receipt.receiptno());
    request.set_bizcode("2");
    request.set_remark(ToGbk(remark));
    request.set_operateuser(LedgerSession().custname());
    return SendPacket(request.SerializeAsString(), kCustStockReceiptLog_13573, kConnBusiness, true);
}

int DownloadReceipt(const qvpb::CustStockReceiptBean& receipt)
{
    // Replaced before the request goes out, so the tip run at the end belongs to this download.
    ReplaceDownloadTip();
    qvpb::CustAttachDownMsg_Request request;
    request.set_id(kReceiptFileKind);
    request.set_filename(receipt.filename());
    request.set_originalname(kReceiptOriginalName);
    SendPacket(request.SerializeAsString(), kCustAttachDown_13572, kConnFile, false);
    SendReceiptDownloadLog(receipt, kReceiptLogSingle);
    return RunDownloadTip();
}

int DownloadReceipts(const QList<qvpb::CustStockReceiptBean>& receipts)
{
    // Leaves before any tip, log entry or request exists.
    if (receipts.isEmpty())
        return QDialog::Rejected;
    qvpb::CustAttachDownBatchMsg_Request request;
    for (const auto& receipt : receipts) {
        // The request owns the entry it appends; three receipts give three entries and three log
        // packets, but one file request.
        auto* entry = request.add_cadblist();
        entry->set_id(kReceiptFileKind);
        entry->set_filename(receipt.filename());
        entry->set_originalname(kReceiptOriginalName);
        SendReceiptDownloadLog(receipt, kReceiptLogBatch);
    }
    ReplaceDownloadTip();
    SendPacket(request.SerializeAsString(), kCustAttachDownBatch_13576, kConnFile, false);
    return RunDownloadTip();
}
