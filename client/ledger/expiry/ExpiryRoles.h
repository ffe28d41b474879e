#pragma once
// What tells the three expiry views ("我是初始债权人", "我是债务人", "我是担保人") apart: the
// request types of their list and export, their counterparty columns and the texts of
// their export. The role is not a field of the request; the type code alone names it.
#include <QList>
#include <QString>
#include <cstdint>
#include <string>

enum class ExpiryRole { Creditor, Debtor, Guarantor };

struct ExpiryCounterparty {
    QString header; // list column and export title
    QString field; // ExpireManagementBean field
};

struct ExpiryRoleInfo {
    ExpiryRole role;
    const char* className;
    int command; // page command of the frame
    std::uint32_t listType;
    std::uint32_t exportType;
    QString title; // navigation item, export sheet name, file name and title
    QString emptyText; // export of an empty reply
    QList<ExpiryCounterparty> counterparties; // columns after "业务品种", before "债权管理公司"
};

const ExpiryRoleInfo& ExpiryRoleOf(ExpiryRole role);
const QList<ExpiryRole>& ExpiryRoles();

// An amount of an expiry reply for display: the wire text trimmed, a server's grouping
// commas dropped, then grouped with two decimals ("--" when empty).
QString ExpiryAmount(const std::string& gbk);
