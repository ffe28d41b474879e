/*
 * Shows a column of text rows in a popup and enlarges the row under the mouse. The index of that
 * row, m_nHovered, is the state the rest hangs on: LayoutItems derives the row rectangles, the
 * delete button's rectangle and the window size from it, and the drawing and mouse code read those
 * results. A change to the rows, to the hovered index or to the delete image's cell size therefore
 * has to be followed by LayoutItems. A click picks or removes nothing here; it is passed to the
 * owner with the row index.
 */
#include "login/CLoginList.h"

#include "ui/SkinDraw.h"

#include <QFontMetrics>
#include <QPainter>

CLoginList::CLoginList() = default;

bool CLoginList::LoadIconFrameImage(int resourceId)
{
    if (!LoadImageFromResource(resourceId, "PNG", m_iconFrame))
        return false;
    m_nFrameCellW = m_iconFrame.width() / 2;
    m_nFrameCellH = m_iconFrame.height();
    return true;
}

bool CLoginList::LoadDeleteButtonImage(int resourceId)
{
    if (!LoadImageFromResource(resourceId, "PNG", m_deleteImage))
        return false;
    m_nDeleteCellW = m_deleteImage.width() / 3;
    m_nDeleteCellH = m_deleteImage.height();
    // The delete button's rectangle is computed from the cell size just read, so it is stale until
    // the layout runs again.
    LayoutItems();
    return true;
}

void CLoginList::InitItems()
{
    for (const QString& text : m_textList)
        AddItem(QString(), text, 576, QString());
    // With no texts the loop never reaches AddItem, so this call is what gives an empty list its
    // height of 44.
    LayoutItems();
}

// Takes the picture from imagePath and falls back to the resource when the path is empty or the
// file does not load. Returns the new number of rows, not the index of the added one.
int CLoginList::AddItem(const QString& firstLine, const QString& secondLine, int iconResId, const QString& imagePath)
{
    LoginListItem item;
    item.iconResId = iconResId;
    item.imagePath = imagePath;
    item.firstLine = firstLine;
    item.secondLine = secondLine;
    if (!imagePath.isEmpty())
        item.image.load(imagePath);
    if (item.image.isNull())
        LoadImageFromResource(iconResId, "PNG", item.image);
    item.imageWidth = item.image.width();
    item.imageHeight = item.image.height();
    m_items.push_back(std::move(item));
    // The first row added becomes the enlarged one, so a row stands out before the mouse has
    // moved.
    if (m_nHovered < 0)
        m_nHovered = 0;
    LayoutItems();
    return ItemCount();
}

bool CLoginList::GetItemText(int index, QString& text) const
{
    if (index < 0 || index >= ItemCount())
        return false;
    text = m_items[index].secondLine;
    return true;
}

bool CLoginList::DeleteItem(int index)
{
    if (index < 0 || index >= ItemCount() || m_nHovered < 0)
        return false;
    m_items.erase(m_items.begin() + m_nHovered);
    if (m_nHovered >= ItemCount())
        m_nHovered = ItemCount() - 1;
    LayoutItems();
    Render();
    return true;
}

QRect CLoginList::ItemRect(int index) const
{
    if (index < 0 || index >= ItemCount())
        return QRect();
    return m_items[index].rect;
}

// Stacks the rows from y = 2. With three rows and the middle one hovered, they span 2 to 35, 35 to
// 79 and 79 to 112.
void CLoginList::LayoutItems()
{
    const int right = SkinX(230);
    int top = 2;
    for (int i = 0; i < ItemCount(); ++i) {
        int height = 24;
        if (i == m_nHovered)
            height = 44;
        else if (m_nHovered >= 0 && (i == m_nHovered - 1 || i == m_nHovered + 1))
            height = 33;
        m_items[i].rect = RectFromEdges(2, top, right, top + height);
        if (i == m_nHovered) {
            const int rowRight = right;
            const int centre = top + (44 - m_nDeleteCellH) / 2 + 1;
            m_deleteRect = RectFromEdges(rowRight - 7 - m_nDeleteCellW, centre, rowRight - 7, centre + m_nDeleteCellH);
        }
        top += height;
    }
    const int n = ItemCount();
    // The height depends on the number of rows and not on which one is hovered, so the window
    // keeps its size while the mouse moves. It leaves room for the tallest case: three rows give
    // 72 + 24 + 18 = 114, two pixels below the 112 reached when the middle row is hovered.
    const int windowHeight = n == 0 ? 44 : 24 * n + 24 + (n > 1 ? 18 : 0);
    resize(SkinX(230), windowHeight);
}

void CLoginList::Draw(QPainter& dc, const QRect&)
{
    dc.setFont(m_font);
    const QFontMetrics fm(m_font);
    for (int i = 0; i < ItemCount(); ++i) {
        const LoginListItem& item = m_items[i];
        const QRect& r = item.rect;
        // The offset of 47 clears the largest icon, which is 40 pixels wide and starts one pixel
        // in.
        const int textLeft = r.left() + 47;
        const int textRight = r.left() + SkinX(200);
        const int textWidth = qMax(0, textRight - textLeft);
        if (i == m_nHovered) {
            dc.fillRect(r, QColor(0, 147, 209));
            const int half = r.height() / 2;
            dc.setPen(QColor(0, 20, 35));
            dc.drawText(QRect(textLeft, r.top(), textWidth, half), Qt::AlignLeft | Qt::AlignVCenter,
                fm.elidedText(item.firstLine, Qt::ElideRight, textWidth));
            dc.setPen(Qt::white);
            dc.drawText(QRect(textLeft, r.top() + half, textWidth, r.height() - half), Qt::AlignLeft | Qt::AlignVCenter,
                fm.elidedText(item.secondLine, Qt::ElideRight, textWidth));
        } else {
            dc.setPen(QColor(0, 20, 35));
            dc.drawText(QRect(textLeft, r.top(), textWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                fm.elidedText(item.secondLine, Qt::ElideRight, textWidth));
        }
    }
}

void CLoginList::DrawGdiPlus(QPainter& dc, const QRect&)
{
    for (int i = 0; i < ItemCount(); ++i) {
        const LoginListItem& item = m_items[i];
        const QRect& r = item.rect;
        if (i == m_nHovered && !m_deleteImage.isNull() && !m_deleteRect.isEmpty()) {
            dc.drawImage(
                m_deleteRect, m_deleteImage, QRect(m_nDeleteState * m_nDeleteCellW, 0, m_nDeleteCellW, m_nDeleteCellH));
        }
        if (item.image.isNull())
            continue;
        // The icon grows with its row: 20, 29 or 40 pixels for rows of 24, 33 or 44.
        const int side = r.height() - 4;
        const QRect square(r.left() + 1, r.top() + 2, side, side);
        dc.drawImage(square, item.image);
        // The frame is painted over the icon, from the image's left cell for an ordinary row and
        // its right cell for the hovered one.
        if (!m_iconFrame.isNull())
            DrawImageNineGrid(
                dc, square, m_iconFrame, (i == m_nHovered ? 1 : 0) * m_nFrameCellW, m_nFrameCellW, m_nFrameCellH, 5);
    }
}

// Returns true only when the state enters or leaves 1, so movement within or outside the button
// reports no change.
bool CLoginList::SetDeleteStateFrom(const QPoint& pt)
{
    const int old = m_nDeleteState;
    m_nDeleteState = m_deleteRect.contains(pt) ? 1 : 0;
    return (old == 1) != (m_nDeleteState == 1);
}

bool CLoginList::OnMouseMoveHook(int x, int y)
{
    const QPoint pt(x, y);
    // Leaving the window resets the button but keeps the hovered row, which stays enlarged.
    if (!rect().contains(pt)) {
        m_nDeleteState = 0;
        return true;
    }
    if (m_nHovered >= 0 && m_items[m_nHovered].rect.contains(pt))
        return SetDeleteStateFrom(pt);
    for (int i = 0; i < ItemCount(); ++i) {
        if (m_items[i].rect.contains(pt)) {
            m_nHovered = i;
            break;
        }
    }
    // Changing the hovered row moves the delete button with it, so the button's state is tested
    // after the new layout.
    LayoutItems();
    SetDeleteStateFrom(pt);
    return true;
}

bool CLoginList::OnLButtonDownHook(int, int)
{
    if (m_nDeleteState == 1) {
        m_nDeleteState = 2;
        return true;
    }
    return false;
}

bool CLoginList::OnLButtonUpHook(int x, int y)
{
    const QPoint pt(x, y);
    if (m_nDeleteState == 2) {
        if (!m_deleteRect.contains(pt)) {
            m_nDeleteState = 0;
            return true;
        }
        // The row is still in the list when the owner hears of code 2; removing it takes a
        // separate call to DeleteItem.
        if (m_nHovered >= 0)
            NotifyOwner(2, m_nHovered);
        return true;
    }
    if (m_nHovered >= 0 && m_nHovered < ItemCount() && m_items[m_nHovered].rect.contains(pt))
        NotifyOwner(1, m_nHovered);
    return false;
}

#include "moc_CLoginList.cpp"
