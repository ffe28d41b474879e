#pragma once
// Report-style list of the feature windows' tables: rows in two alternating pastel
// colours, the selected row white on blue whatever the focus. The list keeps its own
// copies of every text (a QTableWidget model). Owners add columns and rows through
// the small list API below (named after the list-view operations they replace) or
// through QTableWidget directly, and listen to QTableWidget's cell signals
// (cellClicked, cellDoubleClicked, itemSelectionChanged, ...).
#include <QColor>
#include <QTableWidget>

class CMyListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CMyListCtrl(QWidget* parent = nullptr);

    // Columns. Returns the index of the new column.
    int InsertColumn(int column, const QString& heading, Qt::Alignment align = Qt::AlignLeft, int width = 100);
    bool DeleteColumn(int column);
    int GetColumnCount() const { return columnCount(); }
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const { return columnWidth(column); }

    // Rows. InsertItem puts a row at `row` (clamped to the end) with `text` in
    // column 0 and returns its index.
    int InsertItem(int row, const QString& text);
    // Appends a row with one text per column; returns its index.
    int AppendRow(const QStringList& texts);
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    bool SetItemData(int row, qint64 data);
    qint64 GetItemData(int row) const;
    int GetItemCount() const { return rowCount(); }
    bool DeleteItem(int row);
    void DeleteAllItems();

    // Selection: the first selected row (-1 none), all selected rows in order.
    int GetSelectedRow() const;
    QList<int> GetSelectedRows() const;
    void SelectRow(int row);

    // Row height for every row (the owners' 1 x 33 image-list idiom: SetRowHeight(33)).
    void SetRowHeight(int height);
    int GetRowHeight() const;
    // Text colour of unselected rows (owners use RGB(28,67,119)) and the colour of
    // the area below the last row.
    void SetTextColor(const QColor& color);
    QColor GetTextColor() const { return textColor_; }
    void SetBkColor(const QColor& color);

    // Colours of one row as painted.
    struct RowColors {
        QColor background;
        QColor text;
    };
    virtual RowColors GetRowColors(int row, bool selected) const;
    // Background of an unselected cell: odd rows RGB(246,250,253), even rows RGB(227,239,255).
    virtual QColor OnGetCellBkColor(int row, int column) const;

    static QColor SelectedBkColor() { return QColor(51, 153, 255); }
    static QColor SelectedTextColor() { return QColor(255, 255, 255); }

protected:
    // Shows the full text of a clipped cell as a tooltip (info and label tips).
    bool viewportEvent(QEvent* event) override;

private:
    QColor textColor_;
};
