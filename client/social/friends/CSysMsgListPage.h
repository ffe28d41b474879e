#pragma once
// One page of the message centre's system messages: a multi-line list box of message
// entries, ten to a page, the reply's last entry on top, the entries the server counts
// as unread set apart by a separator line after them, and the paging row. The friend
// verification, group system and business pages differ only by their reply, row text,
// request and double-click answer (their subclasses).
#include <QString>
#include <QWidget>
#include <cstdint>

#include "social/friends/SocialCommon.h"

class CMyListBox;
class CPager;
class CPagerBar;

class CSysMsgListPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;
    static inline const QString kSeparator = QStringLiteral("--------------------以上为历史消息--------------------");

    // Asks for the current page (CURRENTPAGE = page index + 1).
    void QueryMessages();
    // Back to the empty page: no rows, page 0, buttons off, marker 0.
    void ResetView();
    // The index, in the reply's list, of the entry after which the separator goes (-1
    // none); used once, by the next fill. A negative count reads as 0.
    void SetMarker(int marker) { m_marker = marker < 0 ? 0 : marker; }
    int Marker() const { return m_marker; }
    // Answers the entry of the selected row, where the page has an answer.
    void OnMessageDblClk();

    CMyListBox* List() const { return m_list; }
    CPagerBar* PagerBar() const { return m_pager; }
    const CPager& Pager() const;
    int EntriesOnPage() const { return m_entries; }

protected:
    // `clampIndex`: a reply whose total ends before the current page moves the index back.
    CSysMsgListPage(const QString& name, bool clampIndex, QWidget* parent);

    virtual int EntryCount() const = 0;
    // The row text of entry i, with the separator when `atMarker`.
    virtual QString RowText(int i, bool atMarker) const = 0;
    virtual void SendQuery(int currentPage) = 0;
    // The double-click answer of entry i (none by default).
    virtual void Answer(int) { }

    // Sends a page request of this kind: the customer, ten entries, the page.
    template <class Request> static void SendPageRequest(std::uint32_t type, int currentPage)
    {
        social::SendPageRequest<Request>(type, kPageSize, currentPage);
    }
    // Keeps a copy of the reply, then fills the rows from it.
    template <class Reply> void KeepAndFill(Reply& kept, const Reply& reply)
    {
        kept = reply;
        Fill(reply.has_pageinfo() ? reply.pageinfo().total() : 0);
    }

    // Fills the rows from the kept reply (its subclass has just replaced it).
    void Fill(long long total);

    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    CMyListBox* m_list;
    CPagerBar* m_pager;
    int m_entries = 0;
    int m_marker = 0;
};
