/*
 * Builds a read-only window of twenty text fields from one table, kFields, and fills them from a
 * stored reply. The constructor turns the table into grid rows and does a first fill; SetDetail
 * later replaces m_reply and fills again. The disclosure request reads the same m_reply, so it
 * asks about the holding on screen. No pointers to the edits are kept: AddDetailRow names each one
 * after its id and Field finds it by that name, so the ids tie table, layout and filling together.
 */
#include "ledger/confirm/CHoldDetailDlg.h"

#include "ledger/confirm/DetailFields.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CHyperLink2.h"
#include "ui/WidgetHelpers.h"

#include "MyTradeInfo.pb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {
// One field of the window. The getter is held as a member pointer, so a single loop can fill every
// field without naming them one by one. Labels are UTF-8 literals, while the values the getters
// return are GBK wire text, hence the two different conversions.
struct FieldSpec {
    int id;
    const char* label;
    const std::string& (qvpb::CustHoldDetailBean::*get)() const;
};

// Two fields a row; the parties' names take a whole row, their telephones the next.
const FieldSpec kFields[20] = {
    { 1559, "债权代码", &qvpb::CustHoldDetailBean::crdcode },
    { 1560, "业务品种", &qvpb::CustHoldDetailBean::biztype },
    { 1561, "债权数额(元)", &qvpb::CustHoldDetailBean::holdamount },
    { 1562, "冻结数额(元)", &qvpb::CustHoldDetailBean::frozenamount },
    { 1563, "可用数额(元)", &qvpb::CustHoldDetailBean::canusedmoney },
    { 1564, "成本价", &qvpb::CustHoldDetailBean::costprice },
    { 1579, "年利率(%)", &qvpb::CustHoldDetailBean::rate },
    { 1581, "应计利息", &qvpb::CustHoldDetailBean::interest },
    { 1565, "成本(元)", &qvpb::CustHoldDetailBean::cost },
    { 1566, "盈亏金额(元)", &qvpb::CustHoldDetailBean::floatingpl },
    { 1567, "初始登记日期", &qvpb::CustHoldDetailBean::reviewtime },
    { 1568, "债权到期日", &qvpb::CustHoldDetailBean::backbuydate },
    { 1569, "债权依据(合同)", &qvpb::CustHoldDetailBean::contract },
    { 1570, "债权管理公司", &qvpb::CustHoldDetailBean::orgname },
    { 1571, "初始债权人", &qvpb::CustHoldDetailBean::creditorcustname },
    { 1572, "联系电话", &qvpb::CustHoldDetailBean::creditorphone },
    { 1573, "手机", &qvpb::CustHoldDetailBean::creditormobile },
    { 1574, "债务人", &qvpb::CustHoldDetailBean::debtorcustname },
    { 1575, "联系电话", &qvpb::CustHoldDetailBean::debtorphone },
    { 1577, "手机", &qvpb::CustHoldDetailBean::debtormobile },
};
} // namespace

// Repeats the ids of kFields by hand and in the same order. A field added, moved or removed there
// needs the same change here.
const int CHoldDetailDlg::kFieldIds[20] = { 1559, 1560, 1561, 1562, 1563, 1564, 1579, 1581, 1565, 1566, 1567, 1568,
    1569, 1570, 1571, 1572, 1573, 1574, 1575, 1577 };

CHoldDetailDlg::CHoldDetailDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("CHoldDetailDlg"));
    setWindowTitle(QStringLiteral("应收账款债权详情"));
    ApplyDetailStyle(this);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(18, 16, 18, 14);
    main->setSpacing(14);
    auto* grid = new QGridLayout();
    // The grid has to join the window's layout before rows are added, because AddDetailRow takes
    // the parent of its label and edit from the grid.
    main->addLayout(grid);
    grid->setHorizontalSpacing(10);
    grid->setColumnMinimumWidth(1, 190);
    grid->setColumnMinimumWidth(3, 190);
    grid->setVerticalSpacing(8);
    int row = 0;
    // The index advances by the fields placed. Indexes 0 to 12 go in pairs on rows 0 to 6; index
    // 14 (id 1571) takes three fields on rows 7 and 8, index 17 (id 1574) three on rows 9 and 10,
    // ending at exactly 20. A change to the table must keep these groups whole, or i + 1 and i + 2
    // read the wrong entry or run past the end.
    for (int i = 0; i < 20;) {
        const FieldSpec& f = kFields[i];
        if (f.id == 1571 || f.id == 1574) {
            // A party's name on its own row, its two telephones on the next.
            AddDetailRow(grid, row++, 0, QString::fromUtf8(f.label), f.id, false, 3);
            AddDetailRow(grid, row, 0, QString::fromUtf8(kFields[i + 1].label), kFields[i + 1].id);
            AddDetailRow(grid, row++, 1, QString::fromUtf8(kFields[i + 2].label), kFields[i + 2].id);
            i += 3;
            continue;
        }
        AddDetailRow(grid, row, 0, QString::fromUtf8(f.label), f.id);
        AddDetailRow(grid, row++, 1, QString::fromUtf8(kFields[i + 1].label), kFields[i + 1].id);
        i += 2;
    }

    m_link = new CHyperLink2(QStringLiteral("《查看应收账款债权凭证（合同）信息》"), QString(), this);
    m_link->setObjectName(QStringLiteral("link1100"));
    m_link->setAccessibleName(m_link->text());
    m_link->SetColours(kLinkColor, kLinkColor, kLinkColor);
    m_link->setToolTip(QString());
    connect(m_link, &CHyperLink2::clicked, this, &CHoldDetailDlg::RequestDisclosure);

    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("btn1578"));
    m_btnClose->setAccessibleName(QStringLiteral("关闭"));
    m_btnClose->setToolTip(QStringLiteral("关闭"));
    SetPictureButtonFace(m_btnClose, 155, QSize(99, 35), QStringLiteral("关闭"));
    // Without auto-default, Enter on the focused button does not press it but travels on to the
    // window's keyPressEvent.
    m_btnClose->setAutoDefault(false);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout();
    bottom->addWidget(m_link);
    bottom->addStretch();
    bottom->addWidget(m_btnClose);
    main->addLayout(bottom);
    FillDetail();
    m_btnClose->setFocus();
}

// Null when no edit carries this id, so callers check the result as FillDetail does.
QLineEdit* CHoldDetailDlg::Field(int id) const
{
    return findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

void CHoldDetailDlg::SetDetail(const Reply& reply)
{
    // A caller may hand back the reference it got from Detail(); the copy is then skipped and the
    // fields are only filled again.
    if (&reply != &m_reply)
        m_reply = reply;
    FillDetail();
}

void CHoldDetailDlg::FillDetail()
{
    const qvpb::CustHoldDetailBean& d = m_reply.holddetail(); // the default record when absent
    for (const FieldSpec& f : kFields) {
        if (QLineEdit* e = Field(f.id)) {
            e->setText(FromGbk((d.*f.get)()));
            // Setting a text leaves the cursor at its end; moving it to the front lets a value
            // wider than its box show its beginning.
            e->setCursorPosition(0);
        }
    }
}

bool CHoldDetailDlg::RequestDisclosure()
{
    const qvpb::CustHoldDetailBean& d = m_reply.holddetail();
    qvpb::CrdDisclosureMsg::Request req;
    // Both values are passed on as the wire bytes they arrived in, so they need no conversion to
    // GBK.
    req.set_crdcode(d.crdcode());
    req.set_crdnumber(d.holdamount());
    std::string bytes;
    if (!req.SerializeToString(&bytes))
        return false;
    // The result only tells how the sending went. The disclosure text comes later as a 13735
    // reply, which OnDisclosure in ConfirmReplies.cpp handles.
    return SendPacket(bytes, kCrdDisclosure_13735, kConnBusiness, true);
}

void CHoldDetailDlg::keyPressEvent(QKeyEvent* e)
{
    // Only the close button and the frame's close box end this window.
    if (!SwallowDialogKeys(e))
        QDialog::keyPressEvent(e);
}

#include "moc_CHoldDetailDlg.cpp"
