/*
 * Lists a merchant's coupons and runs the actions on them: issue, edit, view and void. Replies
 * enter through OnAppMessage(), which picks the handler by message number; a successful save or
 * void leads back to QueryPage(), so the list shows the server's new state. The actions on an
 * existing coupon do not read the table cells: they take the id of the selected row and look up
 * the full record in the kept list reply. Such a record pointer is good only as long as that reply
 * is kept. The two dialogs are made once and loaded again before each opening.
 */
#include "banking/customers/CViewVocherLook.h"

#include "app/MessageBox.h"
#include "banking/CouponRules.h"
#include "banking/CustomerSession.h"
#include "banking/cards/BankingUi.h"
#include "banking/customers/CVoucherIssue.h"
#include "banking/customers/CVoucherissueLook.h"
#include "net/AppMessage.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace pb = com::quorvel::tc::common::buff;

namespace {

CPagedListView::Options ViewVocherLookViewOptions()
{
    // Starts from the options shared by the coupon lists and replaces just the text shown for a
    // start date later than the end date.
    CPagedListView::Options o = CCouponListView::CouponOptions();
    o.dateRangeText = QStringLiteral("开始时间不能大于结束时间！");
    return o;
}

// Widths in pixels of a 1000-pixel list, as fractions.
QList<CPagedListView::Column> ViewVocherLookColumns()
{
    return { { QStringLiteral("提交时间"), 0.14 }, { QStringLiteral("券号"), 0.12 },
        { QStringLiteral("面值(元)"), 0.09, Qt::AlignRight }, { QStringLiteral("发放数量(张)"), 0.08, Qt::AlignRight },
        { QStringLiteral("提交状态"), 0.07 }, { QStringLiteral("有效期"), 0.16 }, { QStringLiteral("审核状态"), 0.08 },
        { QStringLiteral("已领数量"), 0.07, Qt::AlignRight }, { QStringLiteral("已用数量"), 0.07, Qt::AlignRight } };
}

// The number beside a text is the value sent to the server, kept as item data because it need not
// match the position: in the review combo "审核通过" stands third but carries 2, and "审核不通过" stands
// fourth and carries 1.
QComboBox* StateCombo(QWidget* parent, int id, const QString& label, const QList<QPair<const char*, int>>& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(id));
    combo->setAccessibleName(label);
    for (const auto& [text, data] : items)
        combo->addItem(QString::fromUtf8(text), data);
    combo->setCurrentIndex(0);
    return combo;
}

// The buttons of this view are 16 pixels wider than their text needs.
void WidenToText(QPushButton* b)
{
    // Measures the button as it is now, so text and style must be set before: a hint of 84 gives a
    // minimum width of 100.
    b->setMinimumWidth(b->sizeHint().width() + 16);
}

QPushButton* ActionButton(QWidget* parent, int id, const QString& text)
{
    QPushButton* b = BankingUi::NewButton(parent, id, text);
    StyleTextButton(b);
    WidenToText(b);
    return b;
}

// Decodes a coupon record into the texts both dialogs take, so editing and viewing start from the
// same values. Mind the names of the taking period: takeopendate is its start and takedate its
// end.
CCouponFields::Texts ViewVocherLookTextsOf(const pb::MerchantCouponsInfoBean& c)
{
    CCouponFields::Texts t;
    t.couponNo = FromGbk(c.couponsno());
    t.faceValue = FromGbk(c.facevalue());
    t.minSpend = FromGbk(c.minuseamount());
    t.quantity = FromGbk(c.totalnum());
    t.usage = FromGbk(c.usecondition());
    t.useStart = FromGbk(c.usestartdate());
    t.useEnd = FromGbk(c.useenddate());
    t.takeStart = FromGbk(c.takeopendate());
    t.takeEnd = FromGbk(c.takedate());
    t.bkColor = FromGbk(c.bkcolor());
    return t;
}

} // namespace

CViewVocherLook::CViewVocherLook(QWidget* parent)
    : CCouponListView(parent, ViewVocherLookColumns(), ViewVocherLookViewOptions())
{
    setObjectName(QStringLiteral("507"));
    QWidget* top = TopArea();
    m_number = BankingUi::NewEdit(top, 1471, QStringLiteral("券号"));
    m_number->setFixedWidth(140);
    m_submit = StateCombo(
        top, 1473, QStringLiteral("提交状态"), { { "全部", -1 }, { "待提交", 0 }, { "已提交", 1 }, { "已作废", 2 } });
    m_audit = StateCombo(top, 1472, QStringLiteral("审核状态"),
        { { "全部", -1 }, { "未审核", 0 }, { "审核通过", 2 }, { "审核不通过", 1 } });
    MakeDateFilters(1468, QStringLiteral("提交时间"), 1456);
    // The query button does not come from ActionButton(), so it gets the same extra width here.
    WidenToText(QueryButton());
    m_btnIssue = ActionButton(top, 1457, QStringLiteral("发放优惠券"));
    m_btnEdit = ActionButton(top, 1460, QStringLiteral("编辑优惠券"));
    m_btnView = ActionButton(top, 1461, QStringLiteral("查看优惠券"));
    m_btnVoid = ActionButton(top, 1458, QStringLiteral("作废"));

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    for (QPushButton* b : { m_btnIssue, m_btnEdit, m_btnView, m_btnVoid })
        actions->addWidget(b);
    actions->addStretch(1);
    LayoutFilterGrid({ { QStringLiteral("券号"), m_number }, { QStringLiteral("提交状态"), m_submit },
                         { QStringLiteral("审核状态"), m_audit } },
        actions);

    List()->setAccessibleName(QStringLiteral("优惠券"));
    InitMonthRangePickers(StartDate(), EndDate());

    // Both dialogs are children of the view, so Qt deletes them with it. They are hidden between
    // uses, not destroyed.
    m_issue = new CVoucherIssue(this);
    m_look = new CVoucherissueLook(this);

    connect(m_btnIssue, &QPushButton::clicked, this, &CViewVocherLook::OnIssue);
    connect(m_btnEdit, &QPushButton::clicked, this, &CViewVocherLook::OnEdit);
    connect(m_btnView, &QPushButton::clicked, this, &CViewVocherLook::OnView);
    connect(m_btnVoid, &QPushButton::clicked, this, &CViewVocherLook::OnVoid);
    QueryOnEnter();
}

void CViewVocherLook::OnViewQuery(int)
{
    QueryPage();
}

void CViewVocherLook::QueryPage()
{
    SendPageQuery<pb::QueryMerchantCouponsInfoMsg::Request>(kQueryMerchantCouponsInfo_13071, [this](auto& request) {
        // The two combos are sent even when set to "全部", which goes out as "-1".
        request.set_merchantcustid(CustomerSession().custid());
        request.set_voucherno(ToGbk(m_number->text()));
        request.set_audstats(std::to_string(GetComboSelectedData(m_audit)));
        request.set_substate(std::to_string(GetComboSelectedData(m_submit)));
    });
}

void CViewVocherLook::FillList(const Reply& reply)
{
    // After a refusal there are no rows to add, and the pager total below is left alone as well.
    if (!BeginFillReply(reply))
        return;
    for (const Coupon& c : reply.configlist())
        AddRow({ FromGbk(c.createdate()), FromGbk(c.couponsno()), FromGbk(c.facevalue()), FromGbk(c.totalnum()),
                   CouponRules::StateText(c.state()),
                   FromGbk(c.usestartdate()) + QStringLiteral("  至  ") + FromGbk(c.useenddate()),
                   CouponRules::AuditStateText(c.auditstate()), FromGbk(c.takenum()), FromGbk(c.usenum()) },
            FromGbk(c.id()));
    EndFill(reply.pageinfo().total());
}

void CViewVocherLook::ShowVoidResult(const Reply& reply)
{
    if (reply.responsemsg().rescode() != 0)
        Warn(FromGbk(reply.responsemsg().resmsg()));
    else
        ShowMessage(this, QStringLiteral("作废优惠券成功！"), QStringLiteral("提示"), QMessageBox::Information);
}

void CViewVocherLook::OnSaveReply(const Reply& reply)
{
    // The dialog hears of the result only while it is open, but a successful save reloads the list
    // either way, since the coupon has changed on the server.
    if (m_issue->isVisible())
        m_issue->OnSaveResult(reply);
    if (reply.responsemsg().rescode() == 0)
        QueryPage();
}

void CViewVocherLook::OnVoidReply(const Reply& reply)
{
    // The result is reported before the reload is requested. A refused void changes nothing, so no
    // new query follows it.
    ShowVoidResult(reply);
    if (reply.responsemsg().rescode() == 0)
        QueryPage();
}

void CViewVocherLook::OnAppMessage(AppEvent& e)
{
    // The handlers below share one reply type. An event that carries no such reply is dropped
    // before the message number is looked at.
    const Reply* reply = e.replyAs<Reply>();
    if (!reply)
        return;
    switch (e.wParam()) {
    case kQueryMerchantCouponsInfo_13071:
        FillList(*reply);
        break;
    case kQueryMerchantCouponsInfo_13072:
        OnSaveReply(*reply);
        break;
    case kQueryMerchantCouponsInfo_13073:
        OnVoidReply(*reply);
        break;
    default:
        break;
    }
}

const CViewVocherLook::Coupon* CViewVocherLook::FindCoupon(const QString& id) const
{
    // The pointer leads into the kept reply and not to a copy, so callers should take what they
    // need before a new list reply can replace it.
    const Reply* kept = KeptReply<Reply>();
    return kept ? FindByIntegerId(kept->configlist(), id) : nullptr;
}

const CViewVocherLook::Coupon* CViewVocherLook::SelectedCoupon(const QString& noSelection)
{
    const QList<int> rows = List()->GetSelectedRows();
    if (rows.isEmpty()) {
        if (!noSelection.isEmpty())
            Warn(noSelection);
        return nullptr;
    }
    // With several rows selected, the action applies to the last one in the returned list and
    // ignores the others.
    return FindCoupon(RowId(rows.last()));
}

void CViewVocherLook::OnIssue()
{
    // A new coupon is loaded under id "0" and without texts, where OnEdit() passes the real id and
    // the record's texts. Loading comes before open(), because the same dialog object may have
    // shown another coupon earlier.
    m_issue->SetCoupon(QStringLiteral("0"));
    m_issue->OnInitDialog();
    m_issue->open();
}

void CViewVocherLook::OnEdit()
{
    const Coupon* c = SelectedCoupon(QStringLiteral("请选择要编辑的优惠券！"));
    if (!c)
        return;
    // States as in the filter combo: 0 saved, 1 submitted, 2 voided. The first matching rule picks
    // the message, so a submitted coupon that is also approved (state 1, review 2) is reported as
    // submitted. Editing goes on with state 0 and review 0 or 1, for example.
    const long long state = CouponRules::IntegerValue(c->state());
    if (state == 2) {
        Warn(QStringLiteral("已作废的优惠券不能再编辑！"));
        return;
    }
    if (state == 1) {
        Warn(QStringLiteral("已提交的优惠券不能再编辑！"));
        return;
    }
    if (CouponRules::IntegerValue(c->auditstate()) == 2) {
        Warn(QStringLiteral("已通过审核的优惠券不能再编辑！"));
        return;
    }
    m_issue->SetCoupon(FromGbk(c->id()), ViewVocherLookTextsOf(*c));
    m_issue->OnInitDialog();
    m_issue->open();
}

void CViewVocherLook::OnVoid()
{
    const Coupon* c = SelectedCoupon(QStringLiteral("请选择要作废的优惠券！"));
    if (!c)
        return;
    const long long state = CouponRules::IntegerValue(c->state());
    if (state == 2) {
        Warn(QStringLiteral("已作废的优惠券不能再作废！"));
        return;
    }
    // Unlike editing, voiding is open to submitted coupons until they are approved: state 1 with
    // review 0 goes on to the question, state 1 with review 2 is refused.
    if ((state == 0 || state == 1) && CouponRules::IntegerValue(c->auditstate()) == 2) {
        Warn(QStringLiteral("已通过审核的优惠券不能作废！"));
        return;
    }
    // Copied before the question, because c points into the kept reply, and a list reply handled
    // while the box is open could replace it. c is not used after this line.
    const std::string id = c->id();
    if (!Ask(QStringLiteral("确定作废该优惠券？")))
        return;
    pb::QueryMerchantCouponsInfoMsg::Request request;
    request.mutable_merchantcouponsmodel()->set_id(id);
    SendPacket(request.SerializeAsString(), kQueryMerchantCouponsInfo_13073, kConnBusiness, true);
}

void CViewVocherLook::OnView()
{
    ShowCoupon(true);
}

void CViewVocherLook::OnListDoubleClicked()
{
    ShowCoupon(false);
}

void CViewVocherLook::ShowCoupon(bool fromButton)
{
    // The button explains a missing selection; the double click passes an empty text, which makes
    // SelectedCoupon() return null silently.
    const Coupon* c = SelectedCoupon(fromButton ? QStringLiteral("请选择要查看的优惠券！") : QString());
    if (!c)
        return;
    CVoucherissueLook::Review review { FromGbk(c->auditor()), FromGbk(c->auditdate()), FromGbk(c->auditmemo()),
        CouponRules::AuditStateText(c->auditstate()) };
    m_look->LoadCoupon(ViewVocherLookTextsOf(*c), review);
    m_look->open();
}

#include "moc_CViewVocherLook.cpp"
