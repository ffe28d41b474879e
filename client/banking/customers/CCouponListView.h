#pragma once
// CCouponListView: the base of the merchant's coupon lists (the coupons issued, the coupons
// customers hold, the comments on them). Each one filters its pages by a date range and
// runs its query with a "查询" button; on top of CPagedListView they share:
//
//   - the date filters (MakeDateFilters): the start picker named by the view, the end
//     picker 1366 "至", and the query button, which shows the first page (OnQuery);
//   - the filters laid out in one grid row on the top area (LayoutFilterGrid): each label
//     before its control, then the date range and "查询", with a second row below;
//   - the navigation bar shows the first page (a view may show the page last shown);
//   - the list request of a page (SendPageQuery): the view's own fields, then the dates
//     and the page;
//   - a list reply: its refusal in a warning, or the reply kept and the list emptied
//     (BeginFillReply);
//   - the kept record of a row id, the ids compared by integer value (FindByIntegerId).
#include "ui/CPagedListView.h"

#include "banking/CouponRules.h"

#include <QPair>
#include <cstdint>

#include "Common.pb.h"

class CCheckableDateEdit;
class QLayout;
class QPushButton;

class CCouponListView : public CPagedListView {
    Q_OBJECT
public:
    CCouponListView(QWidget* parent, const QList<Column>& columns, const Options& options);
    // The coupon lists' options: "序号" 0.04 wide, several rows selectable.
    static Options CouponOptions();

    // The navigation bar: the first page with the current filters.
    void OnViewQuery(int commandId) override;
    // "查询": the first page with the current filters.
    void OnQuery();

    CCheckableDateEdit* StartDate() const { return m_start; }
    CCheckableDateEdit* EndDate() const { return m_end; }
    QPushButton* QueryButton() const { return m_btnQuery; }

protected:
    // Into the top area: the start picker `startId` with `startLabel` as its label, the end
    // picker 1366 "至", and the query button `queryId` (at least 70 pixels wide).
    void MakeDateFilters(int startId, const QString& startLabel, int queryId);
    // The top area's grid: row 0 holds each filter after its label, then the date range
    // and "查询", then the stretch; `below` fills row 1 across all of them.
    void LayoutFilterGrid(const QList<QPair<QString, QWidget*>>& filters, QLayout* below);
    // Enter anywhere in the view, its list included, runs "查询" (made after the controls).
    void QueryOnEnter();
    // The list request of the current page: `fill` sets the view's own fields, then
    // STARTDATE and ENDDATE ("%Y-%m-%d", empty while unticked), SHOWCOUNT and CURRENTPAGE
    // follow, and the request goes out on the business connection with the busy window.
    // Nothing is sent (after the view's message) when the start is after the end.
    template <class Request, class Fill> void SendPageQuery(std::uint32_t code, Fill fill)
    {
        QString start, end;
        if (!ReadDateRange(m_start, m_end, start, end))
            return;
        Request request;
        fill(request);
        request.set_startdate(start.toStdString());
        request.set_enddate(end.toStdString());
        SendPageRequest(request, code);
    }

    // A refusal (RESCODE not 0) shown as a warning with RESMSG: false. Otherwise the reply
    // is kept and the list emptied for its rows: true.
    template <class R> bool BeginFillReply(const R& reply)
    {
        if (WarnRefusal(reply.responsemsg()))
            return false;
        KeepReply(reply);
        BeginFill();
        return true;
    }
    // The first record of `records` whose id has the integer value of `id`; null when none.
    template <class Bean>
    static const Bean* FindByIntegerId(const google::protobuf::RepeatedPtrField<Bean>& records, const QString& id)
    {
        const long long value = CouponRules::IntegerValue(id);
        for (const Bean& b : records)
            if (CouponRules::IntegerValue(b.id()) == value)
                return &b;
        return nullptr;
    }

private:
    bool WarnRefusal(const com::quorvel::tc::common::buff::ResponseBean& response);

    QString m_startLabel;
    CCheckableDateEdit* m_start = nullptr;
    CCheckableDateEdit* m_end = nullptr;
    QPushButton* m_btnQuery = nullptr;
};
