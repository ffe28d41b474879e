/*
 * Drives a countdown from a one-second timer: Start disables the button, OnTick shows remaining_
 * before lowering it, and the tick that finds it below 1 calls Finish.
 */
#include "security/SmsCodeButton.h"

SmsCodeButton::SmsCodeButton(const QString& text, QWidget* parent, Style style)
    : QPushButton(text, parent)
    , style_(std::move(style))
{
    setAccessibleName(text);
    setAutoDefault(false);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &SmsCodeButton::OnTick);
}

void SmsCodeButton::Start()
{
    setEnabled(false);
    if (style_.firstNumberAtOnce) {
        ShowNumber(style_.seconds);
        // With 100 seconds, 100 shows now and the first tick shows 99; tick 99 shows 1 and tick
        // 100 finishes.
        remaining_ = style_.seconds - 1;
    } else {
        remaining_ = style_.seconds;
    }
    timer_.start();
}

void SmsCodeButton::OnTick()
{
    if (remaining_ >= 1) {
        ShowNumber(remaining_);
        --remaining_;
        return;
    }
    Finish();
}

void SmsCodeButton::Finish()
{
    timer_.stop();
    remaining_ = 0;
    setText(QStringLiteral("重新获取"));
    setAccessibleName(text());
    setEnabled(true);
}

void SmsCodeButton::ShowNumber(int seconds)
{
    setText(style_.format.arg(seconds));
    setAccessibleName(text());
}

#include "moc_SmsCodeButton.cpp"
