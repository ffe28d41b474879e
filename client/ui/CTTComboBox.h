#pragma once
// Combo box that shows the full text of an entry in a small tip window whenever the
// text does not fit: for the entry under the mouse in the open list, for the text of
// its edit field and for the selected entry in the closed box. An entry may carry a
// tip of its own (shown even when the text fits), and entries may be disabled (they
// can be neither clicked nor reached with the wheel). One tip window serves every
// such combo box of the process; it goes with the last of them.
#include <QComboBox>
#include <QHash>
#include <QList>

class CTTComboBox : public QComboBox {
    Q_OBJECT
public:
    enum DropAlign { AlignKeep = 0, AlignRight = 1, AlignCenter = 2 };
    static constexpr int kTipTimeoutMs = 9000;

    explicit CTTComboBox(QWidget* parent = nullptr);
    ~CTTComboBox() override;

    void SetItemTip(int index, const QString& tip);
    QString GetItemTip(int index) const { return tips_.value(index); }
    void SetItemDisabled(int index, bool disabled = true);
    bool IsItemDisabled(int index) const { return disabled_.contains(index); }
    void SetDropAlign(int align) { dropAlign_ = align; }
    // Tips of the closed box and the edit field (on by default).
    void SetTooltips(bool on) { tooltips_ = on; }
    // Width of the open list (wider than the box: the alignment applies).
    void SetDroppedWidth(int width);

    // The process-wide tip window (null when no combo box exists) and what it shows.
    static QWidget* SharedTipWindow();
    static bool TipVisible();
    static QString TipText();
    static QRect TipGeometry();
    // Index of the list entry whose tip is shown (-1 none).
    int ShownItem() const { return shownItem_; }

    // Shows the tip for `text` over `target` (global coordinates) when `force` or
    // when the text does not fit; hides it otherwise. Returns whether it is shown.
    static bool ShowTip(const QString& text, const QRect& target, bool force);
    static void HideTip();

    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void TakeOverChildren();
    void ListMouseMove(const QPoint& pos);

    int dropAlign_ = AlignKeep;
    bool tooltips_ = true;
    QList<int> disabled_;
    QHash<int, QString> tips_;
    int shownItem_ = -1;
    int droppedWidth_ = 0;
    QObject* editWatched_ = nullptr;
};
