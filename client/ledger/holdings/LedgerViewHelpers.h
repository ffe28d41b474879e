#pragma once
// Pieces the ledger's list views share: their action buttons, amounts for display, column
// fractions fitted to the width.
#include <QList>
#include <QString>
#include <string>

#include "ui/CPagedListView.h"

class QPushButton;
class QWidget;

// An action button (查询, 导出, 打印, 刷新 ...): text RGB(28,67,119), hand cursor, the
// caption as accessible name, never the default button; `id`, when given, is its control id
// (object name).
QPushButton* MakeViewActionButton(const QString& text, QWidget* parent, const QString& id = QString());

// An amount of the wire for display: trimmed, "," of a grouped server text removed, then
// FormatAmount ("0.00" for empty, grouped, ".00" added to whole numbers).
QString DisplayAmount(const std::string& gbk);

// The pager of the expiry views: page texts `format`, no clamp of the page index, "序号"
// 0.06 wide, "末页", and `dateRangeText` for an inverted date range.
CPagedListView::Options ExpiryListOptions(CPager::Format format, const QString& dateRangeText);

// A list's columns (after "序号") and its options.
struct ListLayout {
    QList<CPagedListView::Column> columns;
    CPagedListView::Options options;
};
// The column fractions of a view may add up to more than its width (the holdings list's
// to 1.16); they are scaled down together, the "序号" column included, so that every
// column shows without a horizontal scroll bar in the same proportions.
ListLayout FitColumnsToWidth(const QList<CPagedListView::Column>& columns, const CPagedListView::Options& options);
