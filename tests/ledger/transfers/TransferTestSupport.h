#pragma once
// Set-up of the transfer registration and electronic receipt tests on top of the ledger's
// flow set-up (LedgerTestSupport.h: application object, frame, the ledger's cases, the
// loopback peer on the business and the file connection): the two views' templates, the
// core's file cases that save the receipts, record builders and screenshot paths.
#include "ledger/LedgerTestSupport.h"
#include "support/Screenshots.h"

#include "files/CoreReplies.h"
#include "files/FileSaving.h"
#include "ui/CCheckableDateEdit.h"

#include "Common.pb.h"
#include "CustStockReceipt.pb.h"
#include "MyTransferInfo.pb.h"
#include "support/FileContents.h"

#include <QDir>
#include <QFile>
#include <string>

namespace transfertest {

using namespace ledgertest;

// The ledger's environment with the two views and the core's file cases; once a program.
inline Env& StartTransferEnv()
{
    static bool added = false;
    Env& env = ledgertest::StartEnv();
    if (!added) {
        added = true;
        RegisterCoreReplies();
        env.app->AddDocTemplate(2846, QStringLiteral("CCustTranferRegView"));
        env.app->AddDocTemplate(2852, QStringLiteral("CCustStockReceiptView"));
    }
    return env;
}

// Clean peers, boxes and hooks before each test.
inline void ResetEnv(Env& env)
{
    MessageBoxHook::Clear();
    for (TestPeer* peer : { &env.business, &env.files }) {
        peer->clearFrames();
        peer->clearReplies();
    }
}

// A receipt of the receipts list (and of the 13577 answer).
inline pb::CustStockReceiptBean Receipt(const std::string& id, const std::string& file, const std::string& no)
{
    pb::CustStockReceiptBean r;
    r.set_id(id);
    r.set_createtime("2024-03-0" + std::string(1, char('1' + (id.size() % 9))) + " 10:20:30");
    r.set_receipttype("1");
    r.set_receipttypename(Utf8ToGbk("转让"));
    r.set_othercustno("C2019" + id);
    r.set_othercustname(Utf8ToGbk("杭州远山机械制造有限公司"));
    r.set_crdcode("ZQ2024" + id);
    r.set_crdnumber("1234567.8");
    r.set_crdorgname(Utf8ToGbk("示范债权管理有限公司"));
    r.set_receiptno(no);
    r.set_filename(file);
    return r;
}

// The core's answer to a file request: the file's bytes under its proposed name.
inline std::string FileReply(const std::string& bytes, const std::string& originalName = "0")
{
    pb::CustAttachDownMsg_Response r;
    r.set_code(static_cast<std::uint32_t>(bytes.size()));
    r.set_filename("stored.pdf");
    r.set_originalname(originalName);
    r.set_filedata(bytes);
    return r.SerializeAsString();
}

inline void SetDate(CCheckableDateEdit* picker, int y, int m, int d)
{
    picker->SetChecked(true);
    picker->SetDateTime(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// Where a screenshot named `name` goes (<build>/tests/<name>.png).
using qvtest::ShotPath;

} // namespace transfertest
