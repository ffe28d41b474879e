#pragma once
// One page of the system-messages dialog: its own list of 33-pixel rows with push
// buttons inside the rows, seven rows a page, and the paging row ("首页", "上一页",
// "下一页", " 尾页" and the page text) on a 35-pixel strip at the bottom. The page keeps
// its last list reply; its subclass fills the rows from it and says what a row button does.
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class CMyListCtrlEx;
class CPagerBar;
class QPushButton;

class CSysMsgTablePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSize = 7;
    static constexpr int kRowHeight = 33;
    static constexpr int kPagerStrip = 35;

    CMyListCtrlEx* List() const { return m_list; }
    CPagerBar* PagerBar() const { return m_pager; }
    // "全部删除" where the page has one, else null.
    QPushButton* DeleteAllButton() const { return m_deleteAll; }
    long long Total() const;

    // Asks for the current page (CURRENTPAGE = page index + 1).
    void Query() { SendQuery(CurrentPage()); }

protected:
    // `listId`: the list's control id; `columns`: title and width after the hidden column 0.
    CSysMsgTablePage(const QString& name, int listId, const QList<QPair<QString, int>>& columns, QWidget* parent);

    virtual void SendQuery(int currentPage) = 0;
    int CurrentPage() const;
    // Adds "全部删除" after the page text; its click runs `onClick`.
    void AddDeleteAllButton();
    virtual void OnDeleteAll() { }
    // After the rows are in: the pager from the reply's total.
    void ApplyTotal(long long total);
    // Rows begin: redraw off, rows (and their buttons) gone.
    void BeginFill();
    void EndFill();

    void resizeEvent(QResizeEvent* event) override;

private:
    CMyListCtrlEx* m_list;
    CPagerBar* m_pager;
    QPushButton* m_deleteAll = nullptr;
};
