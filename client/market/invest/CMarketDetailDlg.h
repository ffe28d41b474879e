#pragma once
// Base of the market's read-only detail dialogs (claim information, order details):
// labelled read-only fields named "edit<id>" on a grid, a link and a close button at
// the bottom, the skin look. Enter and Esc do not close it (only 关闭 and the close box
// do), and a press on its body drags it as a press on its caption would.
#include <QDialog>


class CHyperLink2;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CMarketDetailDlg : public QDialog {
    Q_OBJECT
public:
    CMarketDetailDlg(QWidget* parent, const QString& title, const QString& linkText);

    QLineEdit* Field(int id) const;
    QPlainTextEdit* TextField(int id) const;
    QLabel* Label(int id) const;
    CHyperLink2* Link() const { return m_link; }
    QPushButton* CloseButton() const { return m_btnClose; }
    // Runs the dialog modally (IDOK from 关闭).
    int DoModal() { return exec(); }

protected:
    // A field on `row`, in the left (column 0) or right (1) half, or across both.
    QLineEdit* AddField(QGridLayout* grid, int row, int half, const QString& label, int id, bool wide = false);
    QPlainTextEdit* AddTextField(QGridLayout* grid, int row, const QString& label, int id);
    // Writes `text` into field `id` (single- or multi-line), caret at the start.
    void SetFieldText(int id, const QString& text);
    // The bottom row holding the link and the close button.
    QHBoxLayout* BottomRow() const { return m_bottom; }

    void keyPressEvent(QKeyEvent* e) override;

private:
    CHyperLink2* m_link = nullptr;
    QPushButton* m_btnClose = nullptr;
    QHBoxLayout* m_bottom = nullptr;
};
