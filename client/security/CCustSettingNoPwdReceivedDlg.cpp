#include "security/CCustSettingNoPwdReceivedDlg.h"

#include "moc_CCustSettingNoPwdReceivedDlg.cpp"
