#pragma once
// "商家备注" (dialog 6027): the merchant's remark on a used coupon, at most 50 GBK bytes.
// "修改" sends 13936 and closes at once; the usage view reloads when the answer comes.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class CMerchBz : public QDialog {
    Q_OBJECT
public:
    CMerchBz(const QString& recordId, const QString& remark, QWidget* parent = nullptr);

    // 13936 {ID, MERBZINFO = the remark as typed}, then the dialog closes.
    void OnModify();

    QPlainTextEdit* RemarkEdit() const { return m_edit; }
    QPushButton* ModifyButton() const { return m_btnModify; }

private:
    QString m_id;
    QPlainTextEdit* m_edit; // 1028
    QPushButton* m_btnModify; // 1100
};
