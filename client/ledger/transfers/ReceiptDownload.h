#pragma once
// Downloading electronic receipts, for the transfer registration records and the
// electronic receipts view: the file request on the file connection (13572, or 13576 for
// several receipts at once), the download log of each receipt (13573) and the download
// tip, run modally until the file has arrived. The core's file case then asks where to
// save the file and writes it.
#include <QList>
#include <QString>

#include "CustStockReceipt.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

inline const QString kReceiptLogSingle = QStringLiteral("下载回单");
inline const QString kReceiptLogBatch = QStringLiteral("批量下载回单");

// 13573 {RECEIPTID = RECEIPTNO, BIZCODE "2", REMARK, OPERATEUSER = the session's name},
// busy; no reply is awaited.
bool SendReceiptDownloadLog(const qvpb::CustStockReceiptBean& receipt, const QString& remark);

// One receipt: a new download tip, 13572 {ID "9", FILENAME, ORIGINALNAME "0"} on the file
// connection, the log "下载回单", then the tip modally. Returns the tip's result.
int DownloadReceipt(const qvpb::CustStockReceiptBean& receipt);

// Several receipts in one file: the log "批量下载回单" of each at once, in order, then a
// new download tip, 13576 with one entry per receipt in the same order on the file
// connection, and the tip modally. Nothing is sent for an empty list.
int DownloadReceipts(const QList<qvpb::CustStockReceiptBean>& receipts);
