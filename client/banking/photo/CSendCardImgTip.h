#pragma once
// The card-photo upload tip: a small frameless window that counts three minutes down
// ("正在上传银行卡照片文件，请稍候... 02:59") while the photo travels, then shows the
// server's answer (or "文件上传失败" when none came in time) with a close and an OK
// button. Time is read from a monotonic clock (seconds), replaceable in tests, so the
// countdown is right across midnight and clock changes.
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

    // The oldest tip still open (the one an answer belongs to); null when none.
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
