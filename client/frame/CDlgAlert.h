#pragma once
// The desktop alert: a small captioned window that slides in at the bottom right of
// the work area, shows one text with the alert icon and closes itself after a while.
#include <QPointer>
#include <QString>
#include <QWidget>

class QPropertyAnimation;

class CDlgAlert : public QWidget {
    Q_OBJECT
public:
    explicit CDlgAlert(const QString& text, QWidget* owner = nullptr);

    // Opens an alert with `text` titled "提示" that closes after `closeAfterMs`.
    static CDlgAlert* ShowAlert(const QString& text, QWidget* owner = nullptr, int closeAfterMs = kCloseAfterMs);
    // The alert windows open now (tests look at them).
    static QList<CDlgAlert*> OpenAlerts();

    QString Text() const { return m_strText; }
    QString Title() const { return QStringLiteral("提示"); }
    QRect TargetGeometry() const { return m_target; }

    static constexpr int kCloseAfterMs = 6000;
    static constexpr int kWidth = 267;
    static constexpr int kHeight = 132;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void SlideIn(int closeAfterMs);

    QString m_strText;
    QRect m_target;
    QPointer<QPropertyAnimation> m_anim;
};
