#pragma once
// How a claim's basis (CONTRACTTYPE 1 contract, 2 IOU, 3 legal document, 4 other) is
// shown in the read-only claim windows: which of the three basis rows below the basis
// field are shown, with which labels and which record fields. No widgets.
#include <QString>
#include <string>

namespace com::quorvel::tc::common::buff {
class RecvAndPayBean;
}

enum class BasisField { None, ContractDate, ContractNo, ContractName, ProductOrgName };

struct BasisRow {
    bool visible = true;
    QString label;
    BasisField field = BasisField::None;
};

struct BasisLayout {
    // False for a type outside 1-4: the rows keep the window's own labels, left empty.
    bool known = false;
    // What the basis field shows in the record-information window (type 1: the record's
    // CONTRACTTYPENAME, marked by `typeNameFromRecord`).
    QString typeText;
    bool typeNameFromRecord = false;
    BasisRow rows[3];
};

// The two windows word the rows slightly differently.
enum class BasisWording {
    RecordInfo, // the claim record information window ("文书名", "文件名")
    Confirm, // the declaration confirmation window ("文书名称", "文件名称")
};

// The basis type as the record carries it: the leading whole number of CONTRACTTYPE, 0
// when there is none.
int BasisTypeOf(const com::quorvel::tc::common::buff::RecvAndPayBean& record);

BasisLayout BasisLayoutFor(int type, BasisWording wording);

// The rows' labels before a record is shown (and for unknown types).
BasisLayout DefaultBasisLayout();

// The record's text for a basis field, converted from the wire's GBK.
QString BasisFieldText(const com::quorvel::tc::common::buff::RecvAndPayBean& record, BasisField field);
