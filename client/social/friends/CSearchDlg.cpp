/*
 * Searches for customers by phone number, customer number or name and starts a friend invitation
 * for the chosen one. SetSearchKind selects the kind, OnSearch checks the input and sends the
 * request, and FillResults shows the reply and keeps it. OnAddFriend then needs both the selected
 * row and the kept reply. Column widths follow the size of the list through an event filter.
 */
#include "social/friends/CSearchDlg.h"

#include "app/OperLogBuilder.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/NamedButton.h"
#include "social/friends/CSelGroupDlg.h"
#include "social/friends/SocialCommon.h"
#include "ui/CMyListCtrl.h"
#include "ui/TextLimit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Shares of the list's width for the five columns. Each set adds up to 0.99, which leaves a small
// rest, so the columns together stay within the view.
const double kWidths[] = { 0.2, 0.34, 0.17, 0.13, 0.15 };
const double kResizedWidths[] = { 0.18, 0.34, 0.17, 0.13, 0.17 };
} // namespace

CSearchDlg::CSearchDlg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CSearchDlg"));
    social::StyleDialog(this);
    const QString kinds[]
        = { QStringLiteral("按手机号查找"), QStringLiteral("按客户号查找"), QStringLiteral("按客户名称查找") };
    const int ids[] = { 1021, 1022, 1014 };
    auto* radios = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_radio[i] = new QRadioButton(kinds[i], this);
        m_radio[i]->setObjectName(QStringLiteral("radio%1").arg(ids[i]));
        m_radio[i]->setAccessibleName(kinds[i]);
        radios->addWidget(m_radio[i]);
        // Kinds count from 1 while the buttons count from 0. The clicked signal comes from the
        // user and not from setChecked, so SetSearchKind can check the button without calling
        // itself again.
        connect(m_radio[i], &QRadioButton::clicked, this, [this, i] { SetSearchKind(i + 1); });
    }
    radios->addStretch(1);
    m_kindLabel = new QLabel(QStringLiteral("手机号"), this);
    m_kindLabel->setObjectName(QStringLiteral("static1023"));
    m_edit = social::NewEdit(this, 1027, QStringLiteral("手机号"));
    LimitTextBytes(m_edit, 50);
    m_btnSearch = social::NamedButton<QPushButton>(this, 1003, QStringLiteral("搜索"));
    m_btnAdd = social::NamedButton<QPushButton>(this, 1004, QStringLiteral("加为好友"));
    // There is nothing to add before a search; FillResults enables the button with the first rows.
    m_btnAdd->setEnabled(false);
    auto* line = new QHBoxLayout;
    line->addWidget(m_kindLabel);
    line->addWidget(m_edit, 1);
    line->addWidget(m_btnSearch);
    line->addWidget(m_btnAdd);

    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("list1005"));
    m_list->setAccessibleName(QStringLiteral("搜索结果"));
    m_list->InsertColumn(0, QStringLiteral("客户号"), Qt::AlignCenter);
    m_list->InsertColumn(1, QStringLiteral("客户名称"), Qt::AlignLeft);
    m_list->InsertColumn(2, QStringLiteral("手机号"), Qt::AlignLeft);
    m_list->InsertColumn(3, QStringLiteral("省"), Qt::AlignLeft);
    m_list->InsertColumn(4, QStringLiteral("市"), Qt::AlignLeft);
    m_list->SetRowHeight(33);
    m_list->SetTextColor(QColor(28, 67, 119));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(10, 10, 10, 10);
    v->addLayout(radios);
    v->addLayout(line);
    v->addWidget(m_list, 1);

    // This emits no clicked signal, so SetSearchKind does not run here. The label and the
    // accessible name above are therefore already given the texts of the first kind.
    m_radio[0]->setChecked(true);
    connect(m_btnSearch, &QPushButton::clicked, this, &CSearchDlg::OnSearch);
    connect(m_btnAdd, &QPushButton::clicked, this, &CSearchDlg::OnAddFriend);
    connect(m_edit, &QLineEdit::returnPressed, this, &CSearchDlg::OnSearch);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int, int) { OnAddFriend(); });
    // The viewport is watched and not the list, because its width is what the columns really have,
    // without frame and scroll bar.
    m_list->viewport()->installEventFilter(this);
    m_edit->setFocus();
}

CSearchDlg::~CSearchDlg()
{
    delete m_pSelGroup.data();
}

QRadioButton* CSearchDlg::KindButton(int kind) const
{
    // KindButton(3) gives m_radio[2]; 0 or 4 gives null, so the caller has to check.
    return kind >= 1 && kind <= 3 ? m_radio[kind - 1] : nullptr;
}

void CSearchDlg::SetSearchKind(int kind)
{
    static const QString labels[] = { QStringLiteral("手机号"), QStringLiteral("客户号"), QStringLiteral("客户名称") };
    // Other values are dropped without a change. OnSearch uses the kind minus 1 as an array index,
    // so a value outside 1 to 3 must never be stored.
    if (kind < 1 || kind > 3)
        return;
    m_nKind = kind;
    // Needed when the kind is set from code; after a click the button is already checked.
    m_radio[kind - 1]->setChecked(true);
    m_kindLabel->setText(labels[kind - 1]);
    m_edit->setAccessibleName(labels[kind - 1]);
    m_edit->setFocus();
    update();
}

void CSearchDlg::OnSearch()
{
    const QString text = m_edit->text();
    const std::string gbk = ToGbk(text);
    // One entry for each search kind, in the order of the kinds: the two warnings and the user's
    // own value to compare with.
    struct Rule {
        QString empty;
        QString own;
        const std::string& ownValue;
    };
    const Rule rules[] = {
        { QStringLiteral("请输入手机号。"), QStringLiteral("请输入非当前登录客户的手机号。"), social::OwnMobile() },
        { QStringLiteral("请输入客户号。"), QStringLiteral("请输入非当前登录客户的客户号。"), social::OwnCustNo() },
        { QStringLiteral("请输入客户名称。"), QStringLiteral("请输入非当前登录客户的客户名称。"),
            social::OwnCustName() },
    };
    const Rule& rule = rules[m_nKind - 1];
    if (text.isEmpty()) {
        social::Warn(this, rule.empty);
        return;
    }
    // The comparison is made on the GBK bytes, the form in which the value is also sent. A search
    // for oneself ends here, before any request.
    if (gbk == rule.ownValue) {
        social::Warn(this, rule.own);
        return;
    }
    namespace pb = com::quorvel::tc::common::buff;
    pb::SearchCustMsg_Request req;
    req.set_pvalue(gbk);
    // The server gets the kind as it is: 1 for the phone number, 2 for the customer number, 3 for
    // the name.
    req.set_querytype(static_cast<std::uint32_t>(m_nKind));
    req.set_custid(social::OwnCustId());
    *req.mutable_operlogbean() = MakeOperLogBean({ QStringLiteral("我的好友"), QStringLiteral("搜索"),
        QStringLiteral("搜索好友"), QStringLiteral("PC客户端搜索好友"), social::OwnCustId() });
    social::Send(req, kSearchCust_13005);
}

void CSearchDlg::FillResults(const Reply& reply)
{
    m_list->DeleteAllItems();
    if (reply.configlist_size() == 0) {
        social::Inform(this, QStringLiteral("没有符合条件的记录！"));
        // Posted instead of set directly, so the focus moves to the input when event() receives
        // the message, after this method has returned.
        PostAppMessage(this, WM_APP_FOCUS_INPUT);
        return;
    }
    // OnAddFriend looks up the chosen customer in this copy, so it has to belong to the rows
    // shown.
    m_reply = reply;
    int row = 0;
    for (const auto& c : m_reply.configlist()) {
        m_list->InsertItem(row, FromGbk(c.custno()));
        m_list->SetItemText(row, 1, FromGbk(c.custname()));
        m_list->SetItemText(row, 2, FromGbk(c.mobile()));
        m_list->SetItemText(row, 3, FromGbk(c.province()));
        m_list->SetItemText(row, 4, FromGbk(c.city()));
        // The customer id is stored with the row and not shown; it links the row to its record.
        m_list->SetItemData(row, static_cast<qint64>(c.custid()));
        ++row;
    }
    m_btnAdd->setEnabled(true);
}

void CSearchDlg::OnAddFriend()
{
    const int row = m_list->GetSelectedRow();
    const qint64 custId = row >= 0 ? m_list->GetItemData(row) : 0;
    // A double click ends up here as well as the button. A missing selection and a row without a
    // customer id get the same warning.
    if (row < 0 || custId == 0) {
        social::Warn(this, QStringLiteral("请选择要添加的好友！"));
        return;
    }
    // The record is found by its customer id, never by the row's place.
    const com::quorvel::tc::common::buff::SearchCustBean* found = nullptr;
    for (const auto& c : m_reply.configlist())
        if (static_cast<qint64>(c.custid()) == custId) {
            found = &c;
            break;
        }
    // Only a record found with ispassed equal to 1 stops the invitation; with any other value the
    // group dialog opens.
    if (found && found->ispassed() == 1) {
        social::Warn(this, QStringLiteral("该客户已经在好友列表！"));
        return;
    }
    const QString name = m_list->GetItemText(row, 1);
    // The form of the previous call is deleted before the next one is made, so they do not pile up
    // under the page. The last one goes with the destructor.
    delete m_pSelGroup.data();
    auto* form = new CSelGroupDlg(this);
    m_pSelGroup = form;
    // The invitee must be set before exec, which returns only once the dialog is closed.
    form->SetInvitee(custId, name);
    form->exec();
}

bool CSearchDlg::event(QEvent* e)
{
    // The type test has to come first, since the cast is valid only for an AppEvent.
    if (AppEvent::Is(e) && static_cast<AppEvent*>(e)->msg() == WM_APP_FOCUS_INPUT) {
        m_edit->setFocus();
        return true;
    }
    return QWidget::event(e);
}

void CSearchDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        return; // Escape does nothing on the page
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        OnSearch();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool CSearchDlg::eventFilter(QObject* watched, QEvent* e)
{
    // Widths follow the list's own size: the first size is the one it is created with.
    if (watched == m_list->viewport() && e->type() == QEvent::Resize) {
        // The flag is still false at the first resize, which picks kWidths; every later one uses
        // kResizedWidths.
        ApplyColumnWidths(m_bSized);
        m_bSized = true;
    }
    // The event is passed on after the widths are set, so the list still handles its own resize.
    return QWidget::eventFilter(watched, e);
}

void CSearchDlg::ApplyColumnWidths(bool resized)
{
    // With a viewport of 777 pixels the first column gets 155 at the first size (155.4 cut down)
    // and 139 after a later resize (139.86 cut down).
    const int w = m_list->viewport()->width();
    for (int i = 0; i < 5; ++i)
        m_list->SetColumnWidth(i, static_cast<int>(w * (resized ? kResizedWidths[i] : kWidths[i])));
}

#include "moc_CSearchDlg.cpp"
