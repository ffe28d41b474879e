#include "security/CDlgUpdateTradePass.h"

#include "moc_CDlgUpdateTradePass.cpp"
