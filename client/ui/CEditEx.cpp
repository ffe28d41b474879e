/*
 * Paints a framed text field on its owner and opens a real QLineEdit over the text area only while
 * the user types. A press on the text opens the editor; a press on the drop button, ResetHover or
 * a direct EndEdit closes it and copies its text back. m_strTitle holds the value and m_strText
 * what is painted; GetTitle refreshes only the value while the editor is open, and EndEdit brings
 * the two together again.
 */
#include "ui/CEditEx.h"

#include "ui/SkinDraw.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

CEditEx::CEditEx(
    QWidget* owner, int id, const QRect& rect, const QString& text, bool password, bool disabled, bool readOnly)
    : CControlBase(owner, id, rect, true, disabled, true, text)
    , m_bPassword(password)
    , m_bReadOnly(readOnly)
    , m_editFont(SkinFont(SkinX(16)))
{
    if (m_bPassword)
        m_strText = Masked(text);
    SetRect(rect);
}

CEditEx::~CEditEx()
{
    // The owner may already have destroyed the editor as its child; the QPointer is then null and
    // the delete does nothing.
    delete m_editor.data();
}

QString CEditEx::Masked(const QString& value) const
{
    return QString(value.size(), QLatin1Char('*'));
}

bool CEditEx::LoadFrameImage(int resourceId)
{
    return LoadImageFromResource(resourceId, "PNG", m_frame);
}

bool CEditEx::LoadDropButtonImage(int resourceId)
{
    return LoadImageFromResource(resourceId, "PNG", m_drop);
}

bool CEditEx::LoadIconImage(int resourceId)
{
    return LoadImageFromResource(resourceId, "PNG", m_icon);
}

void CEditEx::SetRect(int left, int top, int right, int bottom)
{
    CControlBase::SetRect(left, top, right, bottom);
    // Uses the images loaded at this moment, so one loaded later moves the text area only when
    // SetRect runs again. A drop image 80 wide has cells of 20, so the text ends 20 plus SkinX(3)
    // before the right edge.
    const int iconWidth = m_icon.isNull() ? 0 : m_icon.width();
    const int dropCell = m_drop.isNull() ? 0 : m_drop.width() / 4;
    m_textArea
        = RectFromEdges(left + iconWidth + SkinX(6), top + SkinX(4), right - (dropCell + SkinX(3)), bottom - SkinY(4));
}

QRect CEditEx::DropButtonRect() const
{
    // An empty rectangle contains no point, so without a drop image the mouse handlers treat the
    // whole field as text.
    if (m_drop.isNull())
        return QRect();
    const int cell = m_drop.width() / 4;
    const int right = m_rect.left() + m_rect.width();
    const int top = m_rect.top() + (m_rect.height() - m_drop.height()) / 2;
    return RectFromEdges(right - cell - 2, top, right - 2, top + m_drop.height());
}

void CEditEx::Draw(QPainter& dc, const QRect&)
{
    dc.save();
    dc.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_frame.isNull()) {
        const int cell = m_frame.width() / 2;
        DrawImageNineGrid(dc, m_rect, m_frame, (m_bHovered ? 1 : 0) * cell, cell, m_frame.height(), 4);
    }
    if (!m_icon.isNull()) {
        dc.drawImage(QPoint(m_rect.left() + SkinX(2), m_rect.top() + (m_rect.height() - m_icon.height()) / 2), m_icon);
    }
    if (!m_drop.isNull()) {
        const int cell = m_drop.width() / 4;
        const int right = m_rect.left() + m_rect.width();
        dc.drawImage(QPoint(right - cell - SkinX(2), m_rect.top() + (m_rect.height() - m_drop.height()) / 2), m_drop,
            QRect(m_nDropState * cell, 0, cell, m_drop.height()));
    }
    // While the real edit is open it shows the value itself.
    if (!m_strText.isEmpty() && !IsEditing()) {
        dc.setFont(m_editFont);
        dc.setPen(QColor(0, 28, 48));
        const QString shown = QFontMetrics(m_editFont).elidedText(m_strText, Qt::ElideRight, m_textArea.width());
        dc.drawText(m_textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    dc.restore();
}

bool CEditEx::UpdateButtonHover(int x, int y)
{
    // Only answers whether a move to this point would change the button; OnMouseMove stores the
    // new state. A dropped button keeps its look wherever the mouse goes.
    if (m_nDropState == 2)
        return false;
    const int wanted = DropButtonRect().contains(QPoint(x, y)) ? 1 : 0;
    return wanted != m_nDropState;
}

bool CEditEx::OnMouseMove(unsigned, const QPoint& pt)
{
    if (m_bDisabled)
        return false;
    const bool oldHover = m_bHovered;
    const int oldState = m_nDropState;
    if (m_rect.contains(pt)) {
        m_bHovered = true;
        if (m_nDropState != 2)
            m_nDropState = DropButtonRect().contains(pt) ? 1 : 0;
    } else if (m_nDropState != 2) {
        m_bHovered = false;
        m_nDropState = 0;
    }
    return oldHover != m_bHovered || oldState != m_nDropState;
}

bool CEditEx::OnLButtonDown(unsigned, const QPoint& pt)
{
    if (m_bDisabled)
        return false;
    if (DropButtonRect().contains(pt)) {
        // Each press flips the drop state: from closed it gives state 2, and the next press gives
        // 1 because the pointer is still on the button.
        m_bDropped = !m_bDropped;
        m_bButtonPressed = true;
        m_nDropState = m_bDropped ? 2 : 1;
        // Comes before EndEdit, so a handler run directly from here still finds the editor open.
        Notify(1, 1);
        EndEdit();
    } else if (m_rect.contains(pt)) {
        if (m_bDropped) {
            m_bDropped = false;
            m_nDropState = 1;
        }
        BeginEdit();
        Notify(2, 1);
    } else {
        m_nDropState = 0;
        m_bHovered = false;
    }
    return true;
}

bool CEditEx::OnLButtonUp(unsigned, const QPoint& pt)
{
    if (m_bDisabled)
        return false;
    if (m_rect.contains(pt)) {
        m_bHovered = true;
        if (DropButtonRect().contains(pt)) {
            // The press has already flipped m_bDropped, so the release only picks the matching
            // look and does not toggle again.
            m_nDropState = m_bDropped ? 2 : 1;
            Notify(1, 2);
        } else {
            m_nDropState = m_bDropped ? 2 : 0;
            Notify(2, 2);
        }
    } else if (!m_bDropped) {
        m_nDropState = 0;
        m_bHovered = false;
    }
    m_bButtonPressed = false;
    return true;
}

bool CEditEx::ResetHover()
{
    // Must be taken before the fields are cleared. An open editor alone does not count as a
    // change, though EndEdit still repaints for it.
    const bool changed = m_bDropped || m_nDropState != 0 || m_bHovered;
    m_bDropped = false;
    m_nDropState = 0;
    m_bHovered = false;
    EndEdit();
    if (changed)
        Invalidate();
    return changed;
}

bool CEditEx::IsButtonPressed() const
{
    return m_nDropState == 2;
}

void CEditEx::SetTitle(const QString& title)
{
    // The open real edit shows the new value too, so that a value set while typing
    // (emptying a refused field) is what the user sees and what GetTitle returns.
    if (m_editor && m_editor->text() != title)
        m_editor->setText(title);
    const QString shown = m_bPassword ? Masked(title) : title;
    // The painted text is compared too, because GetTitle may have refreshed the value alone: after
    // typing "abc" over "ab", m_strTitle can be "abc" while m_strText is still "ab".
    if (title != m_strTitle || shown != m_strText) {
        m_strTitle = title;
        m_strText = shown;
        Invalidate();
    }
}

QString CEditEx::GetTitle()
{
    if (m_editor)
        m_strTitle = m_editor->text();
    return m_strTitle;
}

void CEditEx::BeginEdit()
{
    if (m_editor || !m_owner)
        return;
    auto* edit = new QLineEdit(m_owner);
    edit->setObjectName(QString::number(kRealEditId));
    edit->setFrame(false);
    edit->setFont(m_editFont);
    edit->setFocusPolicy(Qt::StrongFocus);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, QColor(0, 28, 48));
    edit->setPalette(pal);
    edit->setAutoFillBackground(true);
    edit->setTextMargins(0, 0, 0, 0);
    QRect area = m_textArea.translated(-1, SkinX(2));
    // Keep the editor inside the frame when the downward shift would cross it.
    const int frameBottom = m_rect.top() + m_rect.height() - 2;
    // With the area running from 6 to 29 and the limit at 28, the height becomes 22; the top
    // stays, and the height never falls below 1.
    if (area.top() + area.height() > frameBottom)
        area.setHeight(qMax(1, frameBottom - area.top()));
    edit->setGeometry(area);
    edit->setText(m_strTitle);
    edit->setReadOnly(m_bReadOnly);
    if (m_bPassword) {
        edit->setEchoMode(QLineEdit::Password);
        // 42 is the code of '*', so the editor shows the same character that Masked paints.
        edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    edit->setCursorPosition(edit->text().size());
    // Set before show and setFocus, so code run by their events already sees IsEditing as true.
    m_editor = edit;
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    Invalidate();
}

void CEditEx::EndEdit()
{
    if (!m_editor)
        return;
    QLineEdit* edit = m_editor;
    // Cleared first because hiding can move the focus; a nested EndEdit call then returns at once
    // instead of ending the same editor twice.
    m_editor = nullptr;
    m_strTitle = edit->text();
    m_strText = m_bPassword ? Masked(m_strTitle) : m_strTitle;
    edit->hide();
    // Deletion waits for the event loop, since this may run while the editor is still handling an
    // event.
    edit->deleteLater();
    Invalidate();
}
