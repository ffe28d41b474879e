#include "ui/CMyToolBarCtrl.h"

#include "moc_CMyToolBarCtrl.cpp"
