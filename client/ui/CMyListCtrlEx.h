#pragma once
// List of the message-centre pages and the group and friend dialogs: rows on the
// skin colour, a per-list text-colour rule, header columns 0-11 and 22-28 that the
// user cannot resize, and push buttons inside rows whose clicks reach the list's
// parent as application messages (and as signals) with the row index.
#include "ui/CMyListCtrl.h"

class QAbstractButton;
class QPushButton;

class CMyListCtrlEx : public CMyListCtrl {
    Q_OBJECT
public:
    // Text-colour rules (the colour mode, also called highlight mode by some owners).
    enum ColorMode {
        ColorNone = 0,
        ColorOpenedGreen = 1, // column 4 reads "已开户": green
        ColorNoGreen = 2, // column 3 reads "否": green
        ColorCreatorRed = 3, // column 2 contains "（创建者）": red
    };

    // In-row button id ranges (21 ids each: rows 0-20).
    static constexpr int kOpenButtonBase = 1234; // -> WM_APP_ROW_OPEN (1433)
    static constexpr int kDeleteButtonBase = 9989; // -> WM_APP_ROW_DELETE (1434)
    static constexpr int kOkButtonBase = 5555; // -> 1438 (WM_APP_REPLY_OK's number)
    static constexpr int kButtonRange = 21;
    static constexpr int kMsgRowOpen = 1433;
    static constexpr int kMsgRowDelete = 1434;
    static constexpr int kMsgRowOk = 1438;

    explicit CMyListCtrlEx(QWidget* parent = nullptr);
    ~CMyListCtrlEx() override;

    void SetColorMode(int mode);
    int GetColorMode() const { return colorMode_; }

    // Columns the user may not resize by dragging or double-clicking the divider.
    static bool IsFixedColumn(int column);

    // Forwards the click of the in-row button with this id: the parent widget gets
    // the matching application message (sent at once, wParam = row, lParam 0) and
    // the matching signal is emitted. Ids outside the ranges are ignored; returns
    // whether the id was forwarded.
    bool ForwardButtonClick(int id);
    // Connects an owner-made button so that its click is forwarded with `id`.
    void AttachRowButton(QAbstractButton* button, int id);
    // Creates a button with `text` in the cell (row = id - range base, column);
    // several buttons in one cell are laid out side by side. Returns null when the
    // id is outside the ranges or the cell does not exist.
    QPushButton* AddRowButton(int id, int column, const QString& text);

    RowColors GetRowColors(int row, bool selected) const override;
    // Every cell takes the skin colour.
    QColor OnGetCellBkColor(int row, int column) const override;

signals:
    void rowOpenClicked(int row);
    void rowDeleteClicked(int row);
    void rowOkClicked(int row);

private:
    void ApplyColumnModes();
    int colorMode_ = ColorNone;
};
