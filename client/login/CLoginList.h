#pragma once
// The drop-down under the login dialog's server selector: one row per server name; the
// row under the mouse grows to 44 pixels and its neighbours to 33, the others stay 24.
// A click on a row tells the owner (WM_APP_LOGIN_LIST_NOTIFY, wParam 1, lParam row).
#include "ui/CWndPopup.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

struct LoginListItem {
    int iconResId = 0;
    QString imagePath;
    QImage image;
    int imageWidth = 0;
    int imageHeight = 0;
    QString firstLine;
    QString secondLine;
    QRect rect;
};

class CLoginList : public CWndPopup {
    Q_OBJECT
public:
    CLoginList();

    // Rows to show, filled by the owner before the window is created.
    QStringList m_textList;

    bool LoadIconFrameImage(int resourceId = 580);
    // Image of the hovered row's delete button (three cells: normal, hover, pressed). The
    // login dialog gives none, so no row can be deleted there.
    bool LoadDeleteButtonImage(int resourceId);

    int AddItem(const QString& firstLine, const QString& secondLine, int iconResId, const QString& imagePath);
    bool GetItemText(int index, QString& text) const;
    bool DeleteItem(int index);

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    int HoveredItem() const { return m_nHovered; }
    QRect ItemRect(int index) const;
    int DeleteButtonState() const { return m_nDeleteState; }

    void InitItems() override;
    void Draw(QPainter& dc, const QRect& client) override;
    void DrawGdiPlus(QPainter& dc, const QRect& client) override;
    bool OnMouseMoveHook(int x, int y) override;
    bool OnLButtonDownHook(int x, int y) override;
    bool OnLButtonUpHook(int x, int y) override;

private:
    void LayoutItems();
    bool SetDeleteStateFrom(const QPoint& pt);

    std::vector<LoginListItem> m_items;
    int m_nHovered = -1;
    QImage m_iconFrame;
    int m_nFrameCellW = 0, m_nFrameCellH = 0;
    QImage m_deleteImage;
    int m_nDeleteCellW = 0, m_nDeleteCellH = 0;
    int m_nDeleteState = 0;
    QRect m_deleteRect;
};
