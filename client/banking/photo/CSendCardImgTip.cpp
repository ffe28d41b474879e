/*
 * Shows the progress and the end of one photo upload, and pairs the server's answers with the tips
 * that wait for them. A tip enters the running list when it is built; AwaitAnswer also puts it at
 * the end of the queue of owed answers, and DeliverAnswer takes the head of that queue for each
 * answer. An answer and the tick that reaches the limit both end in ShowEnd, after which the tip
 * does not go back to Uploading. Both lists are shared by all tips and hold QPointers, so they own
 * no tip.
 */
#include "banking/photo/CSendCardImgTip.h"

#include "net/LinkWatch.h"
#include "net/MsgTypes.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <deque>

namespace {

// The replaceable clock sits in a function-local static, so it exists on first use whatever the
// start-up order.
std::function<qint64()>& ClockFn()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 NowSeconds()
{
    if (ClockFn())
        return ClockFn()();
    // The timer starts on the first call, so the seconds have no meaning by themselves; only
    // differences such as NowSeconds() - m_start do.
    static QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.elapsed() / 1000;
}

QList<QPointer<CSendCardImgTip>>& Running()
{
    static QList<QPointer<CSendCardImgTip>> tips;
    return tips;
}

// The uploads still owed an answer, oldest first; an entry whose tip has gone stays until
// its answer comes, so that the answer finds no other upload.
std::deque<QPointer<CSendCardImgTip>>& Owed()
{
    static std::deque<QPointer<CSendCardImgTip>> owed;
    return owed;
}

// A new file link (the one before was lost) never carries the answers to uploads sent on
// the old one: kept owed, they would take the next upload's answer.
void WatchFileLink()
{
    // The static initialiser runs once, so the link handler is registered a single time however
    // many uploads are sent.
    static const bool watching = [] {
        LinkWatch::OnEveryLinkUp(kConnFile, [] { Owed().clear(); });
        return true;
    }();
    (void)watching;
}

const QString kUploading = QStringLiteral("正在上传银行卡照片文件，请稍候...");

} // namespace

CSendCardImgTip::CSendCardImgTip(QWidget* parent, const QString& pendingText)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_text(new QLabel(kUploading, this))
    , m_close(new QPushButton(QStringLiteral("×"), this))
    , m_ok(new QPushButton(QStringLiteral("确定"), this))
    , m_busy(new QLabel(this))
    , m_start(NowSeconds())
    , m_pending(pendingText)
{
    setObjectName(QStringLiteral("195"));
    setModal(true);
    setFixedSize(420, 230);
    m_text->setObjectName(QStringLiteral("1157"));
    m_text->setGeometry(30, 150, 360, 24);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setStyleSheet(QStringLiteral("color: rgb(51,51,51); background: white;"));
    m_close->setObjectName(QStringLiteral("1004"));
    m_close->setAccessibleName(QStringLiteral("关闭"));
    m_close->setGeometry(420 - 39, 0, 39, 30);
    m_close->setFlat(true);
    m_ok->setObjectName(QStringLiteral("1008"));
    m_ok->setAccessibleName(QStringLiteral("确定"));
    m_ok->setGeometry(170, 185, 80, 28);
    // Both buttons stay hidden until ShowEnd, as there is no result to confirm while the upload
    // runs.
    m_close->hide();
    m_ok->hide();
    // The moving bar under the text while the photo travels.
    m_busy->setGeometry(160, 120, 101, 9);
    m_busy->setStyleSheet(QStringLiteral("background: rgb(38,88,255); border-radius: 4px;"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CSendCardImgTip::OnTick);
    m_timer.start();
    Running().append(this);
}

CSendCardImgTip::~CSendCardImgTip()
{
    // The base destructors clear the QPointers later, so the entry still compares equal to `this`
    // here and can be removed.
    Running().removeAll(QPointer<CSendCardImgTip>(this));
}

void CSendCardImgTip::AwaitAnswer()
{
    WatchFileLink();
    Owed().push_back(this);
}

bool CSendCardImgTip::DeliverAnswer(const QString& text)
{
    if (Owed().empty())
        return false;
    const QPointer<CSendCardImgTip> tip = Owed().front();
    // The entry is taken off before the tip is checked: an answer for a closed or timed-out tip
    // must still use up its place, or the next answer would go to the wrong upload.
    Owed().pop_front();
    if (!tip || tip->m_phase != Uploading)
        return false;
    tip->ShowResult(text);
    return true;
}

CSendCardImgTip* CSendCardImgTip::FirstRunning()
{
    auto& tips = Running();
    // A null QPointer equals every entry whose tip is gone, so this one call clears them all
    // before the first is taken.
    tips.removeAll(QPointer<CSendCardImgTip>());
    return tips.isEmpty() ? nullptr : tips.first().data();
}

void CSendCardImgTip::SetClock(std::function<qint64()> clock)
{
    // Set the clock before a tip is built: m_start was read from the clock in force then, and a
    // change in between makes the difference meaningless.
    ClockFn() = std::move(clock);
}

QString CSendCardImgTip::Text() const
{
    return m_text->text();
}

void CSendCardImgTip::OnTick()
{
    if (m_phase != Uploading)
        return;
    const qint64 elapsed = NowSeconds() - m_start;
    if (elapsed < kTimeoutSeconds) {
        // The clamp keeps a clock that reads earlier than m_start from showing more than 03:00. At
        // 61 seconds elapsed, 119 are left and the text ends in 01:59; at 180 the tip times out.
        const qint64 left = kTimeoutSeconds - std::max<qint64>(elapsed, 0);
        m_text->setText(QStringLiteral("%1 %2:%3")
                            .arg(kUploading)
                            .arg(left / 60, 2, 10, QLatin1Char('0'))
                            .arg(left % 60, 2, 10, QLatin1Char('0')));
        return;
    }
    ShowEnd(TimedOut, QStringLiteral("文件上传失败"));
}

void CSendCardImgTip::ShowResult(const QString& text)
{
    const QString shown = m_pending.isEmpty() ? text : m_pending;
    // The pending text stands in for one answer only; a further call would show its own text.
    m_pending.clear();
    ShowEnd(Answered, shown);
}

void CSendCardImgTip::ShowEnd(Phase phase, const QString& text)
{
    // With the timer stopped, no later tick can replace the result with the time-out text.
    m_timer.stop();
    m_phase = phase;
    m_text->setText(text);
    m_busy->hide();
    m_close->show();
    m_ok->show();
    update();
}

void CSendCardImgTip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, 0, width(), 30), QColor(38, 88, 255));
    p.setPen(Qt::white);
    p.drawText(QRect(12, 0, 300, 30), Qt::AlignVCenter, QStringLiteral("上传银行卡照片"));
    p.setPen(QColor(200, 200, 200));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_phase == Uploading)
        return;
    // Our own result marks: a green tick for an answer, a red cross for a time-out.
    const QRect mark(188, 60, 44, 45);
    const QColor colour = m_phase == Answered ? QColor(46, 160, 67) : QColor(220, 53, 69);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(mark);
    QPen pen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // The centre is (209, 82), so the tick runs through (198, 82), (206, 90) and (221, 74).
    const QPoint c = mark.center();
    if (m_phase == Answered) {
        p.drawPolyline(QList<QPoint> { c + QPoint(-11, 0), c + QPoint(-3, 8), c + QPoint(12, -8) });
    } else {
        p.drawLine(c + QPoint(-9, -9), c + QPoint(9, 9));
        p.drawLine(c + QPoint(9, -9), c + QPoint(-9, 9));
    }
}

void CSendCardImgTip::mousePressEvent(QMouseEvent* event)
{
    // Without a system frame the window is dragged by hand. A press at (500, 300) on a window at
    // (400, 250) keeps the offset (100, 50); moving to (520, 310) then puts the window at (420,
    // 260).
    if (event->button() == Qt::LeftButton)
        m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void CSendCardImgTip::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragFrom);
    QDialog::mouseMoveEvent(event);
}

#include "moc_CSendCardImgTip.cpp"
