#include "app/CclaimdeskDoc.h"

#include "moc_CclaimdeskDoc.cpp"
