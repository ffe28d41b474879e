/*
 * Builds and runs a frameless question dialog with fixed pixel geometry. The constructor creates
 * the title, message and buttons, and a click ends the dialog through OnClick() with a result
 * code. With no system frame, the class paints its own border and hands mouse events to the drag
 * helper, which moves the window.
 */
#include "MessageBoxWnd.h"

#include "UpdaterLook.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 155;
// Must match the 22 given to `m_drag` in the class, or the visible strip and the drag area differ.
constexpr int kCaptionHeight = 22;

} // namespace

MessageBoxWnd::MessageBoxWnd(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("MessageBoxWnd"));
    setFixedSize(kWidth, kHeight);
    setFont(UpdaterLook::Font(QStringLiteral("微软雅黑"), 13));

    auto* title = new QLabel(QStringLiteral(" 提示"), this);
    title->setGeometry(0, 0, kWidth, kCaptionHeight);
    title->setFont(UpdaterLook::Font(QStringLiteral("微软雅黑"), 12));
    title->setStyleSheet(QStringLiteral("background-color: #4DA8D5; color: #FFFFFF;"));
    // Leaves mouse events on the strip to the dialog, whose handlers feed `m_drag`.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setGeometry(15, 41, 290, 57);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #000000;"));

    const QString buttonStyle = QStringLiteral("QPushButton { border: 1px solid #C0C0C0; color: #000000; background: "
                                               "transparent; } QPushButton:hover { border-image: url(%1); }")
                                    .arg(UpdaterLook::ImagePath(109));
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    // The object names are also the keys OnClick() compares; renaming one here alone leaves that
    // button without effect.
    m_ok->setObjectName(QStringLiteral("okbtn"));
    m_ok->setGeometry(166, 120, 68, 27);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("cancelbtn"));
    m_cancel->setGeometry(239, 120, 68, 27);
    for (QPushButton* button : { m_ok, m_cancel }) {
        button->setStyleSheet(buttonStyle);
        // Clicking a button or pressing Tab does not give it the keyboard focus.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, button] { OnClick(button->objectName()); });
    }
}

void MessageBoxWnd::SetMessage(const QString& text)
{
    m_message->setText(text);
}

void MessageBoxWnd::CenterOnParent()
{
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->frameGeometry();
        // For an owner at (0, 0) of 800 × 600 the centre is (399, 299), so the window goes to (399
        // - 160, 299 - 77) = (239, 222).
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
}

void MessageBoxWnd::OnClick(const QString& name)
{
    // Result 1 equals QDialog::Accepted. Cancel gives 2, which stays distinct from the 0
    // (Rejected) that QDialog reports when Escape closes it.
    if (name == QLatin1String("okbtn"))
        done(1);
    else if (name == QLatin1String("cancelbtn"))
        done(2);
}

void MessageBoxWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0x40, 0x90, 0xC5));
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle given, so
    // it is shrunk by 1 to keep them visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MessageBoxWnd::mousePressEvent(QMouseEvent* event)
{
    m_drag.Press(*this, *event);
}

void MessageBoxWnd::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.Move(*this, *event);
}

void MessageBoxWnd::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.Release();
}

#include "moc_MessageBoxWnd.cpp"
