#pragma once
// The withholding requests that more than one window sends: the letter of authorisation
// (13730) and the banks of the quick payment (13727), both on the business connection
// with the busy window.
#include <QString>

// WithholdingProtocolMsg {REQBEAN {CUSTID, BANKNAME, BANKACCOUNTNO, BANKACCOUNTNAME}}; once sent,
// the bank-card view waits for the letter (it reaches that view whichever view is active).
bool RequestWithholdLetter(const QString& bankName, const QString& accountNo, const QString& accountName);
// ChinaUnionPaySupportBankMsg {SHOWCOUNT 10000, CURRENTPAGE 1}.
bool RequestUnionPayBanks();
