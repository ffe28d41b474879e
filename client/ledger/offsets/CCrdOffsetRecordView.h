#pragma once
// "抵销记录" (page 2843): the customer's finished closed-loop offsets, twelve to a page,
// filtered by offset number and offset date. A double click opens the offset's record
// window (CCrdOffsetRecordDlg) with its cancelled claims and its two documents.
#include <QPointer>

#include "ui/CPagedListView.h"

#include "MyRecvAndPay.pb.h"

class CCheckableDateEdit;
class CCrdOffsetRecordDlg;
class QLineEdit;
class QPushButton;

class CCrdOffsetRecordView : public CPagedListView {
    Q_OBJECT
public:
    using ListReply = com::quorvel::tc::common::buff::OffSetRecordMsg_Response;

    explicit CCrdOffsetRecordView(QWidget* parent = nullptr);
    ~CCrdOffsetRecordView() override;

    // 13527 {STARTDATE, ENDDATE ("%Y-%m-%d" of a ticked picker, else empty), CONTRACTNO =
    // the offset number as typed, CUSTID, CURRENTPAGE, SHOWCOUNT 12}, busy; an inverted
    // range shows "抵销开始时间不能大于结束时间" and sends nothing.
    void QueryPage() override;
    // The list reply (13527).
    void FillList(const ListReply& reply);
    // "清空": empties the number, puts the pickers back to their unticked defaults; asks nothing.
    void OnClear();
    // The double click: runs the record window for the selected row.
    void OpenSelected();

    // The record window while it runs, else null.
    CCrdOffsetRecordDlg* RecordDialog() const { return m_pRecordDlg.data(); }

    QLineEdit* NumberEdit() const { return m_editNumber; }
    CCheckableDateEdit* StartPicker() const { return m_start; }
    CCheckableDateEdit* EndPicker() const { return m_end; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    QPushButton* ClearButton() const { return m_btnClear; }

protected:
    void OnAppMessage(AppEvent& e) override;
    void OnListDoubleClicked() override;

private:
    QLineEdit* m_editNumber = nullptr; // 1006
    CCheckableDateEdit* m_start = nullptr; // 1025
    CCheckableDateEdit* m_end = nullptr; // 1026
    QPushButton* m_btnQuery = nullptr; // 1027
    QPushButton* m_btnClear = nullptr; // 1028
    QPointer<CCrdOffsetRecordDlg> m_pRecordDlg;
};
