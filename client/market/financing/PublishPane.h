#pragma once
// The publish pane's place in the financing view: the right-hand pane in which a
// selected claim is published for transfer financing. The financing view talks to the
// pane only through this class; the pane proper derives from it and is made by the
// factory set with SetFactory (until one is set, the view shows this empty pane, titled
// "我要融资").
//
// The view hands over:
//   - ShowClaim: the selected claim (empty texts and zeros clear the pane);
//   - SetTradeControl: the accepted answer to the trade-control query (13763);
//   - SetTransferLimits: STARTLIMITMONEY and HIGHLIMITMONEY of the fee information (13759);
//   - ContinuePublish: the contract reply (1465) arrived, publishing goes on;
//   - the customer's groups (13754) as message WM_APP_CUST_GROUPS_REPLY posted to the
//     pane, whose reply is a CustGroupMsg.Response (OnAppMessage).
// Texts are UTF-8 as shown; amounts and rates stay texts so that the pane computes them
// exactly.
#include <QWidget>
#include <cstdint>
#include <functional>

#include "MyTradeInfo.pb.h"

class AppEvent;
class QGroupBox;

struct PublishClaim {
    QString holdNumber; // HOLDNUMBER
    QString transferorAccountId; // TRANSFERORACCOUNTID
    QString crdCode; // CRDCODE
    QString dueDate; // DUEDATE
    QString crdRegDate; // CRDREGDATE
    QString availableNumber; // AVAILABLENUMBER
    std::int64_t crdId = 0; // CRDID
    int restDay = 0; // RESTDAY, its leading number
    QString rate; // RATE as received
    bool IsEmpty() const { return crdId == 0 && crdCode.isEmpty(); }
};

class PublishPane : public QWidget {
    Q_OBJECT
public:
    using TradeControl = com::quorvel::tc::common::buff::CrdTradeControlMsg_Response;
    using Factory = std::function<PublishPane*(QWidget* parent)>;

    explicit PublishPane(QWidget* parent = nullptr);

    virtual void ShowClaim(const PublishClaim& claim);
    virtual void SetTradeControl(const TradeControl& reply);
    virtual void SetTransferLimits(const QString& startLimit, const QString& highLimit);
    virtual void ContinuePublish() { }
    // The pane keeps its own width (fixed; 300 unless the pane sets another); the view
    // gives it the whole height at its right edge.

    const PublishClaim& Claim() const { return m_claim; }
    QString StartLimit() const { return m_startLimit; }
    QString HighLimit() const { return m_highLimit; }
    bool HasTradeControl() const { return m_hasTradeControl; }

    // Makes the financing view's pane; an empty factory restores the empty pane.
    static void SetFactory(Factory factory);
    static PublishPane* Create(QWidget* parent);

protected:
    bool event(QEvent* e) override;
    // Posted messages of the pane (WM_APP_CUST_GROUPS_REPLY).
    virtual void OnAppMessage(AppEvent&) { }

private:
    PublishClaim m_claim;
    QString m_startLimit, m_highLimit;
    bool m_hasTradeControl = false;
    QGroupBox* m_box = nullptr; // 1094 "我要融资"
};
