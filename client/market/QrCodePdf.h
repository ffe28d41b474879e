#pragma once
// The receive-transfer code as a one-page A4 PDF (libharu): the logo, the title, the
// caption, the code and the customer's number, name and (unless "0.00") the amount, in
// SimSun with the GBK encoding. No widgets.
#include <QByteArray>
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

// The document's bytes, made in memory; empty when it cannot be made. `error` then
// receives a short diagnostic ("create" when libharu cannot start, else libharu's error numbers).
QByteArray QrCodePdfBytes(const QrCodePdfContent& content, QString* error = nullptr);
