/*
 * Shows one claim from m_detailReply and asks the server for its disclosure text. ShowDetail
 * stores the reply and the mode, refills the controls through FillFromDetail and runs the dialog;
 * RequestDisclosure later reads the same stored reply. Because the application keeps and reuses
 * one instance, each fill must overwrite what the previous claim left. Instance and EnsureInstance
 * reach that object through the application.
 */
#include "market/invest/CCreditBaseInfoDlg.h"

#include "app/CclaimdeskApp.h"
#include "app/SessionCustId.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CHyperLink2.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {
// Pairs with kSellerFields by position: 1198 labels field 1010, 1199 labels 10111 and 1200 labels
// 10121.
constexpr int kSellerLabels[3] = { 1198, 1199, 1200 };
constexpr int kSellerFields[3] = { 1010, 10111, 10121 };
} // namespace

CCreditBaseInfoDlg::CCreditBaseInfoDlg(QWidget* parent)
    : CMarketDetailDlg(parent, QStringLiteral("应收账款债权"), QStringLiteral("查看债权详情"))
{
    setObjectName(QStringLiteral("CCreditBaseInfoDlg"));
    Link()->setObjectName(QStringLiteral("link11021"));
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    AddField(grid, 0, 0, QStringLiteral("债权代码"), 1069);
    AddField(grid, 0, 1, QStringLiteral("债权数额(元)"), 1004)->setAlignment(Qt::AlignRight);
    AddField(grid, 1, 0, QStringLiteral("初始债权人"), 1003);
    AddField(grid, 1, 1, QStringLiteral("债务人"), 1196);
    AddTextField(grid, 2, QStringLiteral("债权依据(合同)"), 1009);
    AddField(grid, 3, 0, QStringLiteral("初始登记日期"), 1006);
    AddField(grid, 3, 1, QStringLiteral("债权到期日期"), 1007);
    AddField(grid, 4, 0, QStringLiteral("债权管理公司"), 1008, true);
    AddField(grid, 5, 0, QStringLiteral("出让人客户号"), 1010);
    AddField(grid, 5, 1, QStringLiteral("出让人客户名"), 10111);
    AddField(grid, 6, 0, QStringLiteral("出让人联系方式"), 10121);
    // The labels are found under their field's number and renamed to their own, which
    // FillFromDetail uses to show or hide them. The result of findChild is used unchecked, so this
    // must follow the AddField calls that make the labels.
    for (int i = 0; i < 3; ++i)
        findChild<QLabel*>(QStringLiteral("label%1").arg(kSellerFields[i]))
            ->setObjectName(QStringLiteral("label%1").arg(kSellerLabels[i]));

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(18, 16, 18, 14);
    main->setSpacing(14);
    main->addLayout(grid);
    main->addLayout(BottomRow());
    // The dialog follows its layout's size hint, so it grows and shrinks as the seller rows are
    // shown or hidden.
    main->setSizeConstraint(QLayout::SetFixedSize);
    connect(Link(), &CHyperLink2::clicked, this, &CCreditBaseInfoDlg::RequestDisclosure);
    // Runs on an empty reply in mode 1, so the seller rows are hidden from the start.
    FillFromDetail();
}

int CCreditBaseInfoDlg::ShowDetail(const Reply& reply, int mode)
{
    if (&reply != &m_detailReply)
        m_detailReply = reply;
    m_nShowMode = mode;
    FillFromDetail();
    CloseButton()->setFocus(Qt::OtherFocusReason);
    return DoModal();
}

void CCreditBaseInfoDlg::FillFromDetail()
{
    const qvpb::CanSaleCrdDetailBean& d = m_detailReply.rspbean();
    SetFieldText(1069, FromGbk(d.crdcode()));
    SetFieldText(1004, FromGbk(d.holdnumber()));
    SetFieldText(1003, FromGbk(d.creditor()));
    SetFieldText(1196, FromGbk(d.debitor()));
    SetFieldText(1009, FromGbk(d.contract()));
    SetFieldText(1006, FromGbk(d.registerdate()));
    SetFieldText(1007, FromGbk(d.buybackdate()));
    SetFieldText(1008, FromGbk(d.managercompany()));
    if (m_nShowMode == 1 || m_nShowMode == 2) {
        const bool seller = m_nShowMode == 2;
        for (int i = 0; i < 3; ++i) {
            Label(kSellerLabels[i])->setVisible(seller);
            Field(kSellerFields[i])->setVisible(seller);
        }
    }
    // Any other mode leaves the seller rows as they were, empty.
    const bool seller = m_nShowMode == 2;
    // Written in every mode: when a mode 2 run is followed by mode 1, the last seller's number,
    // name and contact are blanked and not just hidden.
    SetFieldText(1010, seller ? FromGbk(d.sellcustno()) : QString());
    SetFieldText(10111, seller ? FromGbk(d.sellcustname()) : QString());
    SetFieldText(10121, seller ? FromGbk(d.sellmobile()) : QString());
}

bool CCreditBaseInfoDlg::RequestDisclosure()
{
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    // Taken from the stored reply and not from the fields, so the strings go back in the encoding
    // the server sent.
    const qvpb::CanSaleCrdDetailBean& d = m_detailReply.rspbean();
    qvpb::CrdDisclosureMsg::Request req;
    req.set_crdid(d.crdid());
    req.set_crdcode(d.crdcode());
    req.set_custid(*custId);
    req.set_crdnumber(d.holdnumber());
    return SendPacket(req.SerializeAsString(), kCrdDisclosure_13735, kConnBusiness, true);
}

CCreditBaseInfoDlg* CCreditBaseInfoDlg::Instance()
{
    CclaimdeskApp* app = theAppPtr();
    // Null when there is no application object, or when the holder yields nothing or a dialog of
    // another type.
    return app ? qobject_cast<CCreditBaseInfoDlg*>(app->m_dlgCreditBaseInfo.data()) : nullptr;
}

void CCreditBaseInfoDlg::KeepInApplication(CclaimdeskApp& app)
{
    app.m_dlgCreditBaseInfo.SetFactory([] { return new CCreditBaseInfoDlg(); });
}

CCreditBaseInfoDlg* CCreditBaseInfoDlg::EnsureInstance()
{
    CclaimdeskApp* app = theAppPtr();
    if (!app)
        return nullptr;
    // The factory is set first so that data() in Instance can make the dialog.
    KeepInApplication(*app);
    return Instance();
}

#include "moc_CCreditBaseInfoDlg.cpp"
