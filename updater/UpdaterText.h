#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// "%0.2fGB" / "%0.2fMB" / "%0.2fKB" / "%dByte", computed in single precision.
QString FormatByteSize(int32_t n);

// written / size * 100 in single precision, truncated toward zero, kept in
// 0..100; a file of size 0 counts as complete.
int ProgressPercent(int64_t written, int64_t size);

// A JSON string literal (quotes included) for `value`.
QString JsonString(const QString& value);

// The request texts of the update-server exchanges, encoded for the wire
// (GBK, the code page the server expects); `ok` is false when a value has no
// GBK form.
QByteArray FileListRequestText(const QString& systemId, bool* ok);
QByteArray FileChunkRequestText(const QString& systemId, const QString& fileName, int64_t written, bool* ok);

// The error texts "下载文件数据出现异常！(00n)".
QString DownloadErrorText(int number);
