#pragma once
// "订单信息": the order pane at the right of the unpaid-orders page. It shows the order
// the customer clicked; 付款 tells the buyer how to complete the transfer before the
// payment deadline (nothing is sent), and 取消订单 cancels an order still awaiting
// payment (13705), clearing the pane at once.
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "TradeBean.pb.h"

class CMyGroupBox;
class CTradePwdDlg;
class QLineEdit;
class QPushButton;

class CBuyinOrderInfoDlg : public QWidget {
    Q_OBJECT
public:
    using Order = com::quorvel::tc::common::buff::PayOrderBean;
    using SysParam = com::quorvel::tc::common::buff::SysParamBean;

    explicit CBuyinOrderInfoDlg(QWidget* parent = nullptr);
    ~CBuyinOrderInfoDlg() override;

    void SetOrder(int index, const Order& order, const SysParam& params);
    void ClearOrder();
    void OnPay();
    void OnCancelOrder();
    void PlaceInView(int x, int y, int width, int height);

    int SelectedIndex() const { return m_nIndex; }
    QLineEdit* Field(int id) const;
    QPushButton* PayButton() const { return m_btnPay; }

    // The pane's transfer-password dialog (its verdicts reach it directly).
    CTradePwdDlg* m_dlgTradePwd = nullptr;
    // The payment confirmation made for the pane's order, when there is one; a refused
    // payment is reported over it. The pane's own 付款 never opens one.
    QPointer<QDialog> m_dlgPayConfirm;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int m_nIndex = -1;
    Order m_order;
    SysParam m_params;
    CMyGroupBox* m_group = nullptr;
    QPushButton* m_btnPay = nullptr;
};
