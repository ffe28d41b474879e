#pragma once
// The receive-transfer code as a one-page A4 PDF (libharu): the logo, the title, the
// caption, the code and the customer's number, name and (unless "0.00") the amount, in
// SimSun with the GBK encoding. No widgets.
#include <QImage>
#include <QString>

struct QrCodePdfContent {
    QImage logo; // drawn at its pixel size
    QImage code; // the QR picture, drawn at its pixel size
    QString custNo;
    QString custName;
    QString amount; // as the amount field reports it; "0.00" prints no amount line
};

// The page's text lines under the code, in order ("" for an empty line).
QStringList QrCodePdfLines(const QrCodePdfContent& content);

// Writes the document to `path` as a whole (beside the target, renamed when complete).
// False when the document cannot be made or written; nothing is left at `path` then.
// `error` receives a short diagnostic (libharu's error numbers).
bool WriteQrCodePdfFile(const QString& path, const QrCodePdfContent& content, QString* error = nullptr);
