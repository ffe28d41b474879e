#pragma once
// "应收账款债权": the base information of one claim that is being sold or bought, filled
// from a claim-detail reply (13752). The application holds one instance
// (CclaimdeskApp::m_dlgCreditBaseInfo, made on first use); the showing code
// copies the reply into m_detailReply, sets m_nShowMode and runs it modally:
//  mode 1, the customer's own claim: the seller rows are hidden;
//  mode 2, a claim offered by another customer: the seller's customer number, name and
//          contact are shown too.
// Its link asks for the claim's disclosure text (13735), which the active view shows.
#include "market/ClaimRecord.h"
#include "market/invest/CMarketDetailDlg.h"

#include "MyTradeInfo.pb.h"

class CclaimdeskApp;

class CCreditBaseInfoDlg : public CMarketDetailDlg {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::CanSaleCrdDetailMsg_Response;

    explicit CCreditBaseInfoDlg(QWidget* parent = nullptr);

    Reply m_detailReply;
    int m_nShowMode = 1;
    ClaimRecord m_claim;

    // Shows `reply` (copied unless it is m_detailReply) in `mode` and runs modally.
    int ShowDetail(const Reply& reply, int mode);
    // Writes the detail's fields into the controls and applies the mode.
    void FillFromDetail();
    // Sends {CRDID, CRDCODE, CUSTID, CRDNUMBER = HOLDNUMBER} as 13735 (busy).
    bool RequestDisclosure();

    // The application keeps one instance in CclaimdeskApp::m_dlgCreditBaseInfo, made on
    // first use and deleted with the application; this says how to make it (called with
    // the market's reply cases).
    static void KeepInApplication(CclaimdeskApp& app);
    // The application's instance, made now when it is asked for the first time (null
    // before KeepInApplication).
    static CCreditBaseInfoDlg* Instance();
    // The instance, made when there is none, KeepInApplication or not.
    static CCreditBaseInfoDlg* EnsureInstance();
};
