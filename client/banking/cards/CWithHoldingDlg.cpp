/*
 * Runs a page that switches between an introduction and a card list. SendQuery sends the current
 * filter, and the reply comes in through FillCardList, which keeps a copy in m_kept, refills the
 * rows and sets the two layout flags for Relayout to act on. Binding, unbinding, the letter and
 * the photo all decide from m_kept, so they work on the last reply and ask for nothing fresh
 * first. m_filter and m_previousFilter together tell SetupList whether the columns have to change.
 */
#include "banking/cards/CWithHoldingDlg.h"

#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "app/Skin.h"
#include "banking/BankCardRules.h"
#include "banking/cards/BankingUi.h"
#include "banking/cards/CBindWithholdAccDlg.h"
#include "banking/cards/WithholdingRequests.h"
#include "banking/photo/BankingModal.h"
#include "banking/photo/CardPhotoFlow.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/CTradePwdDlg.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// The control id doubles as the object name, so id 1113 gives a label that findChild or a style
// sheet can reach as "1113".
QLabel* NewIdLabel(QWidget* parent, int id, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::number(id));
    return label;
}

struct Column {
    const char* title;
    int width;
};
// The order must match the texts built in FillCardList, which begin with an empty one for the
// zero-width first column. kBaseColumns stops after the eighth entry, so the two review columns
// are left out for the Approved filter.
constexpr Column kColumns[] = { { "", 0 }, { "序号", 40 }, { "银行账号", 160 }, { "开户行", 120 }, { "开户行省", 100 },
    { "开户行市", 100 }, { "支行名称", 160 }, { "绑定日期", 100 }, { "审核状态", 80 }, { "审核意见", 160 } };
constexpr int kBaseColumns = 8;

} // namespace

CWithHoldingDlg::CWithHoldingDlg(QWidget* parent)
    : QWidget(parent)
    , m_statusLabel(NewIdLabel(this, 1113, QStringLiteral("审核状态")))
    , m_combo(new QComboBox(this))
    , m_query(BankingUi::NewButton(this, 1019, QStringLiteral("查询")))
    , m_unbind(BankingUi::NewButton(this, 1008, QStringLiteral("解除绑定")))
    , m_letter(BankingUi::NewButton(this, 1150, QStringLiteral("查看授权书")))
    , m_reupload(BankingUi::NewButton(this, 1151, QStringLiteral("重传银行卡照片")))
    , m_bind(BankingUi::NewButton(this, 1004, QStringLiteral("立即绑定")))
    , m_list(new CMyListCtrl(this))
    , m_intro(NewIdLabel(this, 1103,
          QStringLiteral("您尚未开通银联电子快捷支付服务（绑定银行卡作为代扣账户），如需开通，请点击立即绑定按钮。\t")))
    , m_group(new QGroupBox(QStringLiteral("说明"), this))
    , m_feeLink(BankingUi::NewLink(nullptr, 1140, QStringLiteral("业务说明。")))
    , m_toggle(BankingUi::NewButton(this, 1086, QStringLiteral("测试界面切换")))
{
    setObjectName(QStringLiteral("5015"));
    // A child widget fills itself with its Window colour only when auto fill is on; without it the
    // skin colour set below would not be painted.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Skin::Current());
    setPalette(pal);

    QFont big = font();
    big.setPixelSize(16);
    m_intro->setFont(big);
    m_intro->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    m_combo->setObjectName(QStringLiteral("1059"));
    m_combo->setAccessibleName(QStringLiteral("审核状态"));
    // Each entry's index is its filter value less one, which SendQuery relies on when it moves the
    // combo. Keep this order; index 1 agrees with the initial filter, Approved (2).
    m_combo->addItem(QStringLiteral("待审核"), Waiting);
    m_combo->addItem(QStringLiteral("审核通过"), Approved);
    m_combo->addItem(QStringLiteral("审核不通过"), Refused);
    m_combo->setCurrentIndex(1);
    m_list->setObjectName(QStringLiteral("1025"));
    m_list->setAccessibleName(QStringLiteral("代扣账户"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_toggle->hide();

    m_group->setObjectName(QStringLiteral("1133"));
    m_group->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(28,67,119); } QLabel { color: rgb(28,67,119); }"));
    auto* lines = new QVBoxLayout(m_group);
    lines->addWidget(NewIdLabel(m_group, 1134,
        QStringLiteral(
            "1.快捷支付是由中国银联旗下的银联电子（第三方支付机构）联合各大银行提供的一种安全、便捷的付款方式。")));
    lines->addWidget(NewIdLabel(m_group, 1135,
        QStringLiteral("2."
                       "本系统已接入银联电子的快捷支付（委托代扣）通道，客户通过绑定银行卡账户即可开通快捷支付服务，每"
                       "次通过本系统投资债权")));
    lines->addWidget(NewIdLabel(
        m_group, 1156, QStringLiteral("付款时无需登录网上银行，只需输入客户在本系统的转让密码即可完成付款。")));
    auto* feeRow = new QHBoxLayout;
    feeRow->addWidget(NewIdLabel(m_group, 1136, QStringLiteral("3.关于银联电子快捷支付服务所支持的银行及手续费请见")));
    m_feeLink->setParent(m_group);
    feeRow->addWidget(m_feeLink);
    feeRow->addStretch();
    lines->addLayout(feeRow);

    connect(m_query, &QPushButton::clicked, this, &CWithHoldingDlg::OnQuery);
    connect(m_bind, &QPushButton::clicked, this, &CWithHoldingDlg::OnBind);
    connect(m_unbind, &QPushButton::clicked, this, &CWithHoldingDlg::OnUnbind);
    connect(m_letter, &QPushButton::clicked, this, &CWithHoldingDlg::OnViewLetter);
    connect(m_reupload, &QPushButton::clicked, this, &CWithHoldingDlg::OnReuploadPhoto);
    connect(m_toggle, &QPushButton::clicked, this, &CWithHoldingDlg::OnToggleLayout);
    connect(m_feeLink, &QPushButton::clicked, this, [this] { BankingUi::OpenFeeDescription(this); });

    // Nothing but the introduction's frame until the first list comes.
    for (QWidget* w : { static_cast<QWidget*>(m_unbind), static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_intro),
             static_cast<QWidget*>(m_bind), static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_query),
             static_cast<QWidget*>(m_statusLabel), static_cast<QWidget*>(m_letter), static_cast<QWidget*>(m_reupload) })
        w->hide();
    // Here the filter is 2 and the previous one 0, so SetupList builds the eight base columns
    // before any reply. Relayout then finds both layout flags false and only places the frame.
    SetupList();
    Relayout();
}

CWithHoldingDlg::~CWithHoldingDlg() = default;

bool CWithHoldingDlg::QueryCards()
{
    if (!isVisible())
        return false;
    return SendQuery(m_filter);
}

// Without a session customer id it returns false before the combo is touched. True only tells that
// the request went out; the cards arrive later through FillCardList.
bool CWithHoldingDlg::SendQuery(int filter)
{
    pb::CustBankCardAuthMsg_Request req;
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    req.set_custid(*custId);
    req.set_accounttype("4");
    req.set_state(std::to_string(filter));
    // Brings the combo in line when the filter was changed by something other than the combo, as
    // OnBind does: filter 1 selects index 0.
    if (filter >= Waiting && filter <= Refused)
        m_combo->setCurrentIndex(filter - 1);
    update();
    return SendPacket(req.SerializeAsString(), kCustBankCardAuth_13721, kConnBusiness, true);
}

void CWithHoldingDlg::SetupList()
{
    // Columns change only when the filter moves to or from Approved. Going from 2 to 1 builds all
    // ten; going from 1 to 3 returns here, because both show the same ten.
    if (m_filter == m_previousFilter || (m_filter != Approved && m_previousFilter != Approved))
        return;
    m_list->SetTextColor(kStaticTextColor);
    m_list->SetBkColor(Skin::Current());
    // The old columns must go first, or the inserts below would push in front of them instead of
    // replacing them.
    m_list->setColumnCount(0);
    const int count = m_filter == Approved ? kBaseColumns : int(std::size(kColumns));
    for (int c = 0; c < count; ++c)
        m_list->InsertColumn(c, QString::fromUtf8(kColumns[c].title), Qt::AlignLeft, kColumns[c].width);
    m_list->SetRowHeight(33);
}

void CWithHoldingDlg::FillCardList(const CardList& reply)
{
    // Columns come before rows because SetupList may remove them all. m_kept and the rows are
    // replaced together, since each row's item data is an index into m_kept.
    SetupList();
    m_kept = reply;
    m_list->DeleteAllItems();
    // Holds back repainting while the rows go in; it must be switched on again after the loop or
    // the list stops drawing.
    m_list->setUpdatesEnabled(false);
    for (int i = 0; i < m_kept.rsplist_size(); ++i) {
        const Account& a = m_kept.rsplist(i);
        // Only the displayed text is masked. The full number stays in m_kept, where the letter
        // request and the password dialog read it.
        QStringList texts { QString(), QString::number(i + 1),
            BankCardRules::MaskAccountNumber(FromGbk(a.bankaccountno())), FromGbk(a.bankname()),
            FromGbk(a.bankprovince()), FromGbk(a.bankcity()), FromGbk(a.bankbranchname()), FromGbk(a.operatedate()) };
        if (m_filter != Approved) {
            // Row states run from 0 to 2 while the filter values run from 1 to 3: a waiting card
            // has state 0 but is asked for with filter 1. The photo button's visibility set here
            // lasts only until Relayout, which decides it by the filter.
            switch (a.state()) {
            case 0:
                texts << QStringLiteral("待审核") << QString();
                m_reupload->show();
                break;
            case 1:
                texts << QStringLiteral("审核通过") << QString();
                m_reupload->hide();
                break;
            case 2:
                texts << QStringLiteral("审核不通过") << FromGbk(a.authmemo());
                m_reupload->hide();
                break;
            default:
                texts << QString() << QString();
                break;
            }
        }
        const int row = m_list->AppendRow(texts);
        // The row's place in the kept reply, not the bank: two cards may share a bank.
        m_list->SetItemData(row, i);
    }
    m_list->setUpdatesEnabled(true);
    // Added in 64 bits: three counts from the server may together leave the int range.
    m_listLayout = std::int64_t { m_kept.bindsucc() } + m_kept.bindfaild() + m_kept.waitcheck() > 0;
    // The counts choose the layout, not the rows. An empty list with waitcheck 1 and the other
    // counts 0 sums to 1, so the list and its filter stay and another state can be queried; a sum
    // of 0 brings the introduction.
    m_introLayout = !m_listLayout;
    Relayout();
}

// Works from the layout flags and the page size alone, so it can run again at each resize. The
// last branch applies before the first reply. In the list branch each control is placed from the
// right edge of the one before it, so the order of those lines matters.
void CWithHoldingDlg::Relayout()
{
    const QRect p = rect();
    const QList<QWidget*> listControls { m_unbind, m_list, m_combo, m_query, m_statusLabel, m_letter, m_reupload };
    if (m_introLayout) {
        for (QWidget* w : listControls)
            w->hide();
        m_intro->adjustSize();
        m_intro->move(p.left() + 10, p.top() + 30);
        m_intro->show();
        m_bind->adjustSize();
        m_bind->move(m_intro->geometry().right() + 10, p.top() + 25);
        m_bind->show();
        m_group->setGeometry(p.left() + 10, p.top() + 70, std::max(200, p.width() - 20), 150);
        m_group->show();
    } else if (m_listLayout) {
        m_group->hide();
        m_bind->hide();
        m_intro->hide();
        const int y = p.top() + 30;
        m_statusLabel->adjustSize();
        // Centres the label on the 31-pixel row: a label 17 high moves down by 7.
        m_statusLabel->move(p.left() + 10, y + (31 - m_statusLabel->height()) / 2);
        m_combo->setGeometry(m_statusLabel->geometry().right() + 6, y, 110, 31);
        m_query->setGeometry(m_combo->geometry().right() + 11, y, 70, 31);
        m_unbind->setGeometry(m_query->geometry().right() + 11, y, 90, 31);
        m_reupload->setGeometry(m_unbind->geometry().right() + 11, y, 120, 31);
        // The letter button wants to stand well to the right but must stay on the page and clear
        // of the photo button. With the unbind button at x 300 its right edge is 389, so 810 is
        // wanted; a page 700 wide limits that to 599. At 600 wide the limit is 499, and the next
        // line raises it to 530, past the photo button.
        const int letterX = std::min(m_unbind->geometry().right() + 421, p.right() - 100);
        m_letter->setGeometry(std::max(letterX, m_reupload->geometry().right() + 11), y, 100, 31);
        m_list->setGeometry(p.left() + 10, p.top() + 60, p.width() - 20, p.height() / 2);
        for (QWidget* w :
            { static_cast<QWidget*>(m_statusLabel), static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_query),
                static_cast<QWidget*>(m_unbind), static_cast<QWidget*>(m_letter), static_cast<QWidget*>(m_list) })
            w->show();
        m_reupload->setVisible(m_filter == Waiting);
        m_query->setFocus();
    } else {
        m_group->setGeometry(p.left() + 10, p.top() + 70, std::max(200, p.width() - 20), 150);
    }
    update();
}

void CWithHoldingDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

bool CWithHoldingDlg::OnQuery()
{
    // Filter values start at 1, so 0 or less counts as no choice and leaves both filters
    // unchanged.
    const qint64 data = GetComboSelectedData(m_combo);
    if (data <= 0) {
        ShowWarning(this, QStringLiteral("请选择绑定状态"));
        m_combo->setFocus();
        return false;
    }
    // The old filter must be saved before the new one overwrites it; otherwise SetupList would
    // find the two equal and keep the old columns.
    m_previousFilter = m_filter;
    m_filter = int(data);
    return SendQuery(m_filter);
}

void CWithHoldingDlg::OnBind()
{
    // Both refusals rest on the counts of the last reply, so a card added since then is not
    // noticed here.
    if (m_kept.waitcheck() >= 1) {
        ShowMessage(this, QStringLiteral("绑定的银行卡处于审核状态，不可以再绑定！"));
        return;
    }
    if (m_kept.bindsucc() >= 1) {
        ShowMessage(this, QStringLiteral("代扣银行卡只能绑定一张，不可以再绑定！"));
        return;
    }
    // Set before the dialog runs, so that a later QueryCards asks for the waiting cards.
    m_filter = Waiting;
    BankingModal::Run(*BindDlg());
}

CBindWithholdAccDlg* CWithHoldingDlg::BindDlg()
{
    // The QPointer becomes null if the dialog is destroyed, and a new one is then made; as a child
    // of the page it goes with the page at the latest.
    if (!m_bindDlg)
        m_bindDlg = new CBindWithholdAccDlg(this);
    return m_bindDlg;
}

CBindWithholdAccDlg* CWithHoldingDlg::OpenBindDlg() const
{
    // The dialog object outlives its closing, so being open is judged by visibility and not by the
    // pointer alone.
    return m_bindDlg && m_bindDlg->isVisible() ? m_bindDlg.data() : nullptr;
}

bool CWithHoldingDlg::OnUnbind()
{
    if (m_kept.rsplist_size() == 0 || m_kept.bindsucc() < 1) {
        ShowWarning(this, QStringLiteral("您尚未绑定代扣账户，不能进行解除绑定操作。"));
        return false;
    }
    // Always the first card of the last list: only one can be bound.
    const Account a = m_kept.rsplist(0);
    CTradePwdDlg pwd(this);
    pwd.SetBankAccountInfo(FromGbk(a.bankaccountname()), FromGbk(a.bankaccountno()), FromGbk(a.bankname()),
        FromGbk(a.bankprovince()) + QLatin1Char(' ') + FromGbk(a.bankcity()), FromGbk(a.bankbranchname()),
        a.ismaster() == "1" ? QStringLiteral("是") : QStringLiteral("否"));
    pwd.m_strMessage.clear();
    pwd.m_nLayout = 8;
    BankingModal::Run(pwd);
    // Nothing is sent unless the dialog leaves both a password and a nonzero m_bChecked.
    if (pwd.m_strPassword.isEmpty() || pwd.m_bChecked == 0)
        return false;
    pb::CustBankCardAuthDeleteMsg_Request req;
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    req.set_custid(*custId);
    // The id comes from the copy made before the dialog, so it belongs to the account shown there
    // even if a new reply has replaced m_kept meanwhile.
    req.set_id(a.id());
    req.set_accounttype("4");
    req.set_tradepwd(pwd.m_strPassword.toStdString());
    return SendPacket(req.SerializeAsString(), kCustBankCardAuthDelete_13724, kConnBusiness, true);
}

const CWithHoldingDlg::Account* CWithHoldingDlg::SelectedAccount(const QString& noSelection)
{
    const int row = m_list->GetSelectedRow();
    if (row < 0) {
        ShowWarning(this, noSelection);
        return nullptr;
    }
    // The result points into m_kept and is good only until the next FillCardList. An index outside
    // the kept reply gives null without a warning.
    const qint64 index = m_list->GetItemData(row);
    return index >= 0 && index < m_kept.rsplist_size() ? &m_kept.rsplist(int(index)) : nullptr;
}

bool CWithHoldingDlg::OnViewLetter()
{
    const Account* a = SelectedAccount(QStringLiteral("请选择一条要查看的记录"));
    if (!a)
        return false;
    return RequestWithholdLetter(FromGbk(a->bankname()), FromGbk(a->bankaccountno()), FromGbk(a->bankaccountname()));
}

void CWithHoldingDlg::OnReuploadPhoto()
{
    const Account* a = SelectedAccount(QStringLiteral("请选择一条要重传银行卡照片的记录"));
    if (!a || a->id().empty())
        return;
    CardPhotoFlow::Reupload(this, FromGbk(a->id()), true);
}

void CWithHoldingDlg::OnToggleLayout()
{
    // Presses are counted, whatever layout is showing: the first makes the counter 1, which is
    // odd, and shows the introduction; the second makes it 2, shows the list and resets it to 0.
    static int counter = 0;
    ++counter;
    m_introLayout = counter % 2 == 1;
    m_listLayout = !m_introLayout;
    if (!m_introLayout)
        counter = 0;
    Relayout();
}

#include "moc_CWithHoldingDlg.cpp"
