#pragma once
// The card photo's way to the file server: CustLogoMsg as 13076 on the file connection,
// LOGODATA one signed byte per element, under the session's ids. Re-uploads of a
// receiving or withholding card send the chosen file ("RecvBankCard_..."), a new
// withholding card sends its crop ("PayBankCard_..."). Also the size rule of a chosen file.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <string>

namespace CardPhotoUpload {

inline constexpr qint64 kMinFileBytes = 1024;
inline constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

// "<prefix><CUSTID>_<yyyyMMddhhmmss><ext>", ext the file name from its last "." (the dot
// included; a name without "." gives the whole name).
QString PhotoName(const QString& prefix, const QString& custId, const QDateTime& at, const QString& fileName);

// The serialised request for `bytes` of the account `seqId` named `logoName`.
std::string BuildRequest(const QString& logoName, const QByteArray& bytes, const QString& seqId);

// Sends the request (false when it did not go out: the tip then times out).
bool Send(const QString& logoName, const QByteArray& bytes, const QString& seqId);

enum class FileCheck { Ok, Unreadable, BadSize };
// Reads a chosen photo file whole when it holds 1 KiB to 4 MiB.
FileCheck ReadFile(const QString& path, QByteArray* bytes);

} // namespace CardPhotoUpload
