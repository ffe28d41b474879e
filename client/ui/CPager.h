#pragma once
// The paged-list idiom: page index (from 0), page count, total rows, page size, the page
// text in one of the four formats, which paging buttons are enabled, and the page jump.
// No widgets: views hold a CPager and apply its state to their buttons and text.
#include <QString>

class CPager {
public:
    enum class Format {
        Standard, // "第 %d 页  总页数:%d  总条数:%d"
        Wide, // "第 %d 页   总页数:%d    总条数:%d "
        Summary, // "%s\r\n\r\n第 %d 页  总页数:%d  总条数:%d" (summary line above)
        Holdings, // "第 %d 页   总页数:%d   总条数:%d"
    };

    explicit CPager(int pageSize = 10, Format format = Format::Standard);

    int PageSize() const { return pageSize_; }
    void SetPageSize(int size);
    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int index) { pageIndex_ = index < 0 ? 0 : index; }
    // The page number a request asks for (CURRENTPAGE): index + 1.
    int RequestPage() const { return pageIndex_ + 1; }

    // After each reply: total rows of the reply, and whether the list shows rows.
    void SetTotal(long long total, bool hasRows);
    void SetTotal(long long total) { SetTotal(total, total > 0); }
    long long Total() const { return total_; }
    int PageCount() const { return pageCount_; }
    // The shown current page: index + 1 while the list has rows, 0 when it is empty.
    int ShownPage() const { return hasRows_ ? pageIndex_ + 1 : 0; }

    QString PageText(const QString& summary = {}) const;
    static QString FormatPageText(Format format, int page, int pages, long long total, const QString& summary = {});

    bool CanFirst() const;
    bool CanPrevious() const;
    bool CanNext() const;
    bool CanLast() const;

    // Moves; false (nothing changes) when the move is not possible.
    bool First();
    bool Previous();
    bool Next();
    bool Last();

    // After a reply: when the index is not below the page count it goes to the last page
    // (page 0 when there is none). Lists that keep a vanished page call it after SetTotal.
    void ClampIndex();

    // Page jump from the page edit's text (1-based). Blank text: Empty, nothing changes.
    // Not a number or below 1: Invalid; above the page count: TooLarge; both keep the page.
    enum class JumpResult { Done, Empty, Invalid, TooLarge };
    JumpResult TryJump(const QString& text);
    // The same with the standard messages: on success sets the index and returns an empty
    // text; otherwise returns the message to show and keeps the page (blank counts as
    // not a number): kJumpInvalid or kJumpTooLarge.
    QString Jump(const QString& text);
    static inline const QString kJumpInvalid = QStringLiteral("跳转页数输入有误，请重新输入。");
    static inline const QString kJumpTooLarge = QStringLiteral("跳转的页数已经超出最大页数");

private:
    int pageSize_;
    Format format_;
    int pageIndex_ = 0;
    int pageCount_ = 0;
    long long total_ = 0;
    bool hasRows_ = false;
};
