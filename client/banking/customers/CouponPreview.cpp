/*
 * Paints a coupon picture in memory for a template number. The colour lookup decides whether there
 * is anything to draw; then come the ticket shape, the tear line and the texts, each over the
 * last. Painting on a QPixmap needs a running QGuiApplication.
 */
#include "banking/customers/CouponPreview.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// An unknown number gives a default QColor, which is invalid; the caller tests for that and
// returns a null pixmap.
QColor TemplateColour(int templateId)
{
    switch (templateId) {
    case 1:
        return QColor(214, 56, 52);
    case 2:
        return QColor(236, 170, 32);
    case 3:
        return QColor(46, 112, 200);
    case 4:
        return QColor(52, 150, 84);
    default:
        return {};
    }
}

} // namespace

QPixmap CouponTemplatePreview(int templateId)
{
    const QColor colour = TemplateColour(templateId);
    if (!colour.isValid())
        return {};
    const QSize size(257, 93);
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The ticket: a rounded body with two half-circle notches at the tear line.
    const qreal tear = 186;
    QPainterPath body;
    body.addRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 8, 8);
    QPainterPath notches;
    // The circles are centred on the body's edges, y 2 and y 91, so only their inner halves cut
    // into it and the white background shows through.
    notches.addEllipse(QPointF(tear, 2), 8, 8);
    notches.addEllipse(QPointF(tear, size.height() - 2), 8, 8);
    p.fillPath(body.subtracted(notches), colour);
    p.setPen(QPen(QColor(255, 255, 255, 180), 1.5, Qt::DashLine));
    p.drawLine(QPointF(tear, 12), QPointF(tear, size.height() - 12));

    p.setPen(Qt::white);
    auto drawText = [&p](int pixelSize, bool bold, const QRectF& box, Qt::Alignment align, const QString& text) {
        QFont font = p.font();
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        p.setFont(font);
        p.drawText(box, align, text);
    };
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The boxes left of the tear line end at x 178 (16 + 162 or 48 + 130), 8 short of it; the
    // right one spans 190 to 253.
    drawText(30, true, QRectF(16, 10, tear - 24, 46), left, QStringLiteral("¥"));
    drawText(20, true, QRectF(48, 10, tear - 56, 46), left, QStringLiteral("优惠券"));
    drawText(12, false, QRectF(16, 58, tear - 24, 24), left, QStringLiteral("满额立减 · 商户专享"));
    drawText(16, true, QRectF(tear + 4, 0, size.width() - tear - 8, size.height()), Qt::AlignCenter,
        QStringLiteral("立即\n领取"));
    return pixmap;
}
