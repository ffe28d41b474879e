#pragma once
// The withholding requests: the letter of authorisation (13730) and the banks of the
// quick payment (13727), which more than one window sends, both on the business
// connection with the busy window; and the letter as a document (13080) on the file
// connection.
#include <QString>

// WithholdingProtocolMsg {REQBEAN {CUSTID, BANKNAME, BANKACCOUNTNO, BANKACCOUNTNAME}}; once sent,
// the bank-card view waits for the letter (it reaches that view whichever view is active).
bool RequestWithholdLetter(const QString& bankName, const QString& accountNo, const QString& accountName);
// ChinaUnionPaySupportBankMsg {SHOWCOUNT 10000, CURRENTPAGE 1}.
bool RequestUnionPayBanks();
// CustLogoMsg {CUSTID} as 13080 on the file connection, without the busy window; the core's
// case offers the returned document for saving ("委托扣款协议.doc"). Nothing is sent for a
// customer id that does not fit the message's 32 bits.
bool RequestWithholdLetterFile();
