#pragma once
// Base of the market's order-list pages (unpaid investment orders, order history,
// orders awaiting the transferee): the filter row "下单时间" start 至 end, "订单状态"
// and "查询", a report list, and the opening of an order's details from a row.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "MyTradeInfo.pb.h"
#include "ui/CPager.h"
#include "TradeBean.pb.h"

class CCheckableDateEdit;
class CMyListCtrl;
class CPagerBar;
class QComboBox;
class QHBoxLayout;
class QMargins;
class QPushButton;
class QVBoxLayout;

class COrderQueryPage : public QWidget {
    Q_OBJECT
public:
    using Order = com::quorvel::tc::common::buff::PayOrderBean;

    // `statusTexts`: the status combo's items (item data = position; nothing selected).
    COrderQueryPage(QWidget* parent, const QStringList& statusTexts);

    CCheckableDateEdit* StartPicker() const { return m_start; }
    CCheckableDateEdit* EndPicker() const { return m_end; }
    QComboBox* StatusCombo() const { return m_status; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    CMyListCtrl* List() const { return m_list; }
    // The pager laid out by LayOutPagedPage (null on pages without one).
    CPagerBar* PagerBar() const { return m_pager; }
    // The pager after a reply: `total` rows (a negative total from the server counts as
    // none), with a page shown while the list has rows.
    void UpdatePager(long long total);

    // The two dates as "%Y-%m-%d" (empty while unticked). False, after
    // "开始日期不能大于结束日期！", when both are set and the start is after the end.
    bool ReadDates(QString& start, QString& end);
    // The item data of the selected status, 0 when none is selected.
    unsigned SelectedStatus() const;
    // The filter into an order query: CUSTID, the two dates (always present) and
    // ORDERSTATUS (always with `statusAlways`, else only above 0). False after the date
    // message when the start is after the end, and without a message when the session's
    // id does not fit CUSTID (SessionCustIdAs): no query is sent then.
    bool FillQuery(com::quorvel::tc::common::buff::QueryPayOrderMsg_Request& req, bool statusAlways);
    // Creates the order-details dialog for `order` (its claim record filled from it),
    // hands it to OrderInfoOwner and sends {ORDERNO, CRDCODE} as 13708.
    bool OpenOrderDetails(const Order& order, bool busy);

protected:
    // The filter row, for pages that add buttons to it.
    QHBoxLayout* FilterRow() const { return m_filters; }
    // Adds the list's columns: (heading, alignment, width in pixels or, when below 1,
    // a fraction of the page's width).
    struct Column {
        QString heading;
        Qt::Alignment align;
        double width;
    };
    void InitList(const QList<Column>& columns);
    // Lays the page out within `margins`: the filter row over the list, which takes the
    // height that is left.
    QVBoxLayout* LayOutPage(const QMargins& margins);
    // LayOutPage with a pager of `pageSize` rows in `format` under the list. Before the
    // first reply it shows `initialText` (empty: the format's text for no pages); a reply
    // leaves the index where it is. 查询 goes back to page 1; every page move calls
    // `queryPage`. PagerBar() returns the pager.
    void LayOutPagedPage(const QMargins& margins, int pageSize, CPager::Format format,
        const std::function<void()>& queryPage, const QString& initialText = QString());
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    CCheckableDateEdit* m_start = nullptr;
    CCheckableDateEdit* m_end = nullptr;
    QComboBox* m_status = nullptr;
    QPushButton* m_btnQuery = nullptr;
    CMyListCtrl* m_list = nullptr;
    QHBoxLayout* m_filters = nullptr;
    CPagerBar* m_pager = nullptr;
    QList<Column> m_columns;
};
