#pragma once
// Helpers of the confirmation and claim window tests: records in wire form and screenshots under the
// build's tests folder.
#include "platform/text/TextCodec.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QWidget>

#include "Bean.pb.h"

namespace confirmtest {

// Where a screenshot named `name` goes (<build>/tests/<name>.png).
using qvtest::ShotPath;

// A declared claim as the confirmation lists and detail replies carry it.
inline com::quorvel::tc::common::buff::RecvAndPayBean SampleRecord(const char* id = "901")
{
    com::quorvel::tc::common::buff::RecvAndPayBean r;
    r.set_id(id);
    r.set_creditorcustno("C20190001");
    r.set_creditorname(Utf8ToGbk("上海星河贸易有限公司"));
    r.set_debtorcustno("C20190077");
    r.set_debtorname(Utf8ToGbk("杭州远山机械制造有限公司"));
    r.set_amount("1234567.891");
    r.set_duedate("2024-12-31");
    r.set_contracttype("1");
    r.set_contracttypename(Utf8ToGbk("购销合同"));
    r.set_contractdate("2024-03-01");
    r.set_contractno("HT-2024-0301");
    r.set_contractname(Utf8ToGbk("钢材购销合同"));
    r.set_crdsummary(Utf8ToGbk("2024-03-01签订的购销合同"));
    r.set_description(Utf8ToGbk("第一批钢材货款，按合同约定到期支付。"));
    r.set_crdcode("ZQ202403010001");
    r.set_attachname(Utf8ToGbk("购销合同.pdf"));
    r.set_attachsavename("20240301_abc.pdf");
    r.set_bizstate(Utf8ToGbk("待确认"));
    r.set_createtime("2024-03-02 10:15:00");
    r.set_crdno("SB20240302001");
    return r;
}

} // namespace confirmtest
