#pragma once
// The claim record that the claim-information and order-details dialogs hold: list
// windows fill it from the row the customer picked before the dialog runs, and the
// agreement request of the order details is built from it.
#include <QString>
#include <cstdint>

struct ClaimRecord {
    std::uint64_t sellerCustId = 0;
    std::uint64_t crdId = 0;
    QString crdCode;
    QString amount; // claim amount
    QString price;
    QString dueDate;
    std::uint64_t buyerCustId = 0;
    QString orderNo;
};
