#pragma once
// The "get an SMS code" button with its countdown: after a code is asked for it is
// disabled and counts down once a second, then reads "重新获取" and is enabled again.
// Two styles are in use:
// - Verification (100 s, "%1秒后重新获取校验码"): the first number shows at once (100,
//   99 after a second, ..., 1), "重新获取" 100 seconds after the request.
// - Payment (30 s, "%1秒后重新获取验证码"): the button keeps its text for the first
//   second, then 30 ... 1, "重新获取" 31 seconds after the request.
// Whether a code may be asked for (mobile number, password typed) is the owner's check;
// the owner sends the request (SendTradeSmsCode) and calls Start().
#include <QPushButton>
#include <QTimer>

class SmsCodeButton : public QPushButton {
    Q_OBJECT
public:
    struct Style {
        int seconds = 100;
        QString format = QStringLiteral("%1秒后重新获取校验码"); // %1: seconds left
        bool firstNumberAtOnce = true;
    };
    static Style Verification() { return {}; }
    static Style Payment() { return { 30, QStringLiteral("%1秒后重新获取验证码"), false }; }

    explicit SmsCodeButton(const QString& text, QWidget* parent = nullptr, Style style = Verification());

    void SetStyle(const Style& style) { style_ = style; }
    const Style& GetStyle() const { return style_; }

    // Starts the countdown (restarts it when running).
    void Start();
    // Ends it at once: enabled, "重新获取".
    void Finish();
    bool IsCounting() const { return timer_.isActive(); }
    // Seconds still to show.
    int Remaining() const { return remaining_; }

    // One tick of the countdown (the timer's; tests call it to run the clock).
    void OnTick();
    // The tick period (1000 ms; tests may shorten it).
    void SetTickInterval(int ms) { timer_.setInterval(ms); }

private:
    void ShowNumber(int seconds);

    Style style_;
    QTimer timer_;
    int remaining_ = 0;
};
