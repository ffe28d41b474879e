#pragma once
// "从我的常用客户中选择": the favourite-customer picker of the outgoing transfer dialog.
// It asks for the customer's favourites (13913) when it opens and on "查询", shows them
// in a report list, and ends with OK as soon as the customer double-clicks the list:
// the last selected row is taken, also when the double-click lands on empty space
// below the rows. Its result is m_strCustNo / m_strCustName, both empty until a row is
// taken (closing the window leaves them empty).
//
// The number and name edits are shown and accept input; the favourites request
// carries no filter, so they are not read.
#include <QDialog>
#include <QString>

class CMyListCtrl;
class QLabel;
class QLineEdit;
class QPushButton;

namespace com::quorvel::tc::common::buff {
class MyCustFavoritBuf_Response;
}

class CDlgCustSel : public QDialog {
    Q_OBJECT
public:
    explicit CDlgCustSel(QWidget* parent = nullptr);

    QString m_strCustNo;
    QString m_strCustName;

    // Sends the favourites request (13913, busy indicator on) with the session's CUSTID
    // as OWNERCUSTID. False when the connection is down.
    bool QueryFavorites();
    // The reply of 13913: a reply with rows replaces the rows; one without rows leaves
    // the list as it is.
    void FillList(const com::quorvel::tc::common::buff::MyCustFavoritBuf_Response& reply);

    // The start of a run (the first query); exec() runs it when not yet done.
    void InitDialog();
    int exec() override;

    CMyListCtrl* List() const { return m_list; }
    QLineEdit* CustNoEdit() const { return m_editCustNo; }
    QLineEdit* CustNameEdit() const { return m_editCustName; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    QLabel* HintLabel() const { return m_labelHint; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The double-click on the list: takes the last selected row and ends with OK.
    void TakeSelectedRow();

    bool m_bInitDone = false;
    QLabel* m_labelHint = nullptr; // 1326
    QLineEdit* m_editCustNo = nullptr; // 1322
    QLineEdit* m_editCustName = nullptr; // 1323
    QPushButton* m_btnQuery = nullptr; // 1324
    CMyListCtrl* m_list = nullptr; // 1325
};
