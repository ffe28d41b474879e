/*
 * Builds protobuf messages with fixed values, so a test can change the one field it is about and
 * know the rest. SampleOffset and SampleDetail feed DetailReply, the reply that fills the
 * confirmation window; RecordClaim feeds RecordDetail, which does the same for the record window.
 * Chinese text goes through Utf8ToGbk because the messages carry GBK while the literals here are
 * UTF-8.
 */
#pragma once
// Offsets as the server sends them, for the offset window and flow tests.
#include "platform/text/TextCodec.h"

#include "Bean.pb.h"
#include "MyRecvAndPay.pb.h"

#include <string>

namespace offsettest {

namespace pb = com::quorvel::tc::common::buff;

// State "1", answer "0" and the deadline 2024-03-20 make this a pending offset, answerable while
// the window's clock reads no later than that day.
inline pb::OffSetConfirmBean SampleOffset(const char* id = "7001", const char* amount = "1000.00")
{
    pb::OffSetConfirmBean o;
    o.set_id(id);
    o.set_offsetregid("5501");
    o.set_offsetno("DX20240315001");
    o.set_contractno("DXHT-2024-0315");
    o.set_offsetamount(amount);
    o.set_summary(Utf8ToGbk("三方闭环抵销：上海示范贸易、杭州远山机械、苏州东湖材料"));
    o.set_contractstate("1");
    o.set_contractstatename(Utf8ToGbk("待确认"));
    o.set_ispass("0");
    o.set_signexpiretime("2024-03-20");
    o.set_signtime("");
    return o;
}

inline pb::OffSetConfirmDetailBean SampleDetail(
    const char* id, const char* amount, const char* sourceFlag = "0", const char* crdRecordId = "8801")
{
    pb::OffSetConfirmDetailBean d;
    d.set_id(id);
    d.set_offsetregid("5501");
    d.set_crdrecordid(crdRecordId);
    d.set_creditorname(Utf8ToGbk("上海示范贸易有限公司"));
    d.set_debtorname(Utf8ToGbk("杭州远山机械制造有限公司"));
    d.set_offsetamount(amount);
    d.set_crdsummary(Utf8ToGbk("2024-01-05签订的购销合同"));
    d.set_duedate("2024-06-30");
    d.set_crdcode("ZQ202401050001");
    d.set_sourceflag(sourceFlag);
    return d;
}

// A detail reply for `offset` with `rows` claims (two sources: a claim record, a holding).
inline pb::MyOffSetConfirmDetailMsg_Response DetailReply(const pb::OffSetConfirmBean& offset, int rows = 2)
{
    pb::MyOffSetConfirmDetailMsg_Response r;
    *r.mutable_offsetconfirmlist() = offset;
    // Row 0 claims 950.50 of the default 1000.00, leaving 49.50 as interest; later rows claim
    // 1000.00 and leave 0.00. With rows at 0 the reply carries the offset alone.
    for (int i = 0; i < rows; ++i)
        *r.add_offsetconfirmdetail() = SampleDetail(std::to_string(9101 + i).c_str(), i == 0 ? "950.50" : "1000.00",
            i == 0 ? "0" : "1", std::to_string(8801 + i).c_str());
    return r;
}

// The amount has a single decimal, so a window must pad it to show 3,000.50.
inline pb::RecvAndPayBean RecordClaim(const char* id, const char* fromFlag)
{
    pb::RecvAndPayBean r;
    r.set_id(id);
    r.set_creditorname(Utf8ToGbk("苏州东湖材料有限公司"));
    r.set_debtorname(Utf8ToGbk("上海示范贸易有限公司"));
    r.set_offsetamount("3000.5");
    r.set_crdsummary(Utf8ToGbk("借条借据"));
    r.set_duedate("2024-05-31");
    r.set_crdcode("ZQ202402010007");
    r.set_fromflag(fromFlag);
    return r;
}

inline pb::OffSetRecordInfo_Response RecordDetail(const char* regId = "5501")
{
    pb::OffSetRecordInfo_Response r;
    auto* rec = r.mutable_offsetrecord();
    rec->set_id("3301");
    rec->set_offsetregid(regId);
    rec->set_offsetno("DX20240301009");
    rec->set_contractno("DXHT-2024-0301");
    rec->set_offsetamount("12345.6");
    rec->set_finishtime("2024-03-05 16:20:00");
    rec->set_offsetremark(Utf8ToGbk("三方闭环抵销已生效"));
    *r.add_offsetrecorddetail() = RecordClaim("4401", "");
    *r.add_offsetrecorddetail() = RecordClaim("4402", "2");
    return r;
}

} // namespace offsettest
