#pragma once
// The prompt that a receiving account must be bound first (dialog 134): the server's
// message, a caption and two buttons. The bind button switches the main frame to the
// bank-card view (2885), shows its first tab, opens the navigation bar's fifth group when
// the bar has more than four, and closes the prompt; 取消 only closes it.
#include <QDialog>

class QLabel;
class QPushButton;

class CAccBindDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAccBindDlg(QWidget* parent = nullptr);

    // Message, caption and button text; empty texts keep the dialog's own.
    void SetPromptTexts(const QString& message, const QString& caption, const QString& button);

    QString Message() const;
    QPushButton* BindButton() const { return m_btnBind; }
    QPushButton* CancelButton() const { return m_btnCancel; }

    void OnBind();

private:
    QLabel* m_message = nullptr;
    QPushButton* m_btnBind = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
