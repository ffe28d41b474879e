#pragma once
// The crop frame of the bank-card photo: any shape, kept inside its limit. A frame
// dragged over the left or top limit is cut there (it shrinks); one dragged over the
// right or bottom limit is pushed back inside with the size it had before.
#include "ui/CRectTrackerEx.h"

class CBankRectTracker : public CRectTrackerEx {
public:
    CBankRectTracker();
    void OnChangedRect(const Rect& previous) override;
};
