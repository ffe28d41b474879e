/*
 * Keeps the position in a paged result: a zero-based index, a page count derived from the last
 * total, and the rules for moving within them. The step methods report whether the move was
 * allowed, so a caller can skip a query when it was not. A new total does not touch the index;
 * ClampIndex() is a separate step that pulls it back into range.
 */
#include "ui/CPager.h"

CPager::CPager(int pageSize, Format format)
    : pageSize_(pageSize > 0 ? pageSize : 10)
    , format_(format)
{
}

void CPager::SetPageSize(int size)
{
    // The page count keeps its old value until the next SetTotal().
    pageSize_ = size > 0 ? size : 10;
}

void CPager::SetTotal(long long total, bool hasRows)
{
    total_ = total;
    hasRows_ = hasRows;
    if (total <= 0) {
        pageCount_ = 0;
        return;
    }
    // A partial page counts as one: 25 records at 12 a page give 2 + 1 = 3, and 24 give 2.
    long long pages = total / pageSize_ + (total % pageSize_ ? 1 : 0);
    pageCount_ = pages > 0x7fffffffLL ? 0x7fffffff : static_cast<int>(pages);
}

QString CPager::FormatPageText(Format format, int page, int pages, long long total, const QString& summary)
{
    switch (format) {
    case Format::Standard:
        return QStringLiteral("第 %1 页  总页数:%2  总条数:%3").arg(page).arg(pages).arg(total);
    case Format::Wide:
        return QStringLiteral("第 %1 页   总页数:%2    总条数:%3 ").arg(page).arg(pages).arg(total);
    case Format::Summary:
        return QStringLiteral("%1\r\n\r\n第 %2 页  总页数:%3  总条数:%4").arg(summary).arg(page).arg(pages).arg(total);
    case Format::Holdings:
        return QStringLiteral("第 %1 页   总页数:%2   总条数:%3").arg(page).arg(pages).arg(total);
    }
    return {};
}

QString CPager::PageText(const QString& summary) const
{
    return FormatPageText(format_, ShownPage(), pageCount_, total_, summary);
}

bool CPager::CanNext() const
{
    return total_ >= 0 && pageIndex_ + 1 < pageCount_;
}
bool CPager::CanLast() const
{
    return CanNext();
}
bool CPager::CanPrevious() const
{
    // A negative total blocks moving back even when the index is above 0; a total of 0 does not.
    return total_ >= 0 && pageIndex_ > 0;
}
bool CPager::CanFirst() const
{
    return CanPrevious();
}

bool CPager::First()
{
    if (!CanFirst())
        return false;
    pageIndex_ = 0;
    return true;
}

bool CPager::Previous()
{
    if (!CanPrevious())
        return false;
    --pageIndex_;
    return true;
}

bool CPager::Next()
{
    if (!CanNext())
        return false;
    ++pageIndex_;
    return true;
}

bool CPager::Last()
{
    if (!CanLast())
        return false;
    pageIndex_ = pageCount_ - 1;
    return true;
}

void CPager::ClampIndex()
{
    // With 3 pages an index of 4 becomes 2; with none it becomes 0.
    if (pageIndex_ >= pageCount_)
        pageIndex_ = pageCount_ > 0 ? pageCount_ - 1 : 0;
}

CPager::JumpResult CPager::TryJump(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return JumpResult::Empty;
    bool ok = false;
    const long long page = t.toLongLong(&ok);
    if (!ok || page < 1)
        return JumpResult::Invalid;
    if (page > pageCount_)
        return JumpResult::TooLarge;
    // The number lies between 1 and pageCount_ here, so the cast cannot overflow; with no pages, a
    // number from 1 up has already ended as TooLarge.
    pageIndex_ = static_cast<int>(page - 1);
    return JumpResult::Done;
}

QString CPager::Jump(const QString& text)
{
    switch (TryJump(text)) {
    case JumpResult::Done:
        return {};
    case JumpResult::TooLarge:
        return kJumpTooLarge;
    case JumpResult::Empty:
    case JumpResult::Invalid:
        break;
    }
    return kJumpInvalid;
}
