/*
 * Fits a cell's text and span to their limits instead of rejecting them.
 */
#include "platform/xls/XlsCell.h"

#include <algorithm>

bool XlsCell::SetText(const QString& text)
{
    if (text.size() <= kMaxTextLength) {
        text_ = text;
        return true;
    }
    qsizetype keep = kMaxTextLength;
    // A high surrogate in the last kept place would lose its partner, so 32,766 units stay.
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    text_ = text.left(keep);
    return false;
}

void XlsCell::SetMergedColumns(int count)
{
    mergedColumns_ = std::max(count, 1);
}
