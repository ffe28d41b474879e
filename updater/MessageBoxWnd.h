#pragma once

#include "WindowDrag.h"
#include <QDialog>

#include <QPoint>

class QLabel;
class QPushButton;

// The updater's small question window (320 × 155): a " 提示" title strip,
// the `message` text and the buttons `okbtn` "确定" (result 1) and
// `cancelbtn` "取消" (result 2). The top 22 pixels drag the window.
class MessageBoxWnd : public QDialog {
    Q_OBJECT
public:
    explicit MessageBoxWnd(QWidget* parent = nullptr);

    void SetMessage(const QString& text);
    // Centres the window on its parent (or leaves it where it is without one).
    void CenterOnParent();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnClick(const QString& name);

    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_message = nullptr;
    WindowDrag m_drag { 22 }; // the title strip
};
