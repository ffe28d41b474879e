#pragma once
// The picture of the card-photo crop dialog: the card picture, turned in quarter turns
// anticlockwise, with a free crop frame (CBankRectTracker). The crop is the frame with its
// handles, taken from the turned picture as drawn (composed off screen).
#include "ui/CImgCtrlEx.h"

class CBankImgCtrl : public CImgCtrlEx {
    Q_OBJECT
public:
    explicit CBankImgCtrl(QWidget* parent = nullptr);

    // Where a picture of iw x ih (after turning) goes in a W x H control, with the start
    // frame, its limit and the smallest frame. Integer arithmetic, divisions truncating.
    static Placement PlaceCard(int W, int H, int iw, int ih);

protected:
    Placement PlaceFor(int W, int H, int iw, int ih) const override { return PlaceCard(W, H, iw, ih); }
    QRect CropArea() const override;
};
