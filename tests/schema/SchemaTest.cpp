// The compiled protocol schema: every file registered, the exchanges the client
// uses first laid out as the server expects, and the wire form of texts.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include "Common.pb.h"
#include "CustLogin.pb.h"
#include "ExceptionResCode.pb.h"
#include "MyTradeInfo.pb.h"

namespace schematest {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
namespace buff = com::quorvel::tc::common::buff;

namespace {

// Counts the top-level messages plus those nested directly in them; deeper levels are not visited.
// MyHoldCredit.proto has 8 at the top and 20 nested, so it gives 28.
int CountMessages(const FileDescriptor* f)
{
    int n = 0;
    for (int i = 0; i < f->message_type_count(); ++i)
        n += 1 + f->message_type(i)->nested_type_count();
    return n;
}

// Expected shape of one schema file: `top` is compared with its top-level messages, `all` with
// CountMessages, and `imports` in the order the file lists them.
struct FileRow {
    const char* name;
    const char* package;
    int top;
    int all;
    std::vector<std::string> imports;
};

TEST(Schema, AllEighteenFilesAreRegisteredWithTheirPackagesAndMessages)
{
    const std::vector<FileRow> rows = {
        {"Common.proto", "com.quorvel.tc.common.buff", 12, 24, {}},
        {"Bean.proto", "com.quorvel.tc.common.buff", 52, 52, {}},
        {"TradeBean.proto", "com.quorvel.tc.common.buff", 22, 22, {}},
        {"CustLogin.proto", "com.quorvel.tc.common.buff", 9, 25, {"Common.proto", "Bean.proto"}},
        {"CommonMsg.proto", "com.quorvel.tc.common.buff", 7, 21, {"Common.proto", "Bean.proto"}},
        {"CustQuery.proto", "com.quorvel.tc.common.buff", 3, 9, {"Common.proto", "Bean.proto"}},
        {"CustCoupons.proto", "com.quorvel.tc.common.buff", 4, 13, {"Common.proto", "Bean.proto"}},
        {"CustStockReceipt.proto", "com.quorvel.tc.common.buff", 4, 10, {"Common.proto", "Bean.proto"}},
        {"MessageInfo.proto", "com.quorvel.tc.common.buff", 13, 39, {"Common.proto", "Bean.proto"}},
        {"MyCustFavorit.proto", "com.quorvel.tc.common.buff", 2, 7, {"Common.proto"}},
        {"NoticeInfo.proto", "com.quorvel.tc.common.buff", 2, 4, {"Common.proto"}},
        {"ExceptionResCode.proto", "com.quorvel.common.util", 1, 1, {}},
        {"MyTradeInfo.proto", "com.quorvel.tc.common.buff", 42, 125, {"Common.proto", "TradeBean.proto", "Bean.proto"}},
        {"MyTransferInfo.proto", "com.quorvel.tc.common.buff", 17, 44, {"Common.proto", "Bean.proto"}},
        {"MySellOrder.proto", "com.quorvel.tc.common.buff", 1, 5, {"Common.proto"}},
        {"MyHoldCredit.proto", "com.quorvel.tc.common.buff", 8, 28, {"Common.proto", "Bean.proto"}},
        {"MyRecvAndPay.proto", "com.quorvel.tc.common.buff", 9, 27, {"Common.proto", "Bean.proto"}},
        {"MyGoodFriend.proto", "com.quorvel.tc.common.buff", 20, 60, {"Common.proto", "Bean.proto"}},
    };
    int total = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The generated pool holds the file only when its code was linked in.
        const FileDescriptor* f = DescriptorPool::generated_pool()->FindFileByName(r.name);
        // Fatal, because the lines below dereference `f`.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->package(), r.package);
        EXPECT_EQ(f->message_type_count(), r.top);
        EXPECT_EQ(CountMessages(f), r.all);
        // Fatal as well: the loop indexes dependency() by the expected list and must not run past
        // the real one. Order counts, so swapping two imports fails.
        ASSERT_EQ(f->dependency_count(), static_cast<int>(r.imports.size()));
        for (size_t i = 0; i < r.imports.size(); ++i)
            EXPECT_EQ(f->dependency(static_cast<int>(i))->name(), r.imports[i]);
        total += CountMessages(f);
    }
    // Guards the table itself. A deleted row leaves the remaining checks passing, but the sum
    // drops; without MySellOrder.proto it would be 511.
    EXPECT_EQ(total, 516);
}

// One expected field. Number 0 means the number is not checked, which cannot clash with a real one
// since protobuf numbers start at 1.
struct FieldRow {
    const char* message;
    const char* field;
    int number;
    FieldDescriptor::Type type;
    FieldDescriptor::Label label;
};

// Number and type together fix how a field is encoded, so a change to either breaks the exchange
// even if the code still compiles. TYPE_SINT32 and TYPE_INT32, for example, hold the same values
// but write different bytes.
TEST(Schema, FirstExchangesHaveTheExpectedFields)
{
    using T = FieldDescriptor;
    const std::vector<FieldRow> rows = {
        {"CustLoginMsg.Request", "CUSTNO", 1, T::TYPE_BYTES, T::LABEL_OPTIONAL},
        {"CustLoginMsg.Request", "LOGINPWD", 2, T::TYPE_BYTES, T::LABEL_OPTIONAL},
        {"CustLoginMsg.Request", "ENTERVERSION", 10, T::TYPE_INT32, T::LABEL_OPTIONAL},
        {"CustLoginMsg.Request", "LOGINCHANNEL", 11, T::TYPE_BYTES, T::LABEL_OPTIONAL},
        {"CustLoginMsg.Response", "NOPWDOUTAMOUNT", 0, T::TYPE_INT32, T::LABEL_OPTIONAL},
        {"VersionCheckMsg.Request", "APPID", 1, T::TYPE_UINT32, T::LABEL_OPTIONAL},
        {"VersionCheckMsg.Response", "FILEADDR", 4, T::TYPE_BYTES, T::LABEL_OPTIONAL},
        {"HeartBeatCheckMsg.Request", "TOKEN", 5, T::TYPE_BYTES, T::LABEL_OPTIONAL},
        {"HeartBeatCheckMsg.Request", "CHANNEL", 8, T::TYPE_BYTES, T::LABEL_OPTIONAL},
        {"ResponseBean", "RESCODE", 1, T::TYPE_UINT32, T::LABEL_OPTIONAL},
        {"ResponseBean", "RESMSG", 2, T::TYPE_BYTES, T::LABEL_OPTIONAL},
        {"Page", "CURRENTPAGE", 3, T::TYPE_SINT32, T::LABEL_OPTIONAL},
        {"CfcaCryptoBean", "SIGNEDDATA", 3, T::TYPE_BYTES, T::LABEL_REQUIRED},
        {"CustAttachMsg.Request", "FILEDATA", 7, T::TYPE_INT32, T::LABEL_REPEATED},
        {"BuyOrderMsg.Request", "YEARRATE", 0, T::TYPE_UINT32, T::LABEL_OPTIONAL},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.message) + "." + r.field);
        // Descriptor names join nested messages with a dot, as in CustLoginMsg.Request, while the
        // C++ class is CustLoginMsg_Request.
        const Descriptor* d = DescriptorPool::generated_pool()->FindMessageTypeByName(
            std::string("com.quorvel.tc.common.buff.") + r.message);
        ASSERT_NE(d, nullptr);
        // The lookup is case-sensitive and takes the schema's spelling, CUSTNO, although the
        // generated accessor is custno().
        const FieldDescriptor* f = d->FindFieldByName(r.field);
        ASSERT_NE(f, nullptr);
        if (r.number) {
            EXPECT_EQ(f->number(), r.number);
        }
        EXPECT_EQ(f->type(), r.type);
        EXPECT_EQ(f->label(), r.label);
    }
}

// field_count() covers the outer message's own fields and not those of its nested types, so 0 here
// says nothing about what Request or Response contain.
TEST(Schema, ExchangesWithoutFieldsStillNestRequestAndResponse)
{
    for (const char* name : {"DealRecordNewMsg", "InvestReportMsg", "GetOrderDetailMsg", "CustStockReceiptForTransferMsg"}) {
        SCOPED_TRACE(name);
        const Descriptor* d
            = DescriptorPool::generated_pool()->FindMessageTypeByName(std::string("com.quorvel.tc.common.buff.") + name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->field_count(), 0);
        EXPECT_NE(d->FindNestedTypeByName("Request"), nullptr);
        EXPECT_NE(d->FindNestedTypeByName("Response"), nullptr);
    }
}

// An unset optional field reads as its declared default, yet has_showcount() stays false and
// nothing is serialised. A sender that wants 10 and 1 on the wire must set them explicitly.
TEST(Schema, PagingDefaultsAreReadButNotWritten)
{
    buff::BuyOrderMsg_Request req;
    EXPECT_EQ(req.showcount(), 10);
    EXPECT_EQ(req.currentpage(), 1);
    EXPECT_FALSE(req.has_showcount());
    EXPECT_TRUE(req.SerializeAsString().empty());
}

// Parses into fresh messages, so the values compared have really been through the wire form.
TEST(Schema, GbkTextSurvivesInBytesFieldAndUploadBytesAreSigned)
{
    // These four bytes are not valid UTF-8. A bytes field carries them unchanged, without the text
    // checks that may apply to a string field.
    const std::string gbk = "\xd5\xc5\xc8\xfd"; // two GBK characters
    buff::CustLoginMsg_Request req;
    req.set_custno(gbk);
    req.set_enterversion(3);
    buff::CustLoginMsg_Request back;
    ASSERT_TRUE(back.ParseFromString(req.SerializeAsString()));
    EXPECT_EQ(back.custno(), gbk);
    EXPECT_EQ(back.enterversion(), 3);

    buff::CustAttachMsg_Request up;
    // FILEDATA holds one int32 per byte, and the cast picks the signed reading: 0x80 becomes -128
    // and 0xFF becomes -1. Without it they would go out as 128 and 255.
    for (unsigned char c : std::string("\x41\x80\xff"))
        up.add_filedata(static_cast<signed char>(c));
    buff::CustAttachMsg_Request up2;
    ASSERT_TRUE(up2.ParseFromString(up.SerializeAsString()));
    ASSERT_EQ(up2.filedata_size(), 3);
    EXPECT_EQ(up2.filedata(0), 65);
    EXPECT_EQ(up2.filedata(1), -128);
    EXPECT_EQ(up2.filedata(2), -1);
}

// Reading a submessage that was never set returns its default instance, so the chained call needs
// no null check. The code then reads 0, which differs from the 1000 that success_code() gives
// below.
TEST(Schema, MissingResponseBeanReadsDefaults)
{
    buff::GetFeeInfoMsg_Response r;
    EXPECT_EQ(r.responsemsg().rescode(), 0u);
    EXPECT_TRUE(r.responsemsg().resmsg().empty());
}

// The table's values live in the field defaults: a fresh message reads them all and still
// serialises to nothing.
TEST(Schema, ResultCodeTableDefaults)
{
    com::quorvel::common::util::ExceptionCodeMsg t;
    // A field's name is no guide to its value: this one is named 302000 and defaults to 301001.
    EXPECT_EQ(t.error_302000(), 301001u);
    EXPECT_EQ(t.error_dynamic_up_499999(), 499999u);
    EXPECT_EQ(t.success_code(), 1000u);
    // Compared byte by byte, so the compiler must encode this literal the same way as the
    // generated default.
    EXPECT_EQ(t.msg_302004(), "buff转换类不存在！");
    EXPECT_EQ(t.msg_408038(), "您的客户账户已经登录或上次没有正常退出系统，是否强制登录？");
    EXPECT_FALSE(t.has_error_302000());
    EXPECT_TRUE(t.SerializeAsString().empty());
    // Catches a field added or dropped anywhere in the table, which the few samples above would
    // miss.
    EXPECT_EQ(t.GetDescriptor()->field_count(), 150);
}

} // namespace

} // namespace schematest
