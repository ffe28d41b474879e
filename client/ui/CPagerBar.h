#pragma once
// The paging row of a list: the page text on the left, then "首页", "上一页", "下一页",
// "尾页" (captions per list), the page-number edit and "跳转" on the right. It holds the
// list's CPager: the owner tells it the total of each reply (SetTotal) and re-queries
// when it emits pageRequested() (the page index has already moved then).
//
// Rules, the same for every list:
// - before the first reply every button is disabled and the page text is the initial
//   template text ("第 0 页  总页数:0  总条数:0" unless the list sets another);
// - a negative total disables every button;
// - "下一页"/"尾页" are enabled while index + 1 < page count, "首页"/"上一页" while
//   index > 0; the page edit and "跳转" by the list's JumpEnable rule;
// - "首页" goes to page 0 and "尾页" to the last page (0 when there is none) and always ask
//   again; "上一页"/"下一页" only when the move is possible;
// - "跳转": a blank edit does nothing; not a number, 0 or below, or beyond the last page
//   shows the list's message ("提示", exclamation), focuses the edit and asks nothing.
// The page jump is hidden unless the list shows it (most list views keep it hidden).
#include <QString>
#include <QWidget>

#include "ui/CPager.h"

class QLabel;
class QLineEdit;
class QPushButton;

class CPagerBar : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString first = QStringLiteral("首页");
        QString previous = QStringLiteral("上一页");
        QString next = QStringLiteral("下一页");
        QString last = QStringLiteral("尾页");
        QString jump = QStringLiteral("跳转");
        QString jumpInvalid = CPager::kJumpInvalid; // 0, below 0 or not a number
        QString jumpTooLarge = CPager::kJumpTooLarge; // beyond the last page
        // The page text before the first reply.
        QString initial = CPager::FormatPageText(CPager::Format::Standard, 0, 0, 0);
    };
    // When the page edit and "跳转" are enabled.
    enum class JumpEnable {
        ManyPages, // more than one page
        AnyRecords, // a total above 0
    };

    explicit CPagerBar(QWidget* parent = nullptr, int pageSize = 12, CPager::Format format = CPager::Format::Standard);

    CPager& Pager() { return pager_; }
    const CPager& Pager() const { return pager_; }

    void SetTexts(const Texts& texts);
    const Texts& GetTexts() const { return texts_; }
    void SetJumpVisible(bool visible);
    bool IsJumpVisible() const { return jumpVisible_; }
    void SetJumpEnable(JumpEnable rule) { jumpEnable_ = rule; }
    // Whether a reply that leaves the index beyond the pages moves it to the last page.
    void SetClampIndex(bool clamp) { clamp_ = clamp; }

    // After each reply: the total and whether the list shows rows; clamps when set, then
    // applies the state. `summary` is the first line of the Summary page format.
    void SetTotal(long long total, bool hasRows, const QString& summary = {});
    // Enables the buttons and writes the page text and the page edit from the pager.
    void Apply(const QString& summary = {});
    // Back to the state before the first reply (index 0, no total, template text).
    void Reset();

    QString PageText() const;
    QString PageEditText() const;
    QLabel* PageLabel() const { return text_; }
    QPushButton* FirstButton() const { return first_; }
    QPushButton* PreviousButton() const { return previous_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* LastButton() const { return last_; }
    QPushButton* JumpButton() const { return jump_; }
    QLineEdit* PageEdit() const { return edit_; }

    // The button actions (also reachable from tests without a click).
    void OnFirst();
    void OnPrevious();
    void OnNext();
    void OnLast();
    void OnJump();

signals:
    // The page index moved: the owner asks for that page.
    void pageRequested();

private:
    void SetAllEnabled(bool enabled);

    CPager pager_;
    Texts texts_;
    bool jumpVisible_ = false;
    bool clamp_ = false;
    JumpEnable jumpEnable_ = JumpEnable::ManyPages;
    QLabel* text_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* jump_ = nullptr;
};
