#pragma once
// A still or animated picture drawn in a small child window of its own. The object
// owns the picture and the window; the window is made by Create and goes away with
// Free, with the object or when its parent is destroyed.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

class CSkinImage : public QObject {
    Q_OBJECT
public:
    CSkinImage();
    ~CSkinImage() override;

    // Loads the picture of resource `id` (":/gif/<id>.gif"); any window is destroyed
    // first. False when the resource is missing, empty or not a readable picture.
    bool LoadGifResource(int id);
    // The same from bytes in memory.
    bool LoadFromData(const QByteArray& bytes);

    // Makes the child window at (x, y) in `parent`; a size below 1 takes the picture's
    // own width or height. Needs a loaded picture and no window yet.
    virtual bool Create(QWidget* parent, int x, int y, int cx, int cy);
    // Forgets the picture and destroys the window. Always true.
    virtual bool Free();

    QWidget* Window() const { return m_window.data(); }
    bool HasImage() const { return !m_data.isEmpty(); }
    // The picture currently shown (the current frame of an animation).
    virtual QImage CurrentImage() const { return m_image; }

protected:
    void DestroyWindow();
    void Repaint();

    QByteArray m_data; // the encoded picture
    QImage m_image; // first frame, decoded
    QPointer<QWidget> m_window;
};
