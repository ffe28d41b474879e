/*
 * Tells the user how a download is going and ends by itself once the file is there. Control comes
 * from three sides: application events bring the answer and the completion, a periodic check
 * applies the time limit, and the close button rejects the dialog. SetState is the one place where
 * the state changes, and it keeps the animation, the timer and the button in step with it. The
 * clock starts in the constructor, not when the dialog is shown.
 */
#include "frame/CDownLoadTipDlg.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "app/ImageRes.h"

#include <google/protobuf/message.h>

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {
const QColor kTextColour(51, 51, 51);
} // namespace

CDownLoadTipDlg::CDownLoadTipDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CDownLoadTipDlg"));
    setWindowTitle(QStringLiteral("正在处理中，请稍候..."));
    m_background = LoadResImage(kPngId);
    if (m_background.isNull())
        resize(420, 250);
    else
        setFixedSize(m_background.size());
    // Centring uses the dialog's own size, so it has to follow the sizing above.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose1004"));
    const QPixmap closeImg = LoadResImage(kCloseBitmapId);
    if (closeImg.isNull()) {
        m_btnClose->setText(QStringLiteral("关闭"));
        m_btnClose->resize(80, 28);
    } else {
        m_btnClose->setIcon(QIcon(closeImg));
        m_btnClose->setIconSize(closeImg.size());
        m_btnClose->setFlat(true);
        m_btnClose->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
        m_btnClose->resize(closeImg.size());
    }
    m_btnClose->setCursor(Qt::PointingHandCursor);
    m_btnClose->hide();
    connect(m_btnClose, &QPushButton::clicked, this, [this] {
        StopTimer();
        reject();
    });

    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &CDownLoadTipDlg::OnTimer);
    m_timer.start();
    m_bTimerOn = true;
    m_tStart.start();
    SetState(0);
}

CDownLoadTipDlg::~CDownLoadTipDlg()
{
    StopTimer();
}

// A running QTimer takes the new period at once, while the elapsed time still counts from
// construction.
void CDownLoadTipDlg::SetTimeLimit(int limitMs, int checkMs)
{
    m_limitMs = limitMs;
    m_timer.setInterval(checkMs);
}

QString CDownLoadTipDlg::StateText() const
{
    switch (m_nState) {
    case 0:
        return QStringLiteral("正在下载中,请稍候...");
    case 1:
        return QStringLiteral("下载成功。");
    default:
        return QStringLiteral("抱歉，该附件下载失败，请稍后再试。");
    }
}

void CDownLoadTipDlg::OnDownloadResult(long long code)
{
    // For example, 1 gives state 1, while 0 and -1 both give state 2.
    SetState(code <= 0 ? 2 : 1);
}

void CDownLoadTipDlg::OnDownloadDone()
{
    StopTimer();
    accept();
}

bool CDownLoadTipDlg::event(QEvent* e)
{
    // The cast below is valid only after this check. Application events with other numbers go on
    // to QDialog.
    if (AppEvent::Is(e)) {
        auto* ae = static_cast<AppEvent*>(e);
        if (ae->msg() == WM_APP_PAY_ORDER_REPLY) {
            // The cast to a signed type lets a negative code be recognised as a failure.
            OnDownloadResult(static_cast<long long>(ae->wParam()));
            return true;
        }
        if (ae->msg() == WM_APP_REPLY_OK) {
            OnDownloadDone();
            return true;
        }
    }
    return QDialog::event(e);
}

void CDownLoadTipDlg::OnTimer()
{
    // The limit is noticed only at a check, so with the default values the failure appears up to
    // about half a second after the two minutes.
    if (m_tStart.elapsed() > m_limitMs) {
        SetState(2);
        StopTimer();
    }
}

void CDownLoadTipDlg::StopTimer()
{
    // Several paths stop the timer, often one after another; the flag makes the repeated calls
    // harmless.
    if (m_bTimerOn) {
        m_timer.stop();
        m_bTimerOn = false;
    }
}

void CDownLoadTipDlg::SetState(int state)
{
    m_nState = state;
    // The animation is released on every change, so it exists in state 0 only and is loaded afresh
    // there.
    m_animation.Free();
    if (m_nState == 0) {
        if (m_animation.LoadGifResource(kGifId))
            m_animation.Create(this, 240, 135, 101, 9);
    } else {
        StopTimer();
        // The position also suits the dialog without its picture: an 80 x 28 button at (260, 210)
        // ends at (340, 238), within 420 x 250.
        m_btnClose->move(260, 210);
        m_btnClose->show();
    }
    update();
}

void CDownLoadTipDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_background.isNull())
        p.drawPixmap(0, 0, m_background);
    else
        p.fillRect(rect(), QColor(237, 237, 237));
    QFont f(QStringLiteral("SimSun"));
    f.setFamilies({ QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC") });
    f.setPointSize(11);
    p.setFont(f);
    p.setPen(kTextColour);
    // In state 0 the text sits below the animation, which covers y 135 to 143; the result texts
    // start further left and higher.
    const QPoint at = m_nState == 0 ? QPoint(235, 160) : QPoint(183, 140);
    p.drawText(QRect(at, QSize(width() - at.x(), 24)), Qt::AlignLeft | Qt::AlignTop, StateText());
}

#include "moc_CDownLoadTipDlg.cpp"
