#pragma once
// The start page: one picture (resource 376) filling the frame's client area. In a
// direction where the picture is smaller than the view it is centred at its own size;
// where it is larger it is squeezed to the view's size.
#include "app/CViewBase.h"
#include <QRect>
#include <QSize>

class CViewStartPage : public CViewBase {
    Q_OBJECT
public:
    explicit CViewStartPage(QWidget* parent = nullptr);

    // Where a picture of size `image` is drawn in a view of size `view`.
    static QRect PictureRect(const QSize& image, const QSize& view);

    static constexpr int kPictureId = 376;

protected:
    void paintEvent(QPaintEvent* e) override;
};
