#pragma once
// Rules of the claim and debt declarations, without windows: the basis types with their
// labels and example texts, the summary built from the basis, the declaration status of a
// record and what it allows, exact amount tests, the attachment size limit, and which
// upload entries of a save reply may be sent.
#include <QString>
#include <optional>
#include <string>

#include "Bean.pb.h"
#include "MyRecvAndPay.pb.h"

namespace DeclarationRules {

using Record = com::quorvel::tc::common::buff::RecvAndPayBean;
using SaveReply = com::quorvel::tc::common::buff::SaveRecvAndPayMsg_Response;

// ---- Basis of a claim (CONTRACTTYPE) ----
enum BasisType { kContract = 1, kIou = 2, kLegalDocument = 3, kOther = 4 };
// "合同", "借条借据", "法律文书", "其他"; empty for another value.
QString BasisName(int type);
bool IsBasisType(int type);

// What the form shows for a basis type: the date label (1514), the two field labels
// (1515, 1516; empty when the field is hidden) and the red markers 1365-1367.
struct BasisLayout {
    QString dateLabel;
    QString field1Label; // 1335's label; empty: hidden
    QString field2Label; // 1336's label; empty: hidden
    bool marker1365 = false;
    bool marker1366 = false;
    bool marker1367 = false;
};
BasisLayout LayoutOf(int type);

// Example descriptions (1518). Claims: the text when a type is chosen, and (loaded) when
// a stored record is shown. Debts: the opening text, the chosen text and the loaded one.
enum class ExampleMoment { Opening, Chosen, Loaded };
QString ClaimExample(int type, ExampleMoment when);
QString DebtExample(int type, ExampleMoment when);

// The basis summary (1468): type 1 date + "签订的" + field 2; type 2 date + "出具的借条借据";
// types 3 and 4 date + "生效的" + field 1; empty for any other type. `date` is "%Y-%m-%d"
// or empty; the fields are already trimmed.
QString BuildSummary(int type, const QString& date, const QString& field1, const QString& field2);

// ---- Status of a declaration ----
enum Status {
    kDraft = 0,
    kAwaitingReview = 1,
    kReviewFailed = 2,
    kAwaitingCounterparty = 3,
    kConfirmed = 4,
    kRefused = 5,
    kClosed = 6
};
// The declarant's status text of a code ("待提交" ...), empty for another code.
QString StatusText(int code);
// The status of a record: BIZSTATEVAL when the record carries it; otherwise BIZSTATE read
// as a decimal code, as a status text (lists carry texts), or 0 when it is empty (a new
// record). nullopt when BIZSTATE is something else: such a record allows nothing.
std::optional<int> StatusOf(const Record& record);

bool CanEdit(const Record& record); // draft
bool CanDelete(const Record& record); // draft or awaiting review
bool CanRedeclare(const Record& record); // review failed, refused or closed
// Awaiting review, awaiting the counterparty or confirmed, and nothing of it frozen or
// already offset (FREEZEAMOUNT and OFFSETEDAMOUNT not above 0, compared exactly).
bool CanRevoke(const Record& record);
// A stored record shown in a form is editable only as a draft.
bool IsEditable(const Record& record);

// ---- Amounts ----
// An amount text (grouping commas allowed) exactly above 0; false for blank or garbage.
bool IsAmountAboveZero(const std::string& text);
bool IsAmountAboveZero(const QString& text);

// ---- Attachments ----
inline constexpr long long kMaxAttachmentBytes = 4194304; // 4 MB, inclusive
inline const QString kUploadFailed = QStringLiteral("上传失败");
inline const QString kFileTooLarge = QStringLiteral("文件大小不能超过4M");
// "" when the file at `path` may be attached; otherwise the message to show.
QString CheckAttachment(const QString& path);
// The file name after the last '/' or '\'.
QString FileNameOf(const QString& path);

// The upload entries of a save reply that may be sent: a new-file entry (ATTCLASS "0"
// with a path) only when its path is the one the form chose for this save
// (`chosenPath`, empty when it chose none); entries of files already on the server
// (sent by name) stay. Returns how many entries were dropped.
int KeepChosenUploads(SaveReply& reply, const QString& chosenPath);

} // namespace DeclarationRules
