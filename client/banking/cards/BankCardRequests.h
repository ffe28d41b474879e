#pragma once
// The bank-card requests that more than one window sends: the receiving accounts (13722)
// and the province and city lists (13728, 13729). Each goes out on the business
// connection with the busy window; a send while disconnected is dropped (false), and so
// is one without the session's numeric customer id (SessionCustIdAs).
#include <QtGlobal>

// True when the session's ISCORP is "1" (a corporate customer).
bool BankingIsCorporate();

// CustBankCardAuthMsg {CUSTID, ACCOUNTTYPE "2", STATE "2"} as 13722.
bool QuerySettlementAccounts();
// ProvinceListMsg {CUSTID} as 13728.
bool RequestProvinceList();
// CityListMsg {PROVID = the province id in decimal, whole} as 13729.
bool RequestCityList(qint64 provinceId);
