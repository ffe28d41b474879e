/*
 * Shows the progress of an update run and decides how the program ends. Worker messages enter
 * through event() and HandleCustomMessage, which update the label and bar, note the end of the run
 * and start the client. The close button and the window system's close both go through
 * ConfirmQuit, which holds the worker through the gate while the user is asked; RequestQuit skips
 * the question. These paths meet in QuitNow, which takes effect once. AttachWorker has to come
 * before a close for the worker to be held.
 */
#include "CMainFrameWnd.h"

#include "MessageBoxWnd.h"
#include "UpdEvent.h"
#include "UpdateGate.h"
#include "UpdaterLook.h"
#include "UpdaterText.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 300;
// Comes to 205; the file name, bar and waiting text are placed below it at 221, 242 and 256.
constexpr int kStatusTop = kHeight - 95;

// Builds a 27 × 22 button at the top edge whose three states are images. It takes no focus, so a
// key press cannot trigger it.
QPushButton* ImageButton(QWidget* parent, const char* name, int normal, int hot, int pushed, int x)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, 0, 27, 22);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: #000000; border-image: url(%1); }"
                       "QPushButton:hover { border-image: url(%2); }"
                       "QPushButton:pressed { border-image: url(%3); }")
            .arg(UpdaterLook::ImagePath(normal), UpdaterLook::ImagePath(hot), UpdaterLook::ImagePath(pushed)));
    return button;
}

// Limits a byte count before narrowing: -5 becomes 0 and 3000000000 becomes 2147483647, where a
// plain cast would come out negative.
int32_t ClampToInt32(qlonglong value)
{
    return static_cast<int32_t>(std::clamp<qlonglong>(value, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace

CMainFrameWnd::CMainFrameWnd(UpdaterArgs args, QString folder, bool trace, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint)
    , m_args(std::move(args))
    , m_folder(std::move(folder))
    , m_trace(trace)
{
    setObjectName(QStringLiteral("QuorvelAutoUpdateWnd"));
    setWindowTitle(QString());
    setWindowIcon(QIcon(UpdaterLook::ImagePath(101)));
    setFixedSize(kWidth, kHeight);

    // Title row: a 56-wide area at the right with the two buttons.
    m_minButton = ImageButton(this, "minbtn", 107, 106, 108, kWidth - 56);
    // Starts where the first button ends: 364 + 27 = 391, leaving two pixels free at the right
    // edge.
    m_closeButton = ImageButton(this, "closebtn", 104, 103, 105, kWidth - 56 + 27);
    connect(m_minButton, &QPushButton::clicked, this, [this] { OnClick(QStringLiteral("minbtn")); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { OnClick(QStringLiteral("closebtn")); });

    m_fileName = new QLabel(this);
    m_fileName->setObjectName(QStringLiteral("filename"));
    m_fileName->setGeometry(26, kStatusTop + 16, 369, 20);
    m_fileName->setFont(UpdaterLook::Font(QStringLiteral("微软雅黑"), 11));
    m_fileName->setStyleSheet(QStringLiteral("color: #000000;"));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setGeometry(26, kStatusTop + 37, 369, 8);
    m_progress->setOrientation(Qt::Horizontal);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setFont(UpdaterLook::Font(QStringLiteral("仿宋"), 8));
    m_progress->setFormat(QStringLiteral("0%"));
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { border: none; color: #FFFFFF; border-image: url(%1); }"
                                             "QProgressBar::chunk { border-image: url(%2); }")
                                  .arg(UpdaterLook::ImagePath(109), UpdaterLook::ImagePath(110)));

    auto* waiting = new QLabel(QStringLiteral("正在更新，请稍候..."), this);
    waiting->setObjectName(QStringLiteral("waittext"));
    waiting->setGeometry(127, kStatusTop + 51, 166, 25);
    waiting->setFont(UpdaterLook::Font(QStringLiteral("微软雅黑"), 13));
    waiting->setAlignment(Qt::AlignCenter);
    waiting->setStyleSheet(QStringLiteral("color: #000000;"));

    // Mouse events pass through the labels to the window, so a drag can also start on the text.
    for (QLabel* label : { m_fileName, waiting })
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Only the default; a caller may assign another function after construction, and ConfirmQuit
    // uses whichever is set.
    AskExitQuestion = [this] { return RunExitQuestion(); };
}

// The window keeps the plain pointer without owning it, so the gate must outlive its use here.
// `resume` is called only when the user decides against quitting.
void CMainFrameWnd::AttachWorker(UpdateGate* gate, std::function<void()> resume)
{
    m_gate = gate;
    m_resume = std::move(resume);
}

void CMainFrameWnd::PlaceBottomRight()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. An area of 1920 ×
    // 1040 at the origin puts the window at 1500, 740.
    move(area.right() + 1 - kWidth, area.bottom() + 1 - kHeight);
}

void CMainFrameWnd::Trace(const QString& line) const
{
    if (m_trace) {
        std::printf("%s\n", line.toUtf8().constData());
        // Flushed per line, so a reader on a pipe sees each report as it happens.
        std::fflush(stdout);
    }
}

void CMainFrameWnd::SetStatus(const QString& text)
{
    m_fileName->setText(text);
}

bool CMainFrameWnd::event(QEvent* event)
{
    // The type test must come first, as the cast below is valid only for UpdEvent objects.
    if (UpdEvent::IsUpdMessage(event->type())) {
        HandleCustomMessage(*static_cast<UpdEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

void CMainFrameWnd::HandleCustomMessage(const UpdEvent& message)
{
    switch (message.Message()) {
    case WM_UPD_STATUS:
        Trace(QStringLiteral("STATUS ") + message.First);
        SetStatus(message.First);
        break;
    case WM_UPD_FILE:
        Trace(QStringLiteral("FILE ") + message.First);
        m_currentFile = message.First;
        SetStatus(message.First);
        break;
    case WM_UPD_PROGRESS: {
        const qlonglong written = message.First.toLongLong();
        const qlonglong size = message.Second.toLongLong();
        const int percent = ProgressPercent(written, size);
        m_progress->setValue(percent);
        m_progress->setFormat(QString::number(percent) + u'%');
        // At 0 percent the label keeps the plain file name set by WM_UPD_FILE; from 1 percent on,
        // the sizes are added to it.
        if (percent != 0) {
            SetStatus(
                QStringLiteral("%1 (%2 / %3)")
                    .arg(m_currentFile, FormatByteSize(ClampToInt32(written)), FormatByteSize(ClampToInt32(size))));
        }
        break;
    }
    case WM_UPD_DONE:
        Trace(QStringLiteral("DONE %1").arg(message.Flag));
        // Set for a failed run too: from here on closing asks nothing and starts the client.
        m_finished = true;
        // After a failed run the error text stays: the run did not complete.
        if (message.Flag == 1)
            SetStatus(QStringLiteral("下载完成"));
        // RequestQuit came while files were being moved and was put off until now. Quitting here
        // also makes a later WM_UPD_RELAUNCH do nothing.
        if (m_quitAfterRun)
            QuitNow();
        break;
    case WM_UPD_RELAUNCH:
        // Once quitting has begun, a relaunch message still in the queue must not start the
        // client.
        if (m_quitting)
            break;
        Relaunch();
        QuitNow();
        break;
    default:
        break;
    }
}

void CMainFrameWnd::Relaunch()
{
    // One attempt per window: the flag is set before the start and stays set if the start fails.
    if (m_relaunched)
        return;
    m_relaunched = true;
    const QString program = (m_folder.endsWith(u'/') ? m_folder : m_folder + u'/') + m_args.clientFile;
    // Detached, so the client lives on when the updater ends.
    const bool started = QProcess::startDetached(program, {});
    Trace(QStringLiteral("RELAUNCH %1 %2").arg(program, started ? QStringLiteral("ok") : QStringLiteral("failed")));
}

void CMainFrameWnd::QuitNow()
{
    if (m_quitting)
        return;
    // Set before hide() and the signal, so that a close or a second call they bring about finds
    // quitting already under way.
    m_quitting = true;
    Trace(QStringLiteral("QUIT"));
    hide();
    emit quitRequested();
}

int CMainFrameWnd::RunExitQuestion()
{
    MessageBoxWnd question(this);
    question.SetMessage(QStringLiteral("正在下载更新，确定退出？"));
    question.CenterOnParent();
    // exec() runs its own event loop, so worker messages are still handled while the question is
    // open.
    return question.exec();
}

// Tells whether the window may close now. A successful TryPause leaves the worker held, and every
// path after it must either quit or call m_resume.
bool CMainFrameWnd::ConfirmQuit()
{
    if (m_finished)
        return true;
    // When the pause is refused, no question appears: a finished run may close at once, while one
    // moving files ignores the request.
    if (m_gate && !m_gate->TryPause()) {
        // Files are being moved (quitting is not offered), or the run has just
        // finished and its report is on the way.
        return m_gate->Get() == UpdateGate::Finished;
    }
    Trace(QStringLiteral("QUESTION"));
    const bool quit = AskExitQuestion() == 1;
    // On "确定" the worker stays held: nothing more is downloaded or moved
    // before the program ends and removes the temporary files.
    if (!quit && m_resume)
        m_resume();
    return quit;
}

void CMainFrameWnd::OnClick(const QString& name)
{
    if (name == QLatin1String("closebtn")) {
        if (ConfirmQuit()) {
            // The client starts only after a run that is over; quitting midway starts nothing. The
            // gate is asked as well because it can report Finished before WM_UPD_DONE has been
            // handled here.
            if (m_finished || (m_gate && m_gate->Get() == UpdateGate::Finished))
                Relaunch();
            QuitNow();
        }
    } else if (name == QLatin1String("minbtn")) {
        showMinimized();
    }
}

void CMainFrameWnd::closeEvent(QCloseEvent* event)
{
    // QuitNow has already run, so a close that follows from quitting passes without a second
    // question or relaunch.
    if (m_quitting) {
        event->accept();
        return;
    }
    if (!ConfirmQuit()) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_finished || (m_gate && m_gate->Get() == UpdateGate::Finished))
        Relaunch();
    QuitNow();
}

void CMainFrameWnd::RequestQuit()
{
    if (m_quitting)
        return;
    // The order matters: the null test guards the calls after it, and TryPause holds a running
    // worker. It is not resumed, so no new work starts before the end. The client is not started
    // on this path, even after a finished run.
    if (m_finished || !m_gate || m_gate->TryPause() || m_gate->Get() == UpdateGate::Finished) {
        QuitNow();
        return;
    }
    // Moving files: end once the run has finished.
    m_quitAfterRun = true;
}

void CMainFrameWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, QPixmap(UpdaterLook::ImagePath(102)));
    painter.setPen(QColor(0xA2, 0xBE, 0xCA));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size. Without the -1
    // the right and bottom lines would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CMainFrameWnd::mousePressEvent(QMouseEvent* event)
{
    // m_drag carries the state from press to release; these handlers only feed it.
    m_drag.Press(*this, *event);
}

void CMainFrameWnd::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.Move(*this, *event);
}

void CMainFrameWnd::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.Release();
}

void CMainFrameWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The window never maximises.
    event->accept();
}

#include "moc_CMainFrameWnd.cpp"
