#pragma once
// The shape the two check-box pickers of directed sale share: a list with a check box
// in its first column (rows 33 pixels, text RGB(28,67,119) on the skin colour), a
// "全选" check box that sets or clears every row's mark, and 确定 / 取消. Subclasses
// fill the rows when the dialog opens (FillRows) and read the checked rows on 确定
// (TakeResult) before it ends with Accepted.
#include <QDialog>
#include <QList>

class CMyListCtrl;
class QCheckBox;
class QPushButton;

class CCheckListPicker : public QDialog {
    Q_OBJECT
public:
    struct Column {
        QString header;
        int width;
    };
    CCheckListPicker(QWidget* parent, const QString& caption, const QList<Column>& columns, const QString& selectAllId);

    CMyListCtrl* List() const { return m_list; }
    QCheckBox* SelectAll() const { return m_selectAll; }
    QPushButton* OkButton() const { return m_btnOk; }
    QPushButton* CancelButton() const { return m_btnCancel; }

    // Row marks (the check box of column 0).
    bool IsRowChecked(int row) const;
    void SetRowChecked(int row, bool checked);
    QList<int> CheckedRows() const;

    void OnSelectAll(bool checked);
    void OnOK();

protected:
    // Appends a row: "%d" numbering from 1 in column 0, then `cells`; returns its index.
    int AddRow(const QStringList& cells, qint64 data = 0);
    virtual void FillRows() = 0;
    virtual void TakeResult() = 0;
    void showEvent(QShowEvent* e) override;

private:
    CMyListCtrl* m_list = nullptr; // 1025
    QCheckBox* m_selectAll = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
