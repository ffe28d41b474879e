#pragma once
// The card-photo upload tip: a small frameless window that counts three minutes down
// ("正在上传银行卡照片文件，请稍候... 02:59") while the photo travels, then shows the
// server's answer (or "文件上传失败" when none came in time) with a close and an OK
// button. Time is read from a monotonic clock (seconds), replaceable in tests, so the
// countdown is right across midnight and clock changes.
// The server answers the uploads on the file connection in the order they were sent and
// names none of them: each answer goes to the oldest upload still owed one. An answer
// whose tip has closed or timed out is dropped, so that it never shows in the tip of a
// later upload (a failure would then read as success).
#include <QDialog>
#include <QTimer>
#include <functional>

class QLabel;
class QPushButton;

class CSendCardImgTip : public QDialog {
    Q_OBJECT
public:
    enum Phase { Uploading = 0, Answered = 1, TimedOut = 2 };
    static constexpr int kTimeoutSeconds = 180;

    // `pendingText`, when not empty, is shown in place of the server's answer.
    explicit CSendCardImgTip(QWidget* parent, const QString& pendingText = {});
    ~CSendCardImgTip() override;

    // The answer has come: stops the countdown and shows the pending text or `text`.
    void ShowResult(const QString& text);
    // One tick of the countdown (the timer's work, callable from tests).
    void OnTick();

    Phase CurrentPhase() const { return m_phase; }
    QString Text() const;

    // This tip's upload went out: the next answer not owed to an earlier upload is its own.
    // Not called when the upload could not be sent; the tip then times out.
    void AwaitAnswer();
    // The answer to the oldest upload still owed one: shown by that upload's tip when the
    // tip is still counting down, else dropped (false). An answer owed to no upload is
    // dropped too.
    static bool DeliverAnswer(const QString& text);

    // The oldest tip still open; null when none.
    static CSendCardImgTip* FirstRunning();
    // The clock in seconds; a null function restores the steady clock.
    static void SetClock(std::function<qint64()> clock);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ShowEnd(Phase phase, const QString& text);

    QLabel* m_text;
    QPushButton* m_close;
    QPushButton* m_ok;
    QLabel* m_busy;
    QTimer m_timer;
    qint64 m_start;
    Phase m_phase = Uploading;
    QString m_pending;
    QPoint m_dragFrom;
};
