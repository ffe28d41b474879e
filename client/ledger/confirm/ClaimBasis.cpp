/*
 * Turns a record's contract type into a description of three rows, without touching a widget.
 * BasisTypeOf reads the number, BasisLayoutFor chooses label, visibility and source field for each
 * row, and BasisRows::Apply in DetailFields.cpp puts that on screen, fetching each value through
 * BasisFieldText.
 */
#include "ledger/confirm/ClaimBasis.h"

#include "app/Decimal.h"
#include "platform/text/TextCodec.h"

#include "Bean.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

int BasisTypeOf(const qvpb::RecvAndPayBean& record)
{
    const long long type = Decimal::Leading(record.contracttype()).ToInt64();
    // The range check comes before the narrowing to int, so a huge number cannot wrap into a valid
    // type. 5000 and -1 both become 0; 7 passes through and is then treated as unknown by
    // BasisLayoutFor.
    return (type < 0 || type > 1000) ? 0 : static_cast<int>(type);
}

BasisLayout DefaultBasisLayout()
{
    BasisLayout l;
    l.rows[0] = { true, QStringLiteral("签订日期"), BasisField::None };
    l.rows[1] = { true, QStringLiteral("合同号"), BasisField::None };
    l.rows[2] = { true, QStringLiteral("合同名称"), BasisField::None };
    return l;
}

BasisLayout BasisLayoutFor(int type, BasisWording wording)
{
    const bool confirm = wording == BasisWording::Confirm;
    // Starting from the defaults means a case states only what differs. An unknown type keeps
    // three visible labels bound to no field.
    BasisLayout l = DefaultBasisLayout();
    l.known = type >= 1 && type <= 4;
    switch (type) {
    case 1:
        l.typeNameFromRecord = true;
        l.rows[0] = { true, QStringLiteral("签订日期"), BasisField::ContractDate };
        l.rows[1] = { true, QStringLiteral("合同号"), BasisField::ContractNo };
        l.rows[2] = { true, QStringLiteral("合同名称"), BasisField::ContractName };
        break;
    case 2:
        l.typeText = QStringLiteral("借条依据");
        l.rows[0] = { true, QStringLiteral("出具日期"), BasisField::ContractDate };
        l.rows[1].visible = false;
        l.rows[2].visible = false;
        break;
    case 3:
        l.typeText = QStringLiteral("法律文书");
        l.rows[0] = { true, QStringLiteral("生效日期"), BasisField::ContractDate };
        // Types 3 and 4 show the name in the second row, where type 1 has the contract number. The
        // wording changes the label alone, not the field read.
        l.rows[1] = { true, confirm ? QStringLiteral("文书名称") : QStringLiteral("文书名"), BasisField::ContractName };
        l.rows[2] = { true, QStringLiteral("制作机关"), BasisField::ProductOrgName };
        break;
    case 4:
        l.typeText = QStringLiteral("其他");
        l.rows[0] = { true, QStringLiteral("生效日期"), BasisField::ContractDate };
        l.rows[1] = { true, confirm ? QStringLiteral("文件名称") : QStringLiteral("文件名"), BasisField::ContractName };
        l.rows[2].visible = false;
        break;
    default:
        break;
    }
    return l;
}

QString BasisFieldText(const qvpb::RecvAndPayBean& record, BasisField field)
{
    switch (field) {
    case BasisField::ContractDate:
        return FromGbk(record.contractdate());
    case BasisField::ContractNo:
        return FromGbk(record.contractno());
    case BasisField::ContractName:
        return FromGbk(record.contractname());
    case BasisField::ProductOrgName:
        return FromGbk(record.productorgname());
    // An empty text for None is what clears the rows that are hidden or have no source field.
    case BasisField::None:
        break;
    }
    return {};
}
