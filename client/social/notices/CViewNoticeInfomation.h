#pragma once
// The notices view (page 2838): the platform's notices twelve to a page with their
// release date and "[class]title"; a double click opens the notice.
#include "app/CViewBase.h"

#include "NoticeInfo.pb.h"

class CMyListCtrl;
class QLabel;
class QLineEdit;
class QPushButton;

class CViewNoticeInfomation : public CViewBase {
    Q_OBJECT
public:
    using NoticeReply = com::quorvel::tc::common::buff::NoticeInfoBean::Response;
    static constexpr int kPageSize = 12;

    explicit CViewNoticeInfomation(QWidget* parent = nullptr);

    void OnViewQuery(int commandId) override;
    // Sends the page query (13783, busy) and marks it as ours.
    void QueryNotices();
    void FillList(const NoticeReply& reply);
    void UpdatePager(int total);

    // The dispatcher's check: true (and the mark cleared) when this view asked.
    bool TakeQueryMark();
    bool IsQuerying() const { return m_bQuerying; }

    int PageIndex() const { return m_nPage; }
    void SetPageIndex(int page) { m_nPage = page; }
    int PageCount() const { return m_nPageCount; }
    QString PageText() const;
    QString PageEditText() const;
    CMyListCtrl* List() const { return m_list; }
    QPushButton* FirstButton() const { return m_btnFirst; }
    QPushButton* PrevButton() const { return m_btnPrev; }
    QPushButton* NextButton() const { return m_btnNext; }
    QPushButton* LastButton() const { return m_btnLast; }
    QPushButton* RefreshButton() const { return m_btnRefresh; }
    const NoticeReply& Kept() const { return m_reply; }
    // Opens the notice of the last selected row; nothing without a selection.
    void OpenSelected();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Layout();

    int m_nTotal = 0;
    int m_nPage = 0;
    int m_nPageCount = 0;
    QLabel* m_pageText = nullptr;
    QLineEdit* m_pageEdit = nullptr;
    QPushButton* m_btnJump = nullptr;
    QPushButton* m_btnFirst = nullptr;
    QPushButton* m_btnLast = nullptr;
    QPushButton* m_btnPrev = nullptr;
    QPushButton* m_btnNext = nullptr;
    QPushButton* m_btnRefresh = nullptr;
    CMyListCtrl* m_list = nullptr;
    NoticeReply m_reply;
    bool m_bQuerying = false;
};
