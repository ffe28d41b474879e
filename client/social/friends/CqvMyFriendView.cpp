#include "social/friends/CqvMyFriendView.h"

#include "MessageInfo.pb.h"
#include "MyCustFavorit.pb.h"
#include "app/ImageRes.h"
#include "app/SessionCustId.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/CFriendInfoDlg.h"
#include "social/friends/CMyInfoMsgDlg.h"
#include "social/friends/CMyPublishInfoDlg.h"
#include "social/friends/CSelGroupDlg.h"
#include "social/friends/SocialCommon.h"
#include "social/friends/qvMyFriendDlg.h"
#include "social/friends/qvMyFriendGatherDlg.h"
#include "ui/CImgCtrl.h"
#include "ui/CListBoxEx.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace pb = com::quorvel::tc::common::buff;

namespace {
constexpr int kRowIdOffset = 100000;

QPushButton* CqvMyFriendViewMakeButton(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("btn%1").arg(id));
    b->setAccessibleName(text);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid rgb(120,150,190); border-radius: 2px; "
                                    "color: rgb(28,67,119); background: rgb(236,244,252); }"
                                    "QPushButton:hover { background: rgb(255,255,255); }"));
    b->hide();
    return b;
}

QTabWidget* MakeTabs(QWidget* parent)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("tab12320"));
    tabs->setDocumentMode(false);
    tabs->setTabsClosable(false);
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    return tabs;
}

// A person's name with the customer number after it in brackets, when there is one.
QString NameWithNumber(const QString& name, const std::string& gbkNumber)
{
    if (gbkNumber.empty())
        return name;
    return name + QStringLiteral("(") + FromGbk(gbkNumber) + QStringLiteral(")");
}
} // namespace

CqvMyFriendView::CqvMyFriendView(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("CqvMyFriendView"));
    m_leftTab = MakeTabs(this);
    m_leftTab->setIconSize(QSize(24, 24));
    m_rightTab = MakeTabs(this);

    m_friendList = new qvMyFriendDlg(m_leftTab);
    m_clusterList = new qvMyFriendGatherDlg(m_leftTab);
    m_publishInfo = new CMyPublishInfoDlg(m_rightTab);
    m_infoMsg = new CMyInfoMsgDlg(m_rightTab);
    m_friendList->SetNotifyTarget(this);
    m_clusterList->SetNotifyTarget(this);

    m_avatar = new CImgCtrl(this);
    m_avatar->setObjectName(QStringLiteral("img1068"));
    m_avatar->SetImage(CImgCtrl::ModeBitmap1005, QString());
    m_name = social::PlainLabel(this);
    m_name->setObjectName(QStringLiteral("static1072"));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_name->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    QPalette np = m_name->palette();
    np.setColor(QPalette::WindowText, QColor(social::kTextR, social::kTextG, social::kTextB));
    m_name->setPalette(np);

    m_btnFriendInfo = CqvMyFriendViewMakeButton(this, 1073, QStringLiteral("好友资料"));
    m_btnFavorite = CqvMyFriendViewMakeButton(this, 1074, QStringLiteral("存为常用"));
    m_btnAddMember = CqvMyFriendViewMakeButton(this, 1077, QStringLiteral("加为好友"));
    m_btnMemberInfo = CqvMyFriendViewMakeButton(this, 1076, QStringLiteral("好友资料"));

    m_leftTab->addTab(m_friendList, QIcon(LoadResImage(492, QSize(24, 24))), QStringLiteral("      好友      "));
    m_leftTab->addTab(m_clusterList, QIcon(LoadResImage(493, QSize(24, 24))), QStringLiteral("      群       "));
    m_rightTab->addTab(m_publishInfo, QStringLiteral("可投资的债权"));
    m_rightTab->addTab(m_infoMsg, QStringLiteral("消息记录"));
    m_leftTab->tabBar()->setAccessibleName(QStringLiteral("好友和群"));
    m_leftTab->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 28px; }"));
    m_rightTab->tabBar()->setAccessibleName(QStringLiteral("可投资的债权和消息记录"));

    connect(m_leftTab, &QTabWidget::currentChanged, this, [this](int i) { OnChangeActiveTab(m_leftTab, i); });
    connect(m_rightTab, &QTabWidget::currentChanged, this, [this](int i) { OnChangeActiveTab(m_rightTab, i); });
    connect(m_btnFriendInfo, &QPushButton::clicked, this, &CqvMyFriendView::OnFriendInfo);
    connect(m_btnFavorite, &QPushButton::clicked, this, &CqvMyFriendView::OnSaveAsFavorite);
    connect(m_btnAddMember, &QPushButton::clicked, this, &CqvMyFriendView::OnAddMemberAsFriend);
    connect(m_btnMemberInfo, &QPushButton::clicked, this, &CqvMyFriendView::OnMemberInfo);
}

CqvMyFriendView::~CqvMyFriendView()
{
    delete m_pFriendInfoDlg.data();
}

QPushButton* CqvMyFriendView::Button(int id) const
{
    switch (id) {
    case 1073:
        return m_btnFriendInfo;
    case 1074:
        return m_btnFavorite;
    case 1077:
        return m_btnAddMember;
    case 1076:
        return m_btnMemberInfo;
    default:
        return nullptr;
    }
}

// ---- Requests ----

void CqvMyFriendView::QueryFriendGroups()
{
    const auto custId = SessionCustIdAs<std::uint32_t>();
    if (!custId)
        return;
    pb::CustFriendGroupMsg_Request req;
    req.set_custid(*custId);
    social::Send(req, kCustFriendGroup_13924);
}

void CqvMyFriendView::QueryFriends()
{
    pb::QueryCustFriendMsg_Request req;
    req.set_custid(social::OwnCustId());
    social::Send(req, kQueryCustFriend_13921);
}

void CqvMyFriendView::QueryClusters()
{
    m_clusterList->m_bOwnClusterQuery = true;
    pb::CustFriendClusterMsg_Request req;
    req.set_custid(social::OwnCustId());
    social::Send(req, kCustFriendCluster_13050);
}

void CqvMyFriendView::QueryClusterMembers()
{
    std::string ids;
    for (const auto& c : m_clusterList->m_clusters.configlist()) {
        if (!ids.empty())
            ids += ",";
        ids += c.id();
    }
    pb::CustClusterMsg_Request req;
    req.set_clusterid(ids);
    req.set_custid(social::OwnCustId());
    social::Send(req, kCustCluster_13923, false);
}

void CqvMyFriendView::QueryFriendInfo(long long id, int opType, long long custId)
{
    pb::CustFriendInfoMsg_Request req;
    req.set_custid(static_cast<std::uint32_t>(custId));
    req.set_id(static_cast<std::uint32_t>(id));
    req.set_optype(static_cast<std::uint32_t>(opType));
    social::Send(req, kCustFriendInfo_13009);
}

// ---- Application messages ----

bool CqvMyFriendView::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        OnAppMessage(*static_cast<AppEvent*>(e));
        return true;
    }
    return CViewBase::event(e);
}

void CqvMyFriendView::OnAppMessage(AppEvent& e)
{
    switch (e.msg()) {
    case WM_APP_REPLY_DETAIL:
        if (auto* reply = e.replyAs<FriendInfoReply>())
            ShowFriendInfoDialog(*reply);
        break;
    case WM_APP_FRIENDS_REPLY:
        m_friendList->FillFriendList();
        break;
    case WM_APP_REFRESH:
        m_friendList->List()->LoadAvatars();
        m_clusterList->List()->LoadAvatars();
        break;
    case WM_APP_CLUSTER_MEMBERS_REPLY:
        m_clusterList->FillClusterList(true);
        break;
    case WM_APP_FRIENDS_REFRESH:
        if (m_leftTab->currentIndex() != 0)
            QueryClusters();
        else
            QueryFriendGroups();
        break;
    case WM_APP_FRIEND_GROUPS_REPLY:
        QueryFriends();
        break;
    case WM_APP_FILL_FRIEND_LIST:
        ShowFriendDetails(reinterpret_cast<const ListBoxExItem*>(e.wParam()), e.lParam() == 1);
        break;
    case WM_APP_CLUSTERS_REFRESH:
        QueryClusters();
        break;
    case WM_APP_CLUSTERS_REPLY:
        m_clusterList->FillClusterList(false);
        QueryClusterMembers();
        break;
    case WM_APP_FILL_CLUSTER_LIST:
        ShowClusterDetails(reinterpret_cast<const ListBoxExItem*>(e.wParam()), e.lParam() == 1);
        break;
    default:
        break;
    }
}

// ---- Selections ----

void CqvMyFriendView::ShowButtons(bool friendRow, bool memberRow)
{
    m_btnFriendInfo->setVisible(friendRow);
    m_btnFavorite->setVisible(friendRow);
    m_btnAddMember->setVisible(memberRow);
    m_btnMemberInfo->setVisible(memberRow);
}

bool CqvMyFriendView::ShowRowHeader(const ListBoxExItem* row, bool cleared, int pictureMode, int publishKind)
{
    if (!cleared && row && !row->isGroup())
        return true;
    m_avatar->SetImage(pictureMode, QString());
    m_name->setText(row && !cleared ? row->name : QString());
    ShowButtons(false, false);
    if (cleared || !row) {
        m_publishInfo->ClearList();
        return false;
    }
    if (m_rightTab->currentIndex() != 0)
        return true;
    m_publishInfo->SetSourceAndQuery(std::string(), std::to_string(row->id), publishKind);
    return false;
}

void CqvMyFriendView::ShowMemberHeader(const ListBoxExItem& row, const std::string& custNo, bool friendRow)
{
    m_name->setText(NameWithNumber(row.name, custNo));
    ShowButtons(friendRow, !friendRow);
    m_avatar->SetImage(CImgCtrl::ModeFile, row.picturePath);
}

void CqvMyFriendView::ShowFriendDetails(const ListBoxExItem* row, bool cleared)
{
    if (!ShowRowHeader(row, cleared, CImgCtrl::ModeBitmap1005, 2))
        return;
    if (row->isGroup()) {
        m_infoMsg->SetSource(0, QString(), 1, QString(), 0);
        m_infoMsg->FillList(pb::SessionMsgInfoMsg_Response());
        return;
    }
    const pb::CustFriendBean* f = m_friendList->FindFriend(*row);
    if (!f)
        return;
    ShowMemberHeader(*row, f->friendcustno(), true);
    if (m_rightTab->currentIndex() != 0) {
        m_infoMsg->SetSource(f->friendcustid(), row->name, 1, QString(), 0);
        m_infoMsg->OnRefresh();
    } else {
        m_publishInfo->SetSourceAndQuery(std::to_string(f->friendcustid()), std::to_string(f->groupid()), 2);
    }
}

void CqvMyFriendView::ShowClusterDetails(const ListBoxExItem* row, bool cleared)
{
    if (!ShowRowHeader(row, cleared, CImgCtrl::ModeBitmap1006, 3))
        return;
    if (row->isGroup()) {
        m_infoMsg->SetSource(0, row->name, 3, row->name, row->id);
        m_infoMsg->OnRefresh();
        return;
    }
    const pb::CustClusterBean* m = m_clusterList->FindMember(*row);
    if (!m)
        return;
    const auto custId = social::ParseId(m->custid());
    ShowMemberHeader(*row, m->custno(), false);
    m_btnAddMember->setEnabled(m->custmobile().size() <= 1 && !social::SameId(m->custid(), social::OwnCustId()));
    m_avatar->SetImage(CImgCtrl::ModeFile, row->picturePath);
    if (m_rightTab->currentIndex() != 0) {
        if (!custId)
            return; // a member without a usable id selects nothing
        m_infoMsg->SetSource(*custId, row->name, 1, QString(), 0);
        m_infoMsg->OnRefresh();
        m_infoMsg->SetSource(*custId, row->name, 2, m_clusterList->FindClusterName(m->clusterid()), row->groupId);
        m_infoMsg->OnRefresh();
    } else {
        m_publishInfo->SetSourceAndQuery(m->custid(), m->clusterid(), 3);
    }
}

void CqvMyFriendView::OnChangeActiveTab(QTabWidget* tabs, int index)
{
    if (tabs == m_rightTab) {
        if (m_leftTab->currentIndex() == 1)
            m_clusterList->NotifySelectionChanged();
        else
            m_friendList->NotifySelectionChanged();
        return;
    }
    if (index == 0) {
        m_friendList->NotifySelectionChanged();
    } else if (m_clusterList->m_bFirstClustersPending) {
        SendAppMessage(this, WM_APP_CLUSTERS_REFRESH);
    } else {
        m_clusterList->NotifySelectionChanged();
    }
}

// ---- Buttons ----

void CqvMyFriendView::OnFriendInfo()
{
    const bool friendsTab = m_leftTab->currentIndex() == 0;
    const auto rec = m_friendList->SelectedRecord();
    if (friendsTab && !rec) {
        social::Warn(this, QStringLiteral("请选择好友！"));
        return;
    }
    long long id = 0;
    if (friendsTab && rec && !rec->isGroup())
        id = rec->id - kRowIdOffset;
    if (const auto ownId = SessionCustIdAs<std::uint32_t>())
        QueryFriendInfo(id, 1, *ownId);
}

const pb::CustClusterBean* CqvMyFriendView::SelectedMember() const
{
    if (m_leftTab->currentIndex() == 0)
        return nullptr;
    const auto rec = m_clusterList->SelectedRecord();
    if (!rec || rec->isGroup())
        return nullptr;
    return m_clusterList->FindMember(*rec);
}

void CqvMyFriendView::OnMemberInfo()
{
    const pb::CustClusterBean* m = SelectedMember();
    if (!m)
        return;
    const auto friendId = social::ParseId(m->friendid());
    if (friendId && *friendId > 0) {
        if (const auto ownId = SessionCustIdAs<std::uint32_t>())
            QueryFriendInfo(*friendId, 1, *ownId);
        return;
    }
    if (const auto custId = social::ParseId(m->custid()))
        QueryFriendInfo(0, 0, *custId);
}

void CqvMyFriendView::OnAddMemberAsFriend()
{
    const pb::CustClusterBean* m = SelectedMember();
    if (!m || social::SameId(m->custid(), social::OwnCustId()))
        return;
    const auto custId = social::ParseId(m->custid());
    if (!custId)
        return;
    CSelGroupDlg form(this);
    form.SetInvitee(*custId, FromGbk(m->custname()));
    form.exec();
}

void CqvMyFriendView::OnSaveAsFavorite()
{
    if (m_leftTab->currentIndex() != 0)
        return;
    const auto rec = m_friendList->SelectedRecord();
    if (!rec)
        return;
    const pb::CustFriendBean* f = m_friendList->FindFriend(*rec);
    if (!f || f->friendcustno().empty() || f->friendname().empty())
        return;
    if (f->friendcustno() == social::OwnCustNo()) {
        social::Warn(this, QStringLiteral("债权受让人不能是自己！"));
        return;
    }
    pb::MyCustFavoritBuf_Request req;
    req.set_ownercustid(social::OwnCustId());
    req.set_custno(f->friendcustno());
    req.set_custname(f->friendname());
    req.set_remark("");
    social::Send(req, kMyCustFavoritBuf_13912, false);
}

// ---- Friend information ----

void CqvMyFriendView::ShowFriendInfoDialog(const FriendInfoReply& reply)
{
    if (m_pFriendInfoDlg && m_pFriendInfoDlg->isVisible())
        return; // one runs already: this reply is dropped
    delete m_pFriendInfoDlg.data();
    auto* dlg = new CFriendInfoDlg(this);
    m_pFriendInfoDlg = dlg;
    dlg->SetReply(reply);
    dlg->exec();
}

// ---- Layout ----

void CqvMyFriendView::resizeEvent(QResizeEvent* e)
{
    CViewBase::resizeEvent(e);
    Layout();
}

void CqvMyFriendView::Layout()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize s = screen ? screen->size() : QSize(1440, 900);
    const double x = std::max(1.0, s.width() / 1440.0);
    const double y = std::max(1.0, s.height() / 900.0);
    const int R = width() - 1;
    const int B = height() - 1;
    auto rect = [](double l, double t, double r, double b) {
        return QRect(QPoint(int(l), int(t)), QPoint(int(r) - 1, int(b) - 1));
    };
    m_leftTab->setGeometry(rect(0, 0, 320 * x, B));
    m_rightTab->setGeometry(rect(320 * x + 5, 160 * y, R, B));
    m_avatar->setGeometry(rect(325 * x, 45 * y, 385 * x, 105 * y));
    m_name->setGeometry(rect(395 * x, 50 * y, 620 * x, 80 * y));
    m_btnFriendInfo->setGeometry(rect(395 * x, 85 * y, 475 * x, 110 * y));
    m_btnAddMember->setGeometry(rect(395 * x, 85 * y, 475 * x, 110 * y));
    m_btnFavorite->setGeometry(rect(480 * x, 85 * y, 560 * x, 110 * y));
    m_btnMemberInfo->setGeometry(rect(480 * x, 85 * y, 560 * x, 110 * y));
}

#include "moc_CqvMyFriendView.cpp"
