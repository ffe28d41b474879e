#pragma once
// The four coupon templates as the merchant picks them (红 1, 黄 2, 蓝 3, 绿 4): each a
// 257 x 93 coupon picture of our own, drawn in the template's colour.
#include <QPixmap>

// Null for any other template number.
QPixmap CouponTemplatePreview(int templateId);
