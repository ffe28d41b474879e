#pragma once
// The frame's menu bar: the "系统" menu and, at its right end, three image buttons:
// start page (61217), messages (61221, the one the frame blinks) and the value
// calculator (61226). Its background follows the skin colour.
#include <QMenuBar>
#include <QPixmap>

class QToolButton;

class CMyMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit CMyMenuBar(QWidget* parent = nullptr);

    QToolButton* StartPageButton() const { return m_btnStart; }
    QToolButton* MessageButton() const { return m_btnMessage; }
    QToolButton* CalculatorButton() const { return m_btnCalculator; }

    // The messages button's icon: the messages icon, or none (the blink's off phase).
    void SetMessageIconVisible(bool on);
    bool MessageIconVisible() const { return m_messageIconOn; }
    // Background colour for a skin id.
    void SetSkin(const QColor& colour);

    // Positions of the three buttons relative to the bar's right end (x = right - offset).
    static constexpr int kStartOffset = 30, kStartWidth = 22;
    static constexpr int kMessageOffset = 96, kMessageWidth = 40;
    static constexpr int kCalcOffset = 140, kCalcWidth = 40;

signals:
    void Command(int id);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QToolButton* MakeButton(int command, const QPixmap& icon, const QString& tip);
    void PlaceButtons();

    QToolButton* m_btnStart = nullptr;
    QToolButton* m_btnMessage = nullptr;
    QToolButton* m_btnCalculator = nullptr;
    QPixmap m_messageIcon;
    bool m_messageIconOn = true;
};
