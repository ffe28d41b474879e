#include "security/CDlgUpdateLoginPass.h"

#include "moc_CDlgUpdateLoginPass.cpp"
