#pragma once
// Push button painted as a blue vertical gradient with white text; the gradient
// darkens while the mouse is over the button. A hand cursor shows over it.
#include <QColor>
#include <QPushButton>

class CColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);
    explicit CColorButton(const QString& text, QWidget* parent = nullptr);

    static QColor LightColor() { return QColor(0x8D, 0xC8, 0xE0); }
    static QColor DarkColor() { return QColor(0x00, 0x8A, 0xC4); }
    static QColor HotDarkColor() { return QColor(0x04, 0x71, 0xAE); }

    bool IsHot() const { return hot_; }
    // Hover tracking (on by default); off keeps the normal gradient under the mouse.
    void SetTrackHover(bool on) { trackHover_ = on; }

    // The gradient's top and bottom colours for the current state.
    QColor GradientTop() const;
    QColor GradientBottom() const;
    QColor CaptionColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetHot(bool hot);
    bool hot_ = false;
    bool trackHover_ = true;
};
