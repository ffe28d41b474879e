#pragma once
// CPagedListView: the base of every paged list view of the main frame (ledger, market,
// bank cards, social). A view built on it gets, ready made:
//
//   - the top area (TopArea()): a plain widget above the list where the view puts its
//     filters, action buttons and links with a layout of its own;
//   - the list (List()): a CMyListCtrl with grid lines, full-row selection, rows 33 px
//     high, text RGB(28,67,119) on the skin colour, an empty zero-width column 0 and,
//     unless Options::serialColumn is off, column 1 "序号" numbering the page's rows
//     from 1; then the view's own columns. Widths are fractions of the view's client
//     width (Column::fraction), applied when the view gets its size;
//   - the pager row (PagerBar()): a CPagerBar with the list's page size (12 unless set),
//     one of the four page texts (Options::format), the initial template text, the
//     enabling rules (a negative total disables all), the optional clamp of the page
//     index (Options::clampPage), "尾页" or "末页" (Options::pager.last) and the page jump,
//     hidden unless Options::jumpVisible, with the view's own messages (Options::pager).
//     Its buttons call QueryPage() after moving the index. The index counts from 0; the
//     request's CURRENTPAGE is Pager().RequestPage() (index + 1), which is also the page
//     number of views that count pages from 1; the page edit and "跳转" are enabled by
//     Options::jumpEnable;
//   - the page request: SendPageRequest(request, code) sets CURRENTPAGE and SHOWCOUNT of
//     the view's request from the pager and sends it on the business connection with the
//     busy window;
//   - the kept reply: KeepReply(reply) stores a copy of the last list reply, KeptReply<R>()
//     reads it back;
//   - ids by text: every row keeps its record id as text (AddRow(cells, id)), never as an
//     int, so ids beyond 32 bits and ids that are not numbers are kept as they came.
//     SelectedRecordId() gives the id of the first selected row, or shows the view's
//     no-selection text (Options::noSelectionText, default "请选择一条记录") when no row
//     is selected or its id is not a number above 0. FindById() finds that record in the
//     kept reply, the first whose id text equals it;
//   - the date range: ReadDateRange() reads two CCheckableDateEdit pickers ("%Y-%m-%d",
//     empty while unticked) and refuses a start after the end with the view's text
//     (Options::dateRangeText, default "开始日期不能大于结束日期！"). InitDateRangePickers
//     (ui/WidgetHelpers.h) gives the pickers their defaults;
//   - application messages: posted AppEvents reach OnAppMessage(). Forms and dialogs
//     that wait for replies run from there (a posted message), never inside a dispatcher
//     case, which would hold back every later reply.
//
// A view fills its list in three steps: BeginFill() (redraw off, rows removed), one
// AddRow() per record, EndFill(total) (redraw on, pager updated). UpdatePager(total)
// alone redraws the pager (a reply without rows, a total set by the dispatcher).
//
// Sketch of a view:
//
//     class CMyView : public CPagedListView {
//         Q_OBJECT
//     public:
//         explicit CMyView(QWidget* parent = nullptr)
//             : CPagedListView(parent, { { "申报编号", 0.1 }, { "债权数额(元)", 0.2, Qt::AlignRight } }, MyOptions())
//         { /* filters into TopArea() */ }
//         void QueryPage() override { Request r; /* the view's fields */ SendPageRequest(r, kMyCode); }
//         void FillList(const Reply& r) { KeepReply(r); BeginFill(); for (...) AddRow({...}, id); EndFill(total); }
//     };
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include <google/protobuf/message.h>
#include <google/protobuf/repeated_field.h>

#include "app/CViewBase.h"
#include "net/SendPacket.h"
#include "ui/CPagerBar.h"

class AppEvent;
class CCheckableDateEdit;
class CMyListCtrl;
class QVBoxLayout;

class CPagedListView : public CViewBase {
    Q_OBJECT
public:
    struct Column {
        QString header;
        double fraction = 0.1; // of the view's client width
        Qt::Alignment align = Qt::AlignLeft;
    };
    struct Options {
        int pageSize = 12;
        CPager::Format format = CPager::Format::Standard;
        bool clampPage = true; // a reply leaving the index beyond the pages moves it back
        bool jumpVisible = false;
        CPagerBar::JumpEnable jumpEnable = CPagerBar::JumpEnable::ManyPages;
        CPagerBar::Texts pager; // captions, jump messages, initial text
        bool serialColumn = true; // column 1 "序号"
        double serialFraction = 0.08;
        bool multiSelect = false; // several rows selectable
        QString noSelectionText = QStringLiteral("请选择一条记录");
        QString dateRangeText = QStringLiteral("开始日期不能大于结束日期！");
    };

    // The options of the wide-pager lists: Format::Wide, no clamp of the page index, the
    // serial column `serialFraction` wide; with `wideInitialText`, "第 0/0 页   共 0 条
    // 每页 0 条" before the first reply (else the standard initial text).
    static Options WideOptions(double serialFraction, bool wideInitialText = true);

    CPagedListView(QWidget* parent, const QList<Column>& columns, const Options& options);
    CPagedListView(QWidget* parent, const QList<Column>& columns);
    ~CPagedListView() override;

    // The frame's switch to the view: the query from the first page (views that do more
    // on a switch override it).
    void OnViewQuery(int commandId) override;
    // The list request of the current page (Pager().RequestPage() is CURRENTPAGE).
    virtual void QueryPage() = 0;
    // Page index 0, then QueryPage().
    void QueryFirstPage();

    CMyListCtrl* List() const { return list_; }
    CPagerBar* PagerBar() const { return bar_; }
    CPager& Pager() { return bar_->Pager(); }
    const CPager& Pager() const { return bar_->Pager(); }
    QWidget* TopArea() const { return top_; }
    const Options& GetOptions() const { return options_; }
    QString PageText() const { return bar_->PageText(); }
    // Index of the first data column (2 with "序号", else 1).
    int FirstDataColumn() const { return options_.serialColumn ? 2 : 1; }

    // ---- Filling ----
    void BeginFill();
    // One row: `cells` for the data columns in order; `id` is the record's id text.
    int AddRow(const QStringList& cells, const QString& id);
    void EndFill(long long total, const QString& summary = {});
    void UpdatePager(long long total, const QString& summary = {});

    // ---- The kept reply ----
    template <class R> void KeepReply(const R& reply) { kept_ = std::make_unique<R>(reply); }
    template <class R> const R* KeptReply() const { return dynamic_cast<const R*>(kept_.get()); }
    void ClearKeptReply() { kept_.reset(); }

    // ---- Rows by id ----
    QString RowId(int row) const;
    // Id of the first selected row, empty when none is selected.
    QString FirstSelectedId() const;
    // The first selected row's id when it is a number above 0; otherwise shows the
    // no-selection text and returns an empty text.
    QString SelectedRecordId();
    // True when `id` is a whole number above 0 (any length).
    static bool IsRecordId(const QString& id);
    // The first record of `records` whose id text (idOf(record)) equals `id`; null when none.
    template <class Bean, class IdOf>
    static const Bean* FindById(const google::protobuf::RepeatedPtrField<Bean>& records, const QString& id, IdOf idOf)
    {
        for (const Bean& b : records)
            if (idOf(b) == id)
                return &b;
        return nullptr;
    }

    // ---- Date range ----
    // "%Y-%m-%d" texts of the two pickers (empty while unticked). False, after the view's
    // date-range message, when both are set and the start is after the end.
    bool ReadDateRange(
        const CCheckableDateEdit* start, const CCheckableDateEdit* end, QString& startText, QString& endText);
    static QString DateText(const CCheckableDateEdit* picker);
    // DATEBEGIN and DATEEND of `request` from the pickers; false as ReadDateRange.
    template <class Request>
    bool FillDateRange(Request& request, const CCheckableDateEdit* start, const CCheckableDateEdit* end)
    {
        QString begin, finish;
        if (!ReadDateRange(start, end, begin, finish))
            return false;
        request.set_datebegin(begin.toStdString());
        request.set_dateend(finish.toStdString());
        return true;
    }

    // Boxes owned by the view, titled "提示".
    void Warn(const QString& text);
    bool Ask(const QString& text);

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Posted and sent application messages of the view.
    virtual void OnAppMessage(AppEvent& e) { }
    // Double click on a row.
    virtual void OnListDoubleClicked() { }
    // Applies the column fractions to the current width.
    void ApplyColumnWidths();
    // Sends `request` for the page the pager stands on: CURRENTPAGE Pager().RequestPage(),
    // SHOWCOUNT Pager().PageSize(); on the business connection, with the busy window.
    // SendPacket's result.
    template <class Request> bool SendPageRequest(Request& request, std::uint32_t code)
    {
        request.set_currentpage(Pager().RequestPage());
        request.set_showcount(Pager().PageSize());
        return SendPacket(request.SerializeAsString(), code, kConnBusiness, true);
    }

private:
    void Build(const QList<Column>& columns);

    Options options_;
    QList<Column> columns_;
    QWidget* top_ = nullptr;
    CMyListCtrl* list_ = nullptr;
    CPagerBar* bar_ = nullptr;
    std::unique_ptr<google::protobuf::Message> kept_;
};
