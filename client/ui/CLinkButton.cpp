/*
 * Draws a text link and follows the mouse through normal, hover and pressed. The constructor
 * measures the text and shrinks the clickable rectangle to it; Draw picks the colour by state and
 * underlines on hover and press. A click takes a press and a release on the link, and then either
 * opens the address or notifies the owner.
 */
#include "ui/CLinkButton.h"

#include "app/OpenUrl.h"

#include <QFontMetrics>
#include <QPainter>

CLinkButton::CLinkButton(QWidget* owner, int id, const QString& text, const QString& url, const QColor& normal,
    const QColor& hover, const QColor& pressed, const QColor& fourth, bool disabled, const QRect& rect)
    : CControlBase(owner, id, rect, true, disabled, true, text)
    , m_strUrl(url)
    , m_colors { normal, hover, pressed, fourth }
{
    const QFontMetrics fm(m_font);
    const int textWidth = fm.horizontalAdvance(text);
    const int textHeight = fm.height();
    m_underline = QRect(rect.left(), rect.top(), textWidth, textHeight);
    // The extra pixel makes room for the underline. Text 60 x 15 in a 200 x 20 rectangle gives 60
    // x 16, with the underline on row 15.
    m_rect = QRect(rect.left(), rect.top(), qMin(rect.width(), textWidth), qMin(rect.height(), textHeight) + 1);
}

void CLinkButton::Draw(QPainter& dc, const QRect&)
{
    const QColor color = m_colors[m_nState];
    dc.save();
    dc.setFont(m_font);
    dc.setPen(color);
    const QString shown = QFontMetrics(m_font).elidedText(m_strText, Qt::ElideRight, m_rect.width());
    dc.drawText(m_rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    const int underlineBottom = m_underline.top() + m_underline.height();
    // A rectangle too low for the full text gets no underline: height 10 becomes 11, which is less
    // than 15.
    if ((m_nState == 1 || m_nState == 2) && m_rect.top() + m_rect.height() >= underlineBottom) {
        dc.setPen(QPen(color, 1));
        dc.drawLine(m_underline.left(), underlineBottom, m_underline.left() + m_underline.width() - 1, underlineBottom);
    }
    dc.restore();
}

bool CLinkButton::OnMouseMove(unsigned, const QPoint& pt)
{
    if (m_bDisabled || m_nState == 2)
        return false;
    const int old = m_nState;
    m_nState = m_rect.contains(pt) ? 1 : 0;
    return old != m_nState;
}

bool CLinkButton::OnLButtonDown(unsigned, const QPoint& pt)
{
    if (m_bDisabled || !m_rect.contains(pt))
        return false;
    m_nState = 2;
    return true;
}

bool CLinkButton::OnLButtonUp(unsigned, const QPoint& pt)
{
    if (m_bDisabled)
        return false;
    if (m_rect.contains(pt)) {
        // A release counts as a click only if the press began on this link; otherwise it just
        // turns to hover.
        if (m_nState == 2) {
            if (!m_strUrl.isEmpty())
                OpenUrl(m_strUrl);
            else
                Notify(0, 1);
        }
        m_nState = 1;
    } else {
        m_nState = 0;
    }
    return true;
}
