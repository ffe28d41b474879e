/*
 * Fixes the source text to the group one and adds the group name field.
 */
#include "social/friends/CDlgScanfMessageByGroup.h"

CDlgScanfMessageByGroup::CDlgScanfMessageByGroup(QWidget* parent)
    : CDlgScanfMessage(QStringLiteral("来至群"), true, parent)
{
    setObjectName(QStringLiteral("CDlgScanfMessageByGroup"));
}

#include "moc_CDlgScanfMessageByGroup.cpp"
