#pragma once
// "新增常用客户" / "编辑常用客户" (dialog 102): a favourite customer's number, name and
// remark. Editing (a name is given) changes only the remark. "确定" sends 13028 and the
// dialog stays open until the answer: the favourites view closes it on success and shows
// the server's refusal over it otherwise.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CFCustAddDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFCustAddDlg(QWidget* parent = nullptr);

    // The texts of the next run and the edit flag ("0" add, "1" edit).
    void SetTexts(const QString& custNo, const QString& custName, const QString& remark, const QString& editFlag);
    // The texts into the edits, then the mode: edit when the name is not empty.
    void OnInitDialog();
    // The checks, then 13028; false when nothing was sent.
    bool OnSave();

    bool IsEditMode() const { return m_editMode; }
    QLineEdit* NumberEdit() const { return m_no; }
    QLineEdit* NameEdit() const { return m_name; }
    QPlainTextEdit* RemarkEdit() const { return m_remark; }
    QLabel* NumberStar() const { return m_starNo; }
    QLabel* NameStar() const { return m_starName; }
    QPushButton* OkButton() const { return m_btnOk; }
    QPushButton* CancelButton() const { return m_btnCancel; }

private:
    void InitControls();
    void Warn(const QString& text);

    QString m_custNo, m_custName, m_remarkText, m_editFlag = QStringLiteral("0");
    bool m_editMode = false;
    QLineEdit* m_no; // 1006
    QLineEdit* m_name; // 1007
    QPlainTextEdit* m_remark; // 1008
    QLabel* m_starNo; // 1009
    QLabel* m_starName; // 1010
    QPushButton* m_btnOk; // 1003
    QPushButton* m_btnCancel; // 1004
};
