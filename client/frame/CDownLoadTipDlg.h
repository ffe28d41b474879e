#pragma once
// The download tip: a modal picture dialog shown while an attachment downloads.
// State 0 downloading (animated), 1 done, 2 failed (by the answer or after two
// minutes without one); the close button appears in states 1 and 2.
#include "ui/CGifImage.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>

class QPushButton;

class CDownLoadTipDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDownLoadTipDlg(QWidget* parent = nullptr);
    ~CDownLoadTipDlg() override;

    int State() const { return m_nState; }
    QString StateText() const;
    QPushButton* CloseButton() const { return m_btnClose; }
    bool TimerOn() const { return m_bTimerOn; }

    // The download answer: a result of 0 or less is a failure.
    void OnDownloadResult(long long code);
    // The file is written: the tip ends with Accepted.
    void OnDownloadDone();

    // Test hook: the two-minute limit and the 500 ms check period.
    void SetTimeLimit(int limitMs, int checkMs);

    static constexpr int kTimerId = 60555;
    static constexpr int kLimitMs = 120000;
    static constexpr int kPngId = 231;
    static constexpr int kGifId = 186;
    static constexpr int kCloseBitmapId = 155;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void OnTimer();
    void StopTimer();
    void SetState(int state);

    int m_nState = 0;
    CGifImage m_animation;
    QElapsedTimer m_tStart;
    QPushButton* m_btnClose = nullptr;
    bool m_bTimerOn = false;
    QTimer m_timer;
    int m_limitMs = kLimitMs;
    QPixmap m_background;
};
