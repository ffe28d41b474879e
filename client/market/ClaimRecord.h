#pragma once
// The claim record of the claim-information and order-details dialogs: built empty,
// assigned by value; list windows fill it before the dialog runs.
#include <QString>
#include <cstdint>

struct ClaimRecord {
    std::int64_t sellerCustId = 0;
    std::int64_t crdId = 0; // CRDID
    QString crdCode; // CRDCODE
    QString amount; // claim amount
    QString price;
    QString dueDate;
    std::int64_t buyerCustId = 0;
    QString orderNo;
};
