/*
 * Shows the favourites one page at a time and keeps the list in step with the server. Adding,
 * editing and deleting never change rows locally: each sends a request, and a successful answer
 * leads to a new list query. OnAppMessage receives the answers and hands them to the method for
 * their message number. One dialog object serves both adding and editing, and the selection
 * decides whether the edit and delete buttons are enabled.
 */
#include "banking/customers/CFavoriteCustView.h"

#include "app/MessageBox.h"
#include "banking/CustomerSession.h"
#include "banking/cards/BankingUi.h"
#include "banking/customers/CFCustAddDlg.h"
#include "net/AppMessage.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace pb = com::quorvel::tc::common::buff;

namespace {

CPagedListView::Options ViewOptions()
{
    CPagedListView::Options o;
    o.noSelectionText = QStringLiteral("请选择一条待操作记录！");
    return o;
}

// The order matters beyond display: FillList adds its cells in it, and RunEdit and OnDelete read
// the number, name and remark back by their offsets 0, 1 and 2 from the first data column.
QList<CPagedListView::Column> Columns()
{
    return { { QStringLiteral("客户号"), 0.2 }, { QStringLiteral("客户名称"), 0.3 }, { QStringLiteral("备注"), 0.4 } };
}

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    QPushButton* b = BankingUi::NewButton(parent, id, text);
    b->setAutoDefault(false);
    StyleTextButton(b);
    b->setMinimumWidth(76);
    return b;
}

} // namespace

CFavoriteCustView::CFavoriteCustView(QWidget* parent)
    : CPagedListView(parent, Columns(), ViewOptions())
{
    setObjectName(QStringLiteral("2860"));
    QWidget* top = TopArea();
    m_btnAdd = Button(top, 1003, QStringLiteral("新增"));
    m_btnEdit = Button(top, 1006, QStringLiteral("编辑"));
    m_btnDelete = Button(top, 1004, QStringLiteral("删除"));
    m_btnRefresh = BankingUi::NewLink(top, 1010, QStringLiteral("刷新"));
    m_btnRefresh->setStyleSheet(QStringLiteral("QPushButton { color: rgb(28,67,119); border: none; background: "
                                               "transparent; padding: 0 8px; }"));
    // No row is selected yet; OnListSelChanged enables both buttons once one is.
    m_btnEdit->setEnabled(false);
    m_btnDelete->setEnabled(false);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 4, 0);
    row->setSpacing(8);
    for (QPushButton* b : { m_btnAdd, m_btnEdit, m_btnDelete, m_btnRefresh })
        row->addWidget(b);
    row->addStretch(1);

    List()->setAccessibleName(QStringLiteral("常用客户"));
    // Created once and hidden until opened. As a child it is destroyed together with the view.
    m_dlg = new CFCustAddDlg(this);

    connect(m_btnAdd, &QPushButton::clicked, this, &CFavoriteCustView::OnAdd);
    connect(m_btnEdit, &QPushButton::clicked, this, &CFavoriteCustView::OnEdit);
    connect(m_btnDelete, &QPushButton::clicked, this, &CFavoriteCustView::OnDelete);
    connect(m_btnRefresh, &QPushButton::clicked, this, &CFavoriteCustView::OnRefresh);
    connect(List(), &QTableWidget::itemSelectionChanged, this, &CFavoriteCustView::OnListSelChanged);
}

void CFavoriteCustView::OnViewQuery(int)
{
    QueryFavorites();
}

void CFavoriteCustView::QueryFavorites()
{
    pb::MyCustFavoritBuf::Request request;
    request.set_ownercustid(CustomerSession().custid());
    SendPageRequest(request, kMyCustFavoritBuf_13026);
}

void CFavoriteCustView::FillList(const Reply& reply)
{
    if (reply.responsemsg().rescode() != 0) {
        m_pulledBack = false;
        Warn(FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    // Taken before EndFill, which gets the new total and may move the pager. The comparison
    // further down needs the page that was asked for.
    const int before = Pager().PageIndex();
    BeginFill();
    // The customer id is kept as the row's id and not as a column; OnDelete gets it back through
    // RowId.
    for (const auto& f : reply.custfavoritlist())
        AddRow({ FromGbk(f.custno()), FromGbk(f.custname()), FromGbk(f.remark()) }, FromGbk(f.custid()));
    EndFill(reply.pageinfo().total());
    // Called directly so that the buttons match the refilled list even if the refill raised no
    // selection signal.
    OnListSelChanged();
    // A vanished last page: ask once for the page the pager moved back to.
    const bool pull = reply.custfavoritlist_size() == 0 && Pager().PageIndex() != before && !m_pulledBack;
    // Example: 13 favourites at twelve to a page, and the only one on page two is deleted. The
    // reply has no rows and a total of 12, the pager goes back to page one, and that page is
    // queried with the flag set. The flag stops a second empty reply from starting another query,
    // and a reply with rows clears it.
    m_pulledBack = pull;
    if (pull)
        QueryFavorites();
}

void CFavoriteCustView::OnDeleteResult(const Reply& reply)
{
    if (reply.responsemsg().rescode() == 0) {
        QueryFavorites();
        return;
    }
    // While the dialog is open it blocks its parent window, so the box has to belong to the dialog
    // to appear over it.
    QWidget* owner = m_dlg->isVisible() ? m_dlg : nullptr;
    ShowMessage(owner, FromGbk(reply.responsemsg().resmsg()), QStringLiteral("提示"), QMessageBox::Warning);
}

void CFavoriteCustView::OnSaveResult(const Reply& reply)
{
    if (reply.responsemsg().rescode() == 0) {
        // Closing only hides the dialog, so m_dlg stays valid for the next add or edit.
        m_dlg->close();
        QueryFavorites();
        return;
    }
    // The user may have cancelled while the answer was on its way; the box then gets no owner.
    QWidget* owner = m_dlg->isVisible() ? m_dlg : nullptr;
    ShowMessage(owner, FromGbk(reply.responsemsg().resmsg()), QStringLiteral("提示"), QMessageBox::Warning);
}

void CFavoriteCustView::OnAppMessage(AppEvent& e)
{
    // The three messages carry the same reply type, so the type check only drops foreign payloads
    // and the message number picks the handler.
    const Reply* reply = e.replyAs<Reply>();
    if (!reply)
        return;
    switch (e.wParam()) {
    case kMyCustFavoritBuf_13026:
        FillList(*reply);
        break;
    case kMyCustFavoritBuf_13027:
        OnDeleteResult(*reply);
        break;
    case kMyCustFavoritBuf_13028:
        OnSaveResult(*reply);
        break;
    default:
        break;
    }
}

void CFavoriteCustView::OnAdd()
{
    // The empty name is what puts the dialog into add mode.
    m_dlg->SetTexts({}, {}, {}, QStringLiteral("0"));
    m_dlg->OnInitDialog();
    // open() returns at once, so the answer to the save can be handled while the dialog is still
    // showing.
    m_dlg->open();
}

// Needs a selected row; both callers check for one first.
void CFavoriteCustView::RunEdit()
{
    const int row = List()->GetSelectedRow();
    const int first = FirstDataColumn();
    m_dlg->SetTexts(List()->GetItemText(row, first), List()->GetItemText(row, first + 1),
        List()->GetItemText(row, first + 2), QStringLiteral("1"));
    m_dlg->OnInitDialog();
    m_dlg->open();
}

void CFavoriteCustView::OnEdit()
{
    if (List()->GetSelectedRow() < 0) {
        Warn(GetOptions().noSelectionText);
        return;
    }
    RunEdit();
}

// Unlike the edit button, a double click without a selected row passes without a message.
void CFavoriteCustView::OnListDoubleClicked()
{
    if (List()->GetSelectedRow() >= 0)
        RunEdit();
}

void CFavoriteCustView::OnDelete()
{
    const int row = List()->GetSelectedRow();
    if (row < 0) {
        Warn(GetOptions().noSelectionText);
        return;
    }
    // The row's own id text: ids beyond 32 bits or not numbers are sent as they came.
    const QString id = RowId(row);
    // Id and name are copied before the question is asked, so the request names the row that was
    // selected then, even if the list is refilled in the meantime.
    const QString name = List()->GetItemText(row, FirstDataColumn() + 1);
    if (!AskYesNo(this, QStringLiteral("确定删除该记录？")))
        return;
    pb::MyCustFavoritBuf::Request request;
    request.set_custid(ToGbk(id));
    request.set_ownercustid(CustomerSession().custid());
    request.set_custname(ToGbk(name));
    SendPacket(request.SerializeAsString(), kMyCustFavoritBuf_13027, kConnBusiness, false);
}

void CFavoriteCustView::OnRefresh()
{
    QueryFavorites();
}

void CFavoriteCustView::OnListSelChanged()
{
    // GetSelectedRow gives a negative number when nothing is selected, and row 0 is a valid
    // selection.
    const bool any = List()->GetSelectedRow() >= 0;
    m_btnEdit->setEnabled(any);
    m_btnDelete->setEnabled(any);
}

#include "moc_CFavoriteCustView.cpp"
