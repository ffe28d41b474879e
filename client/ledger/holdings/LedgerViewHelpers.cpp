/*
 * Small builders for the ledger's list views, free of shared state: they return a new button, a
 * text or adjusted copies of the options passed in.
 */
#include "ledger/holdings/LedgerViewHelpers.h"

#include "app/AppHelpers.h"
#include "platform/text/TextCodec.h"
#include "ui/WidgetHelpers.h"

#include <QPushButton>

QPushButton* MakeViewActionButton(const QString& text, QWidget* parent, const QString& id)
{
    auto* b = new QPushButton(text, parent);
    if (!id.isEmpty())
        b->setObjectName(id);
    b->setAutoDefault(false);
    b->setAccessibleName(text);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, kStaticTextColor);
    b->setPalette(p);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QString DisplayAmount(const std::string& gbk)
{
    // Commas go before formatting, so " 1,234.50 " reaches FormatAmount as "1234.50".
    return FormatAmount(FromGbk(gbk).trimmed().remove(QLatin1Char(',')));
}

CPagedListView::Options ExpiryListOptions(CPager::Format format, const QString& dateRangeText)
{
    CPagedListView::Options o;
    o.format = format;
    o.clampPage = false;
    o.serialFraction = 0.06;
    o.pager.last = QStringLiteral("末页");
    o.dateRangeText = dateRangeText;
    return o;
}

ListLayout FitColumnsToWidth(const QList<CPagedListView::Column>& columns, const CPagedListView::Options& options)
{
    ListLayout l { columns, options };
    double sum = options.serialColumn ? options.serialFraction : 0.0;
    for (const auto& c : columns)
        sum += c.fraction;
    // Columns that already fit keep their fractions; they are not stretched to fill the width.
    if (sum <= 1.0)
        return l;
    // A little room is left for the list's frame.
    const double scale = 0.99 / sum;
    // With a sum of 1.16 the scale is about 0.853, so a serial column of 0.06 becomes about 0.051
    // and the total 0.99.
    l.options.serialFraction *= scale;
    for (auto& c : l.columns)
        c.fraction *= scale;
    return l;
}
