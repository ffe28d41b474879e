#include "security/CSetTradePwdDlg.h"

#include "moc_CSetTradePwdDlg.cpp"
