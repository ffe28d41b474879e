#pragma once
// Push button drawn from a strip of up to four state images (normal, hover,
// pressed, disabled) with alpha: the close buttons and image buttons of dialogs.
#include <QImage>
#include <QPushButton>

class CMyTraButton : public QPushButton {
    Q_OBJECT
public:
    enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    explicit CMyTraButton(QWidget* parent = nullptr);
    explicit CMyTraButton(const QString& text, QWidget* parent = nullptr);

    // Loads image resource `resourceId` of type `type` ("PNG": :/png/<id>.png) and
    // cuts it into states `stateWidth` pixels wide, left to right, at most four.
    // Returns false (keeping the old images) when the resource is missing.
    bool LoadImages(int resourceId, int stateWidth, const QString& type = QStringLiteral("PNG"));
    // The same from an image already in memory.
    bool LoadImages(const QImage& strip, int stateWidth);
    // A state image (premultiplied alpha), null when not loaded.
    QImage StateImage(int state) const;

    // Stretched over the button (default) or drawn at its own size, centred.
    void SetStretch(bool stretch);
    bool IsHover() const { return hover_; }
    // The state whose image is drawn now.
    int CurrentState() const;
    QColor CaptionColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage states_[4];
    bool hover_ = false;
    bool pressed_ = false;
    bool stretch_ = true;
};
