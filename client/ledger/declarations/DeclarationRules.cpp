/*
 * Answers questions about declarations from plain values, without keeping any state. The
 * permission tests for a record all pass through StatusIn and StatusOf, so a status that cannot be
 * read permits nothing. The functions that choose texts by basis type return an empty result for
 * an unknown type, and callers may therefore pass a raw value. KeepChosenUploads is the one
 * function that changes its argument.
 */
#include "ledger/declarations/DeclarationRules.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "app/Decimal.h"
#include "platform/text/TextCodec.h"

namespace DeclarationRules {

QString BasisName(int type)
{
    switch (type) {
    case kContract:
        return QStringLiteral("合同");
    case kIou:
        return QStringLiteral("借条借据");
    case kLegalDocument:
        return QStringLiteral("法律文书");
    case kOther:
        return QStringLiteral("其他");
    }
    return {};
}

bool IsBasisType(int type)
{
    // Relies on the basis types being consecutive: 1 to 4 pass, 0 and 5 do not. A new type has to
    // extend the range at its end.
    return type >= kContract && type <= kOther;
}

// The markers are set by hand and do not follow from the labels: a contract shows field 1 but
// leaves marker1366 off. An unknown type gets empty labels and no markers.
BasisLayout LayoutOf(int type)
{
    switch (type) {
    case kContract:
        return { QStringLiteral("签订日期"), QStringLiteral("合同号"), QStringLiteral("合同名称"), true, false, true };
    case kIou:
        return { QStringLiteral("出具日期"), {}, {}, true, false, false };
    case kLegalDocument:
        return { QStringLiteral("生效日期"), QStringLiteral("文书名称"), QStringLiteral("制作机关"), true, true, true };
    case kOther:
        return { QStringLiteral("生效日期"), QStringLiteral("文件名称"), {}, true, true, false };
    }
    return {};
}

QString ClaimExample(int type, ExampleMoment when)
{
    // Opening shares the text of Chosen. The loaded texts differ from it only in saying 应收金额
    // instead of 应收数额, and the contract has one text for every moment.
    const bool loaded = when == ExampleMoment::Loaded;
    switch (type) {
    case kContract:
        return QStringLiteral(
            "依据双方于XXX年XX月XX日签订的XXX合同，合同总额为XXX元，截至本次申报日，应收数额为XXX元。");
    case kIou:
        return loaded ? QStringLiteral("依据XXX债务人于XXX年XX月XX日出具的借条借据，截至本次申报日，应收金额为XXX元。")
                      : QStringLiteral("依据XXX债务人于XXX年XX月XX日出具的借条借据，截至本次申报日，应收数额为XXX元。");
    case kLegalDocument:
        return loaded
            ? QStringLiteral("依据由XXX法院制作的于XXX年XX月XX日生效的XXX法律文书，截至本次申报日，应收金额为XXX元。")
            : QStringLiteral("依据由XXX法院制作的于XXX年XX月XX日生效的XXX法律文书，截至本次申报日，应收数额为XXX元。");
    case kOther:
        return loaded ? QStringLiteral("依据XXX，截至本次申报日，应收金额为XXX元。")
                      : QStringLiteral("依据XXX，截至本次申报日，应收数额为XXX元。");
    }
    return {};
}

QString DebtExample(int type, ExampleMoment when)
{
    // The opening text is the contract's whatever type is passed: kOther with Opening gives the
    // contract text ending in 应付金额.
    if (when == ExampleMoment::Opening)
        type = kContract;
    switch (type) {
    case kContract:
        return when == ExampleMoment::Loaded
            ? QStringLiteral("依据双方于XXX年XX月XX日签订的XXX合同，合同总额为XXX元，截至本次申报日，应付数额为XXX元。")
            : QStringLiteral(
                "依据双方于XXX年XX月XX日签订的XXX合同，合同总额为XXX元，截至本次申报日，应付金额为XXX元。");
    case kIou:
        return QStringLiteral("依据XXX债务人于XXX年XX月XX日出具的借条借据，截至本次申报日，应付金额为XXX元。");
    case kLegalDocument:
        return QStringLiteral("依据由XXX法院制作的于XXX年XX月XX日生效的XXX法律文书，截至本次申报日，应付金额为XXX元。");
    case kOther:
        return QStringLiteral("依据XXX，截至本次申报日，应付金额为XXX元。");
    }
    return {};
}

// A contract is summed up by field 2 and types 3 and 4 by field 1. An empty date is simply left
// out: type 3 with field 1 "判决书" gives "生效的判决书".
QString BuildSummary(int type, const QString& date, const QString& field1, const QString& field2)
{
    switch (type) {
    case kContract:
        return date + QStringLiteral("签订的") + field2;
    case kIou:
        return date + QStringLiteral("出具的借条借据");
    case kLegalDocument:
    case kOther:
        return date + QStringLiteral("生效的") + field1;
    }
    return {};
}

QString StatusText(int code)
{
    static const char* const texts[]
        = { "待提交", "待审核", "审核不通过", "待对方确认", "对方已确认", "对方拒绝确认", "已关闭" };
    // The texts are indexed by the Status values, so both must keep the same order. The range test
    // comes before the array access; -1 and 7 give an empty string.
    return code >= 0 && code <= 6 ? QString::fromUtf8(texts[code]) : QString();
}

std::optional<int> StatusOf(const Record& record)
{
    if (record.has_bizstateval())
        return static_cast<int>(std::min<std::uint32_t>(record.bizstateval(), 1000));
    const QString text = FromGbk(record.bizstate()).trimmed();
    if (text.isEmpty())
        return kDraft;
    bool ok = false;
    const int code = text.toInt(&ok);
    // Any whole number is accepted, even one that is no Status value: "9" returns 9, which matches
    // no permission list.
    if (ok)
        return code;
    for (int c = kDraft; c <= kClosed; ++c)
        if (text == StatusText(c))
            return c;
    // The confirming party's names of 3, 4 and 5.
    if (text == QStringLiteral("待确认"))
        return kAwaitingCounterparty;
    if (text == QStringLiteral("已同意"))
        return kConfirmed;
    if (text == QStringLiteral("已拒绝"))
        return kRefused;
    return std::nullopt;
}

namespace {
    bool StatusIn(const Record& record, std::initializer_list<int> codes)
    {
        const auto status = StatusOf(record);
        if (!status)
            return false;
        for (int c : codes)
            if (*status == c)
                return true;
        return false;
    }
}

bool CanEdit(const Record& record)
{
    return StatusIn(record, { kDraft });
}

bool CanDelete(const Record& record)
{
    return StatusIn(record, { kDraft, kAwaitingReview });
}

bool CanRedeclare(const Record& record)
{
    return StatusIn(record, { kReviewFailed, kRefused, kClosed });
}

bool CanRevoke(const Record& record)
{
    // Checked before the status, so a confirmed record with a frozen amount of "0.01" cannot be
    // revoked. A blank amount does not block.
    if (IsAmountAboveZero(record.freezeamount()) || IsAmountAboveZero(record.offsetedamount()))
        return false;
    return StatusIn(record, { kAwaitingReview, kAwaitingCounterparty, kConfirmed });
}

bool IsEditable(const Record& record)
{
    return CanEdit(record);
}

bool IsAmountAboveZero(const std::string& text)
{
    const auto value = Decimal::Parse(text);
    // Compares the parsed decimal and not a binary fraction: "0.01" is above zero, "0.00" is not.
    return value && value->Sign() > 0;
}

bool IsAmountAboveZero(const QString& text)
{
    return IsAmountAboveZero(text.toStdString());
}

QString FileNameOf(const QString& path)
{
    // lastIndexOf gives -1 when a separator is missing, so a bare name is returned whole. With
    // mixed separators the later one counts: "a\b/c.pdf" gives "c.pdf".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString CheckAttachment(const QString& path)
{
    QFile file(path);
    // Opening the file proves that it can be read, which its mere existence does not. The QFile
    // object closes it on return.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return kUploadFailed;
    return file.size() > kMaxAttachmentBytes ? kFileTooLarge : QString();
}

int KeepChosenUploads(SaveReply& reply, const QString& chosenPath)
{
    auto* entries = reply.mutable_attachinf();
    int dropped = 0;
    // Walks backwards because DeleteSubrange moves the later entries down; going forwards would
    // skip the entry after each deleted one.
    for (int i = entries->size() - 1; i >= 0; --i) {
        const auto& e = entries->Get(i);
        const bool newFile = e.attclass() == "0" && !e.filepath().empty();
        // The path in the reply is GBK and must be decoded before the comparison. With no chosen
        // path every new-file entry is dropped.
        if (newFile && (chosenPath.isEmpty() || FromGbk(e.filepath()) != chosenPath)) {
            entries->DeleteSubrange(i, 1);
            ++dropped;
        }
    }
    return dropped;
}

} // namespace DeclarationRules
