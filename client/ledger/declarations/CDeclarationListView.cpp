/*
 * Runs one customer's paged list of declarations, with its filters and action buttons, for either
 * the creditor or the debtor side as the profile sets it. A query leads to FillList, which keeps
 * the reply; the button handlers then look the selected row up in that kept reply and test its
 * state before a request goes out. A form opens in two steps: LoadDetail puts the record into the
 * form, and the WM_APP_REPLY_DETAIL message runs it modally. The form pointer, the running flag
 * and the upload path are shared by these steps and by OnSaveReply, which refreshes the list and
 * starts the uploads.
 */
#include "ledger/declarations/CDeclarationListView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "files/UploadAttachThread.h"
#include "frame/SessionRequests.h"
#include "ledger/LedgerSession.h"
#include "ledger/declarations/CDeclarationFormBase.h"
#include "ledger/declarations/DeclarationRules.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyListCtrl.h"
#include "ui/CTTComboBox.h"
#include "ui/WidgetHelpers.h"

using namespace DeclarationRules;
namespace pb = com::quorvel::tc::common::buff;

namespace {
// The row keys, the lookup in SelectedRecord and the ids sent to the server all go through this
// trimming, so they compare equal: a stored " 12 " is "12" in all three places.
QString IdOf(const CDeclarationListView::Record& r)
{
    return FromGbk(r.id()).trimmed();
}

QPushButton* ActionButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    StyleTextButton(b);
    return b;
}
}

// The base is constructed before m_profile, so the column titles have to read the `profile`
// parameter. The order of the seven columns must match the cells that FillList passes to AddRow.
CDeclarationListView::CDeclarationListView(QWidget* parent, const Profile& profile, const Options& options)
    : CPagedListView(parent,
        { { QStringLiteral("申报编号"), 0.1 }, { QStringLiteral("申报时间"), 0.25 },
            { QStringLiteral("债权数额(元)"), 0.2, Qt::AlignRight }, { profile.counterpartyHeader, 0.25 },
            { QStringLiteral("到期日期"), 0.2 }, { QStringLiteral("处理状态"), 0.15 },
            { QStringLiteral("债权代码"), 0.2 } },
        options)
    , m_profile(profile)
{
    QWidget* top = TopArea();
    m_start = new CCheckableDateEdit(top);
    m_start->setObjectName(QStringLiteral("dateStart"));
    m_end = new CCheckableDateEdit(top);
    m_end->setObjectName(QStringLiteral("dateEnd"));
    m_start->SetAccessibleLabel(QStringLiteral("申报时间"));
    m_end->SetAccessibleLabel(QStringLiteral("至"));
    m_status = new CTTComboBox(top);
    m_status->setObjectName(QStringLiteral("comboStatus"));
    m_status->setAccessibleName(QStringLiteral("处理状态"));
    // The blank first entry carries -1, so leaving the filter empty sends "-1" as the state.
    m_status->addItem(QString(), -1);
    // Needs the state codes to run without gaps from kDraft to kClosed, since each number between
    // them becomes an entry.
    for (int code = kDraft; code <= kClosed; ++code)
        m_status->addItem(StatusText(code), code);
    m_status->setMinimumWidth(130);
    m_btnQuery = ActionButton(QStringLiteral("查询"), top);
    m_btnAdd = ActionButton(QStringLiteral("新增"), top);
    m_btnEdit = ActionButton(QStringLiteral("编辑"), top);
    m_btnRedeclare = ActionButton(QStringLiteral("重新申报"), top);
    m_btnDelete = ActionButton(QStringLiteral("删除"), top);
    m_btnRevoke = ActionButton(QStringLiteral("撤销"), top);
    m_linkIntro = new CHyperLink2(QStringLiteral("查看业务说明"), QString(), top);
    m_linkAgreement = new CHyperLink2(QStringLiteral("查看服务协议"), QString(), top);
    for (CHyperLink2* link : { m_linkIntro, m_linkAgreement }) {
        link->SetColours(kLinkColor, kLinkColor, kLinkColor);
        link->setCursor(Qt::PointingHandCursor);
        link->setAccessibleName(link->text());
    }
    // An explicit hide lasts when the parent is shown later, so the link stays invisible although
    // it is placed in the layout below.
    m_linkAgreement->hide();

    auto* filters = new QHBoxLayout;
    filters->setSpacing(6);
    filters->addWidget(new QLabel(QStringLiteral("申报时间"), top));
    filters->addWidget(m_start);
    filters->addWidget(new QLabel(QStringLiteral("至"), top));
    filters->addWidget(m_end);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("处理状态"), top));
    filters->addWidget(m_status);
    filters->addSpacing(12);
    filters->addWidget(m_btnQuery);
    filters->addStretch(1);
    filters->addWidget(m_linkAgreement);
    filters->addSpacing(15);
    filters->addWidget(m_linkIntro);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    for (QPushButton* b : { m_btnAdd, m_btnEdit, m_btnRedeclare, m_btnDelete, m_btnRevoke })
        actions->addWidget(b);
    actions->addStretch(1);
    auto* rows = new QVBoxLayout(top);
    rows->setContentsMargins(4, 4, 4, 0);
    rows->addLayout(filters);
    rows->addLayout(actions);
    // Runs after the layouts are filled so that the unnamed caption labels already exist. The
    // links are labels too and are skipped to keep their link colour.
    for (QLabel* l : top->findChildren<QLabel*>()) {
        if (qobject_cast<CHyperLink2*>(l))
            continue;
        SetEnabledColor(l, QPalette::WindowText, kStaticTextColor);
    }

    InitDateRangePickers(m_start, m_end);
    List()->setAccessibleName(
        profile.selfIsCreditor ? QStringLiteral("应收账款申报记录") : QStringLiteral("应付账款申报记录"));
    RefreshIntroLink();

    connect(m_btnQuery, &QPushButton::clicked, this, &CPagedListView::QueryFirstPage);
    connect(m_btnAdd, &QPushButton::clicked, this, &CDeclarationListView::OnAdd);
    connect(m_btnEdit, &QPushButton::clicked, this, &CDeclarationListView::OnEdit);
    connect(m_btnRedeclare, &QPushButton::clicked, this, &CDeclarationListView::OnRedeclare);
    connect(m_btnDelete, &QPushButton::clicked, this, &CDeclarationListView::OnDelete);
    connect(m_btnRevoke, &QPushButton::clicked, this, &CDeclarationListView::OnRevoke);
}

// Repeated at the start of each page query, so the link follows the address the session holds at
// that moment and not just the one known at construction.
void CDeclarationListView::RefreshIntroLink()
{
    m_linkIntro->SetURL(FromGbk(LedgerSession().offsetservintrourl()).trimmed());
}

void CDeclarationListView::QueryPage()
{
    RefreshIntroLink();
    QString start, end;
    // An unusable date range ends the query before anything is sent; the rows on screen stay as
    // they are.
    if (!ReadDateRange(m_start, m_end, start, end))
        return;
    pb::MyRecvAndPayMsg::Request request;
    request.set_startdate(start.toStdString());
    request.set_enddate(end.toStdString());
    request.set_bizstate(std::to_string(GetComboSelectedData(m_status)));
    request.set_fromflag(m_profile.fromFlag);
    // The customer's own id goes into the field of its side and the other field stays unset, so
    // the counterparty is not restricted.
    if (m_profile.selfIsCreditor)
        request.set_creditorcustid(LedgerSession().custid());
    else
        request.set_debtorcustid(LedgerSession().custid());
    SendPageRequest(request, m_profile.listCode);
}

void CDeclarationListView::FillList(const Reply& reply)
{
    // A refused reply returns before KeepReply, so the old rows and the old kept reply still
    // belong together. Profiles without fillChecksResult fill the list whatever the result code
    // is.
    if (m_profile.fillChecksResult && reply.responsemsg().rescode() != 0) {
        Warn(FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    KeepReply(reply);
    BeginFill();
    for (const Record& r : reply.recvandpaylist()) {
        // The column shows the other side: the debtor's name when the customer is the creditor,
        // and the reverse.
        const std::string& counterparty = m_profile.selfIsCreditor ? r.debtorname() : r.creditorname();
        AddRow({ FromGbk(r.crdno()), FromGbk(r.createtime()), FormatAmount(FromGbk(r.amount())), FromGbk(counterparty),
                   FromGbk(r.duedate()), FromGbk(r.bizstate()), FromGbk(r.crdcode()) },
            IdOf(r));
    }
    EndFill(reply.has_pageinfo() ? reply.pageinfo().total() : 0);
}

// The result points into the kept reply, so it must not be held across anything that lets a new
// list reply in. An empty id gives null with no message from here; an id the kept reply lacks
// shows the no-selection text.
const CDeclarationListView::Record* CDeclarationListView::SelectedRecord()
{
    const QString id = SelectedRecordId();
    if (id.isEmpty())
        return nullptr;
    const Reply* kept = Kept();
    const Record* record = kept ? FindById(kept->recvandpaylist(), id, IdOf) : nullptr;
    if (!record)
        Warn(GetOptions().noSelectionText);
    return record;
}

// Shared by detail, delete and revoke; of these, revoke alone adds the customer number.
void CDeclarationListView::SendIdRequest(std::uint32_t code, const QString& id, bool withCustNo, bool busy)
{
    pb::MyRecvAndPayMsg::Request request;
    request.set_id(ToGbk(id));
    if (withCustNo)
        request.set_custno(LedgerSession().custno());
    SendPacket(request.SerializeAsString(), code, kConnBusiness, busy);
}

void CDeclarationListView::RequestDetail()
{
    QString id = FirstSelectedId();
    if (id.isEmpty()) {
        // Without a selection the profile decides: either nothing is sent, or the request goes out
        // with id "0".
        if (!m_profile.detailWithoutSelection)
            return;
        id = QStringLiteral("0");
    }
    SendIdRequest(m_profile.detailCode, id, false, m_profile.detailBusy);
}

void CDeclarationListView::OnListDoubleClicked()
{
    RequestDetail();
}

void CDeclarationListView::OnAdd()
{
    CheckOffsetServiceOpened(0);
}

// Selection and state are not checked here; ReDeclareSelected does that.
void CDeclarationListView::OnRedeclare()
{
    CheckOffsetServiceOpened(m_profile.requester);
}

void CDeclarationListView::OnEdit()
{
    const Record* record = SelectedRecord();
    if (!record)
        return;
    // The state tested is the one from the last list reply; the form itself is filled from the
    // detail reply requested below.
    if (!CanEdit(*record)) {
        Warn(m_profile.editRefused);
        return;
    }
    RequestDetail();
}

void CDeclarationListView::OnDelete()
{
    const Record* record = SelectedRecord();
    if (!record)
        return;
    if (!CanDelete(*record)) {
        Warn(QStringLiteral("该记录当前状态不允许删除"));
        return;
    }
    // The id is copied before the question because events still run while it is open, and a list
    // reply arriving then can replace the data `record` points to.
    const QString id = IdOf(*record);
    if (Ask(QStringLiteral("确认删除该记录？")))
        SendIdRequest(m_profile.deleteCode, id, false, false);
}

void CDeclarationListView::OnRevoke()
{
    const Record* record = SelectedRecord();
    if (!record)
        return;
    if (!CanRevoke(*record)) {
        Warn(m_profile.revokeRefused);
        return;
    }
    // Copied before the question for the same reason as in OnDelete.
    const QString id = IdOf(*record);
    if (Ask(QStringLiteral("确认撤销该记录？")))
        SendIdRequest(m_profile.revokeCode, id, true, false);
}

void CDeclarationListView::ReDeclareSelected()
{
    if (m_bFormRunning)
        return;
    const Record* record = SelectedRecord();
    if (!record)
        return;
    if (!CanRedeclare(*record)) {
        Warn(QStringLiteral("该记录当前状态不允许重新申报"));
        return;
    }
    // The flag is set on the form before the request goes out; LoadDetail reuses this same form
    // through EnsureForm, so the record arrives in a form already marked as a re-declaration.
    EnsureForm()->m_bRedeclare = true;
    RequestDetail();
}

CDeclarationFormBase* CDeclarationListView::Form() const
{
    return m_pRecordForm.data();
}

CDeclarationFormBase* CDeclarationListView::EnsureForm()
{
    if (!m_pRecordForm) {
        m_pRecordForm = CreateForm();
        // Connected once per form object, as the connection dies with the form. The path is kept
        // in the view because the uploads start from here, and a save without a new file
        // overwrites it with an empty one.
        connect(m_pRecordForm.data(), &CDeclarationFormBase::saveSent, this,
            [this](const QString& path) { m_strUploadPath = path; });
    }
    return m_pRecordForm.data();
}

// True means the form now holds the first record of the reply. Without detailMessages the result
// code is not looked at and an empty reply fails silently. A running form is left untouched.
bool CDeclarationListView::LoadDetail(const Reply& reply)
{
    if (m_bFormRunning)
        return false;
    if (m_profile.detailMessages && reply.responsemsg().rescode() != 0) {
        Warn(FromGbk(reply.responsemsg().resmsg()));
        return false;
    }
    if (reply.recvandpaylist_size() == 0) {
        if (m_profile.detailMessages)
            Warn(QStringLiteral("未获取到该条信息"));
        return false;
    }
    EnsureForm()->SetRecord(reply.recvandpaylist(0));
    return true;
}

void CDeclarationListView::OnReplyDetail(std::intptr_t wParam)
{
    // The modal loop still delivers messages, so a second detail message can arrive while a form
    // is open; it is dropped.
    if (m_bFormRunning)
        return;
    if (wParam == 0) {
        // A new declaration always gets a fresh form: a form left from an earlier
        // re-declaration must not carry its flag or record into it.
        delete m_pRecordForm.data();
    }
    // With a non-zero wParam this is the form LoadDetail filled. After the delete above the
    // pointer must read as null, or no new form would be built.
    CDeclarationFormBase* form = EnsureForm();
    m_bFormRunning = true;
    form->DoModal();
    m_bFormRunning = false;
    // Removes the record and flags together with the form, so the next opening starts from a new
    // object.
    delete m_pRecordForm.data();
}

void CDeclarationListView::OnReplyText(std::intptr_t wParam, const std::string& text)
{
    // This text is read as UTF-8, unlike the record fields, which go through FromGbk.
    ShowHtmlDocument(QString::fromStdString(text), wParam == 1 ? QStringLiteral("网上申报服务协议") : QString());
}

void CDeclarationListView::OnAppMessage(AppEvent& e)
{
    switch (e.msg()) {
    case WM_APP_REPLY_DETAIL:
        OnReplyDetail(e.wParam());
        break;
    case WM_APP_REPLY_TEXT:
        OnReplyText(e.wParam(), e.text());
        break;
    default:
        break;
    }
}

void CDeclarationListView::OnSaveReply(std::unique_ptr<SaveReply> reply, bool fromFirstPage)
{
    // The form sees the reply first, while this function still owns it; the move into StartUploads
    // must stay last. With no form running, the refresh and uploads still take place.
    CDeclarationFormBase* form = m_pRecordForm.data();
    if (form && m_bFormRunning)
        form->OnSaveResult(*reply);
    if (reply->responsemsg().rescode() != 0)
        return;
    if (fromFirstPage)
        QueryFirstPage();
    else
        QueryPage();
    // Taken out and cleared so that a later reply cannot use the same path again. A refused save
    // returns earlier and leaves it set until the next save overwrites it.
    const QString chosen = m_strUploadPath;
    m_strUploadPath.clear();
    StartUploads(std::move(reply), chosen);
}

void CDeclarationListView::StartUploads(std::unique_ptr<SaveReply> reply, const QString& chosenPath)
{
    // Must come before the count: a reply left with no attachment entries starts no thread.
    // Otherwise the thread takes over the reply.
    KeepChosenUploads(*reply, chosenPath);
    if (reply->attachinf_size() > 0)
        UploadAttachThread::Start(std::move(reply), LedgerSession().custid());
}

#include "moc_CDeclarationListView.cpp"
