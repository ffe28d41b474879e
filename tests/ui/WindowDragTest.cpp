// A frameless window made draggable by WindowDrag::Install follows a left-button drag on
// its body; other buttons, presses its children take, and moves after the release leave
// it where it is.
#include "ui/WindowDrag.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace windowdragtest {

namespace {

void Send(QWidget* target, QEvent::Type type, const QPoint& local, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

} // namespace

TEST(WindowDrag, TheBodyDragsTheWindowUntilTheButtonIsReleased)
{
    QDialog dlg(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    auto* button = new QPushButton(QStringLiteral("确定"), &dlg);
    button->setGeometry(100, 100, 80, 28);
    dlg.resize(300, 200);
    WindowDrag::Install(&dlg);
    dlg.move(50, 60);
    dlg.show();
    ASSERT_TRUE(dlg.windowHandle());
    if (dlg.windowHandle()->startSystemMove())
        GTEST_SKIP() << "the window system moves the window itself";
    const QPoint start = dlg.pos();

    // The right button and a press on the button move nothing.
    Send(&dlg, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
    Send(&dlg, QEvent::MouseMove, QPoint(40, 30), Qt::NoButton, Qt::RightButton);
    Send(&dlg, QEvent::MouseButtonRelease, QPoint(40, 30), Qt::RightButton, Qt::NoButton);
    Send(button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    Send(&dlg, QEvent::MouseMove, QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    Send(button, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(dlg.pos(), start);

    // A left-button drag on the body moves the window by the mouse's way.
    Send(&dlg, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    Send(&dlg, QEvent::MouseMove, QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dlg.pos(), start + QPoint(30, 20));
    Send(&dlg, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    const QPoint dropped = dlg.pos();
    Send(&dlg, QEvent::MouseMove, QPoint(80, 80), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(dlg.pos(), dropped);
}

} // namespace windowdragtest
