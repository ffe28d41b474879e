#pragma once
// The busy indicator: a small animated strip beside the status bar while a request
// that asked for it waits for its reply. While it is visible every mouse event of the
// application and the keys Enter, Space and the four arrows are discarded; after
// 16 seconds without a reply it hides itself and shows the desktop alert
// "当前网络繁忙，请稍后再试!".
#include "ui/CGifImage.h"

#include <QTimer>
#include <QWidget>

class CDlgWait : public QWidget {
    Q_OBJECT
public:
    explicit CDlgWait(QWidget* parent = nullptr);
    ~CDlgWait() override;

    // Shows the strip at `geometry` (parent coordinates) without taking the focus;
    // the second count starts again at 0.
    void ShowAt(const QRect& geometry);
    // Hides it (no effect when hidden).
    void HideBusy();

    int Seconds() const { return m_nSeconds; }
    bool InputBlocked() const { return m_bHooked; }
    const CGifImage& Animation() const { return m_animation; }
    // Whether the second count runs (only while shown).
    bool Ticking() const { return m_timer.isActive(); }

    // The tick period (1000 ms); tests shorten it.
    void SetTickInterval(int ms) { m_timer.setInterval(ms); }

    static constexpr int kTimerId = 351;
    static constexpr int kGifId = 352;
    static constexpr int kLimitTicks = 15; // the 16th tick gives up
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 19;

signals:
    void TimedOut();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTick();
    void InstallHooks();
    void RemoveHooks();

    int m_nSeconds = 0;
    CGifImage m_animation;
    QTimer m_timer;
    bool m_bHooked = false;
};
