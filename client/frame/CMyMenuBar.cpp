/*
 * Builds three tool buttons as children of the menu bar and keeps them at fixed distances from its
 * right end. The constructor creates the buttons before PlaceButtons runs, since that method uses
 * all three pointers unchecked; each resize then places them again. Clicks leave through one
 * Command signal carrying the button's id.
 */
#include "frame/CMyMenuBar.h"

#include "app/CommandIds.h"
#include "app/ImageRes.h"

#include <QToolButton>

namespace {
QPixmap Icon(int resId)
{
    return LoadResImage(resId, QSize(16, 16));
}
} // namespace

CMyMenuBar::CMyMenuBar(QWidget* parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("CMyMenuBar"));
    // The buttons and the style sheet need a bar drawn inside the window, which a platform's
    // native menu bar would not give.
    setNativeMenuBar(false);
    // Icons 8, 9, 10 of the small image list: resources 377, 489, 597.
    m_btnStart = MakeButton(ID_START_PAGE_BUTTON, Icon(377), QStringLiteral("开始页面"));
    m_messageIcon = Icon(489);
    m_btnMessage = MakeButton(ID_MESSAGE_CENTER, m_messageIcon, QStringLiteral("消息"));
    m_btnCalculator = MakeButton(ID_VALUE_CALCULATOR, Icon(597), QStringLiteral("价值计算器"));
    SetSkin(QColor(213, 228, 242));
    PlaceButtons();
}

QToolButton* CMyMenuBar::MakeButton(int command, const QPixmap& icon, const QString& tip)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("btn%1").arg(command));
    b->setIcon(QIcon(icon));
    b->setIconSize(QSize(16, 16));
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // The id is captured by value, because the parameter is gone by the time a click arrives.
    connect(b, &QToolButton::clicked, this, [this, command] { emit Command(command); });
    return b;
}

void CMyMenuBar::SetMessageIconVisible(bool on)
{
    m_messageIconOn = on;
    // An empty QIcon hides only the picture: the button keeps its place, tooltip and clicks, so
    // nothing shifts while it blinks.
    m_btnMessage->setIcon(on ? QIcon(m_messageIcon) : QIcon());
    m_btnMessage->update();
}

void CMyMenuBar::SetSkin(const QColor& colour)
{
    // setStyleSheet replaces the whole sheet, so every rule is repeated for a new colour.
    // QColor(213, 228, 242) goes in as #d5e4f2.
    setStyleSheet(QStringLiteral("QMenuBar#CMyMenuBar{background:%1;border-bottom:1px solid #a0b8d4;}"
                                 "QMenuBar#CMyMenuBar::item{padding:4px 12px;background:transparent;color:#1c4377;}"
                                 "QMenuBar#CMyMenuBar::item:selected{background:#b7cfe9;}"
                                 "QToolButton{border:none;border-radius:3px;}"
                                 "QToolButton:hover{background:#b7cfe9;}")
                      .arg(colour.name()));
}

void CMyMenuBar::PlaceButtons()
{
    // Fixed distances from the bar's right end, over the whole bar height.
    const int right = width();
    const int h = height();
    // In a bar 1000 wide, start spans x 970 to 991, messages 904 to 943 and the calculator 860 to
    // 899.
    m_btnStart->setGeometry(right - kStartOffset, 0, kStartWidth, h);
    m_btnMessage->setGeometry(right - kMessageOffset, 0, kMessageWidth, h);
    m_btnCalculator->setGeometry(right - kCalcOffset, 0, kCalcWidth, h);
    for (QToolButton* b : { m_btnStart, m_btnMessage, m_btnCalculator })
        b->raise();
}

void CMyMenuBar::resizeEvent(QResizeEvent* e)
{
    QMenuBar::resizeEvent(e);
    PlaceButtons();
}

#include "moc_CMyMenuBar.cpp"
