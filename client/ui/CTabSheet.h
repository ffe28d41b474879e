#pragma once
// Tab control hosting up to sixteen pages, one per tab. The host registers each
// page (widget, template id, title) before calling Show; from then on a click on a
// tab or SetCurSel hides the current page and shows the chosen one. Pages are
// placed under the tab row: 1 pixel below tab 0, inset as the host expects.
#include <QPointer>
#include <QWidget>

class QTabBar;

class CTabSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxPages = 16;

    explicit CTabSheet(QWidget* parent = nullptr);

    // Registers a page; a seventeenth is ignored (returns false). The sheet becomes
    // the page's parent at Show.
    bool AddPage(QWidget* page, int templateId, const QString& title);
    // Puts the pages under the sheet with one tab each and shows page 0.
    void Show();
    // Places all pages under the tab row; only the current page is visible.
    void SetRect();
    // Returns -1 for an invalid index, else the previous index (switching when it differs).
    int SetCurSel(int index);
    int GetCurSel() const { return current_; }
    int GetPageCount() const { return count_; }
    QWidget* GetPage(int index) const;
    int GetTemplateId(int index) const;
    QTabBar* TabBar() const { return bar_; }

signals:
    void pageChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTabClicked(int index);
    void ShowOnly(int index);

    QTabBar* bar_;
    QString titles_[kMaxPages];
    int templateIds_[kMaxPages] = {};
    QPointer<QWidget> pages_[kMaxPages];
    int count_ = 0;
    int current_ = 0;
    bool shown_ = false;
};
