/*
 * Builds ready-made server replies as protobuf messages and parses the frames a loopback peer has
 * recorded back into requests. Chinese texts pass through Utf8ToGbk on the way in, while ids and
 * numbers are stored as given. The builders share no state, so a test can change the returned
 * message before it is serialised and pushed.
 */
#pragma once
// Replies of the bank-card tests as the server sends them (texts in GBK), and the
// requests the peer received.
#include "TestPeer.h"
#include "platform/text/TextCodec.h"

#include "MyTradeInfo.pb.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bankingtest {
namespace pb = com::quorvel::tc::common::buff;

struct AccountRow {
    const char* id;
    const char* number;
    const char* isMaster;
    // Rows that leave the state out get 1; the review and delete tests set it themselves.
    int state = 1;
};

// The rows keep their order in the reply, which the tests rely on when they select by row. Holder,
// bank, region and branch are the same for each row.
inline pb::CustBankCardAuthMsg_Response AccountList(const std::vector<AccountRow>& rows)
{
    pb::CustBankCardAuthMsg_Response r;
    for (const AccountRow& row : rows) {
        auto* a = r.add_rsplist();
        a->set_id(row.id);
        a->set_bankaccountno(row.number);
        a->set_ismaster(row.isMaster);
        a->set_state(row.state);
        a->set_bankaccountname(Utf8ToGbk("张三"));
        a->set_bankname(Utf8ToGbk("工商银行"));
        a->set_bankprovince(Utf8ToGbk("北京"));
        a->set_bankcity(Utf8ToGbk("北京市"));
        a->set_bankbranchname(Utf8ToGbk("中关村支行"));
    }
    r.mutable_responsemsg()->set_rescode(0);
    return r;
}

// The request a frame carries.
template <class R> R RequestOf(const TestPeer::Frame& f)
{
    // A payload that does not parse is recorded as a failure and the message is still returned,
    // because the ASSERT macros cannot be used in a function that returns a value.
    R r;
    EXPECT_TRUE(r.ParseFromString(f.payload));
    return r;
}

// Works for response types whose responsemsg has rescode and resmsg. The tests use 0 for success
// and other codes for a refusal.
template <class R> R Result(unsigned code, const char* text = "")
{
    R r;
    r.mutable_responsemsg()->set_rescode(code);
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(text));
    return r;
}

inline pb::BankCardCheckMsg_Response BankCheck(unsigned code, const char* name, const char* id)
{
    auto r = Result<pb::BankCardCheckMsg_Response>(code);
    r.set_bankname(Utf8ToGbk(name));
    r.set_codebankid(id);
    return r;
}

inline pb::ProvinceListMsg_Response Provinces()
{
    pb::ProvinceListMsg_Response r;
    // The ids differ in form: a short number, one beyond 32 bits (440000123456) and one that is no
    // number. The first element names std::pair so that the others can convert to it.
    for (auto [id, name] : { std::pair { "11", "北京" }, { "440000123456", "广东" }, { "x9", "未知" } }) {
        auto* p = r.add_rsplist();
        p->set_provid(id);
        p->set_provname(Utf8ToGbk(name));
    }
    return r;
}

inline pb::CityListMsg_Response Cities()
{
    pb::CityListMsg_Response r;
    auto* c = r.add_rsplist();
    c->set_cityid("1101");
    c->set_cityname(Utf8ToGbk("北京市"));
    return r;
}

// A page of banks: ids first, first + 1, ...; names "银行<id>".
inline pb::ChinaUnionPaySupportBankMsg_Response Banks(int first, int count, int total)
{
    // Banks(100, 10, 25) gives ids 100 to 109 and a total of 25; the total is independent of the
    // number of entries.
    pb::ChinaUnionPaySupportBankMsg_Response r;
    for (int i = 0; i < count; ++i) {
        auto* b = r.add_rsplist();
        b->set_bankid(std::to_string(first + i));
        b->set_bankname(Utf8ToGbk("银行" + std::to_string(first + i)));
    }
    r.mutable_pageinfo()->set_total(total);
    return r;
}

} // namespace bankingtest
