/*
 * Shows a payment's progress and then its outcome, as a one-way state: it starts as Waiting and
 * ends as Success or Failure. A reply event, a reported send failure and the timer can each end
 * the wait; they all go through Finish, where the first one wins and later ones are ignored.
 * Finish stores the text, stops the timer and the animation and asks for a repaint, and paintEvent
 * draws whatever the state then calls for. Time comes from Now, which a replacement clock can
 * drive.
 */
#include "market/invest/CPayInfoDlg.h"

#include "app/Skin.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "ui/CGifImage.h"
#include "ui/WindowDrag.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>

namespace {

// One clock shared by all dialogs, empty until SetClock is called. Being local to a function, it
// is constructed on first use, whatever the order of static initialisation.
std::function<qint64()>& Clock()
{
    static std::function<qint64()> clock;
    return clock;
}

const QColor kTextColour(51, 51, 51);
constexpr int kWidth = 474;
constexpr int kHeight = 250;

// Draws `text` in lines at most `width` pixels wide from (x, y); each further line is
// lower by the text height + 5. With `centreLast` the lines start at x and the last is
// centred in the dialog.
void DrawLines(QPainter& p, const QString& text, int x, int y, int width, bool centreLast, int dialogWidth)
{
    const QFontMetrics fm(p.font());
    QTextLayout layout(text, p.font());
    layout.beginLayout();
    QList<QString> lines;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width has to be set before the line is read: it decides where the text breaks, and
        // so textLength and where the next line starts.
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    for (int i = 0; i < lines.size(); ++i) {
        int lx = x;
        if (centreLast && i == lines.size() - 1)
            lx = (dialogWidth - fm.horizontalAdvance(lines[i])) / 2;
        // drawText takes the baseline, so the ascent is added to make `y` the top of the line.
        p.drawText(lx, y + fm.ascent(), lines[i]);
        y += fm.height() + 5;
    }
}

} // namespace

CPayInfoDlg::CPayInfoDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CPayInfoDlg"));
    setAccessibleName(QStringLiteral("正在处理中,请稍候..."));
    setFixedSize(kWidth, kHeight);
    // The dialog has no caption: it is moved by its body.
    WindowDrag::Install(this);
    m_btnClose = new QPushButton(QStringLiteral("关闭"), this);
    m_btnClose->setObjectName(QStringLiteral("btn1004"));
    m_btnClose->setAccessibleName(QStringLiteral("关闭"));
    // Disabled and hidden while the payment is pending; Finish enables it.
    m_btnClose->setEnabled(false);
    m_btnClose->hide();
    m_btnClose->setGeometry((kWidth - 80) / 2, 200, 80, 28);
    // One animation for the whole wait.
    m_gif = new CGifImage();
    m_gif->setParent(this);
    // If the picture cannot be loaded, the dialog waits without an animation.
    if (m_gif->LoadGifResource(186))
        m_gif->Create(this, (kWidth - 101) / 2, 110, 101, 9);
    // The limit is checked every half second, so a timeout can show up to about that much late.
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &CPayInfoDlg::OnTimer);
    connect(m_btnClose, &QPushButton::clicked, this, [this] {
        // Emitted before close, so directly connected receivers run while the dialog is still
        // open.
        emit closeClicked();
        close();
    });
    // The wait is counted from construction, not from the moment the dialog is shown.
    m_start = Now();
    m_timer.start();
}

CPayInfoDlg::~CPayInfoDlg() = default;

void CPayInfoDlg::SetClock(std::function<qint64()> clock)
{
    Clock() = std::move(clock);
}

qint64 CPayInfoDlg::Now()
{
    // A replacement clock must count in milliseconds and be set before the dialog is created;
    // otherwise m_start and later readings come from different scales.
    if (Clock())
        return Clock()();
    // Counts from its first use and not from the time of day, so only differences between two
    // readings mean anything.
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}

bool CPayInfoDlg::IsAnimating() const
{
    return m_state == Waiting && m_gif && m_gif->Window() && m_gif->Window()->isVisible();
}

void CPayInfoDlg::Finish(State state, const QString& text)
{
    // Lets only the first outcome count: a reply that comes after the timeout does not turn the
    // shown failure into a success.
    if (m_state != Waiting)
        return;
    m_timer.stop();
    m_state = state;
    m_strResult = text;
    m_gif->Free();
    m_btnClose->setEnabled(true);
    // The button appears on failure only; after a success it is enabled but stays hidden.
    m_btnClose->setVisible(state == Failure);
    setAccessibleName(state == Success ? kSuccessText : text);
    update();
}

void CPayInfoDlg::OnPayResult(const Reply& reply)
{
    if (reply.responsemsg().rescode() != 0)
        Finish(Failure, FromGbk(reply.responsemsg().resmsg()));
    else if (reply.successmsg().size() <= 1)
        Finish(Failure, kNetworkError);
    else
        Finish(Success, FromGbk(reply.successmsg()));
}

void CPayInfoDlg::ShowSendFailure()
{
    Finish(Failure, kNetworkError);
}

void CPayInfoDlg::OnTimer()
{
    // Strictly more than the limit: a reading of exactly kTimeoutMs still waits for the next tick.
    if (m_state == Waiting && Now() - m_start > kTimeoutMs)
        Finish(Failure, kNetworkError);
}

bool CPayInfoDlg::event(QEvent* e)
{
    if (AppEvent::Is(e) && static_cast<AppEvent*>(e)->msg() == WM_APP_PAY_ORDER_REPLY) {
        // A reply of another type is dropped and the wait goes on, until a proper reply or the
        // timeout ends it.
        if (const auto* r = static_cast<AppEvent*>(e)->replyAs<Reply>())
            OnPayResult(*r);
        return true;
    }
    return QDialog::event(e);
}

void CPayInfoDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Skin::Current());
    p.setPen(QColor(160, 180, 205));
    // An outline one pixel wide is drawn one pixel past the rectangle's width and height, so
    // without the -1 the right and bottom edges would fall outside the dialog.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("SimSun"));
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(kTextColour);
    if (m_state == Waiting) {
        const QString text = QStringLiteral("正在处理中,请稍候...");
        p.drawText(QRect(0, 130, kWidth, 24), Qt::AlignHCenter | Qt::AlignTop, text);
        return;
    }
    // The sign: a green tick or a red cross in a circle.
    const QRect sign((kWidth - 44) / 2, 30, 44, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(m_state == Success ? QColor(46, 160, 67) : QColor(214, 48, 49));
    p.drawEllipse(sign);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (m_state == Success) {
        p.drawPolyline(QPolygon(
            { sign.topLeft() + QPoint(11, 23), sign.topLeft() + QPoint(19, 31), sign.topLeft() + QPoint(33, 14) }));
    } else {
        p.drawLine(sign.topLeft() + QPoint(14, 14), sign.topLeft() + QPoint(30, 30));
        p.drawLine(sign.topLeft() + QPoint(30, 14), sign.topLeft() + QPoint(14, 30));
    }
    p.setPen(kTextColour);
    if (m_state == Success) {
        // Success shows the fixed text and not the server's message, which is kept in m_strResult.
        // The block is 300 wide and starts at 87.
        DrawLines(p, kSuccessText, (kWidth - 300) / 2, 90, 300, false, kWidth);
    } else {
        font.setPixelSize(14);
        p.setFont(font);
        // With a dialog of 474 this gives 434, so the text starts at 20. The cap of 500 matters
        // only for a dialog wider than 540.
        const int w = std::min(kWidth - 40, 500);
        DrawLines(p, m_strResult, (kWidth - w) / 2, 100, w, true, kWidth);
    }
}


#include "moc_CPayInfoDlg.cpp"
