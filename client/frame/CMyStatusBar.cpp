/*
 * Lays out four labels side by side, paints the bar's background, separators and pane icons
 * itself, and feeds notices to a CScrollLink placed over the news pane. Pane setters look a pane
 * up by id and ignore an unknown one; getters then return an empty or default value. LoadNotices
 * keeps a copy of the reply, so that a later click, which brings only a key through event(), can
 * be turned back into a title and content by OpenNotice. These go to an opener shared by all
 * instances.
 */
#include "frame/CMyStatusBar.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "app/ImageRes.h"
#include "platform/text/TextCodec.h"
#include <google/protobuf/message.h>

#include <QLabel>
#include <QPainter>

namespace {
CMyStatusBar::NoticeOpener& Opener()
{
    // Created on first use and empty until SetNoticeOpener is called, so callers test it before
    // calling it.
    static CMyStatusBar::NoticeOpener opener;
    return opener;
}
const QColor kPaneText(28, 67, 119);
const QColor kBarBack(213, 228, 242);
const QColor kPaneLine(160, 184, 212);
} // namespace

CMyStatusBar::CMyStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("CMyStatusBar"));
    setSizeGripEnabled(false);
    setFixedHeight(26);
    // Array order is the left-to-right order on screen and does not follow the numeric order of
    // the ids.
    const int ids[] = { ID_PANE_USER, ID_PANE_NEWS, ID_PANE_SPACER, ID_PANE_NETSTATE };
    const char* texts[] = { "用户登录信息", "资讯", "  ", "网络状态" };
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(texts[i]), this);
        l->setObjectName(QStringLiteral("pane%1").arg(ids[i]));
        l->setContentsMargins(6, 0, 4, 0);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, kPaneText);
        l->setPalette(pal);
        // The width of 100 is provisional; SetPaneWidthsForScreen below replaces it before the
        // constructor ends.
        m_panes.push_back(Pane { ids[i], 100, l });
    }
    // Created after the labels, so it is stacked above the news label. The bar must stay its
    // parent, as the ticker sends its click event there.
    m_wndTicker = new CScrollLink(this);
    m_wndTicker->setObjectName(QStringLiteral("ticker57344"));
    SetPaneWidthsForScreen(1440, false);
}

CMyStatusBar::~CMyStatusBar() = default;

// The pointer refers into m_panes and would dangle if the vector grew; it is filled only in the
// constructor.
CMyStatusBar::Pane* CMyStatusBar::Find(int id)
{
    for (auto& p : m_panes)
        if (p.id == id)
            return &p;
    return nullptr;
}

const CMyStatusBar::Pane* CMyStatusBar::Find(int id) const
{
    return const_cast<CMyStatusBar*>(this)->Find(id);
}

void CMyStatusBar::SetPaneText(int id, const QString& text)
{
    if (Pane* p = Find(id))
        p->label->setText(text);
}

QString CMyStatusBar::PaneText(int id) const
{
    const Pane* p = Find(id);
    return p ? p->label->text() : QString();
}

void CMyStatusBar::SetPaneTextColor(int id, const QColor& colour)
{
    if (Pane* p = Find(id)) {
        QPalette pal = p->label->palette();
        pal.setColor(QPalette::WindowText, colour);
        p->label->setPalette(pal);
    }
}

QColor CMyStatusBar::PaneTextColor(int id) const
{
    const Pane* p = Find(id);
    return p ? p->label->palette().color(QPalette::WindowText) : QColor();
}

void CMyStatusBar::SetPaneIcon(int id, const QPixmap& icon)
{
    Pane* p = Find(id);
    if (!p)
        return;
    // The icon is drawn by the bar left of the text; the label keeps room for it.
    p->label->setContentsMargins(icon.isNull() ? 6 : 26, 0, 4, 0);
    // paintEvent reads the pixmap back from this property. The margin of 26 is 6 before the icon,
    // 16 for it and 4 after it.
    p->label->setProperty("paneIcon", icon);
    update();
}

void CMyStatusBar::SetPaneIconId(int id, int iconId)
{
    if (Pane* p = Find(id)) {
        p->iconId = iconId;
        // A negative id removes the icon and gives the text its narrow margin back.
        SetPaneIcon(id, iconId < 0 ? QPixmap() : LoadResImage(iconId, QSize(16, 16)));
    }
}

int CMyStatusBar::PaneIconId(int id) const
{
    const Pane* p = Find(id);
    return p ? p->iconId : -1;
}

void CMyStatusBar::SetPaneWidth(int id, int width)
{
    if (Pane* p = Find(id)) {
        p->width = std::max(0, width);
        LayoutPanes();
    }
}

int CMyStatusBar::PaneWidth(int id) const
{
    const Pane* p = Find(id);
    return p ? p->width : 0;
}

QRect CMyStatusBar::PaneRect(int id) const
{
    const Pane* p = Find(id);
    return p ? p->label->geometry() : QRect();
}

void CMyStatusBar::SetPaneWidthsForScreen(int screenWidth, bool afterDisplayChange)
{
    // Find is used unchecked because the constructor creates all four ids. Widths are written
    // directly so that the layout runs once, not four times.
    Find(ID_PANE_USER)->width = afterDisplayChange ? 450 : 510;
    Find(ID_PANE_NEWS)->width = 600;
    Find(ID_PANE_SPACER)->width = 90;
    // For a 1440 screen this gives 240 at creation and 300 after a display change; either way the
    // four widths add up to 1440. Screens too narrow give 0.
    Find(ID_PANE_NETSTATE)->width = std::max(0, screenWidth - (afterDisplayChange ? 1140 : 1200));
    LayoutPanes();
}

void CMyStatusBar::LayoutPanes()
{
    // With widths 510, 600, 90 and 240 in a bar 1600 wide, the last pane starts at 1200 and grows
    // from 240 to 400.
    int x = 0;
    const int h = height();
    for (size_t i = 0; i < m_panes.size(); ++i) {
        Pane& p = m_panes[i];
        int w = p.width;
        // The last pane takes what is left of a wider bar.
        if (i + 1 == m_panes.size())
            w = std::max(w, width() - x);
        p.label->setGeometry(x, 2, w, h - 3);
        x += w;
    }
    if (m_wndTicker)
        m_wndTicker->setGeometry(PaneRect(ID_PANE_NEWS).adjusted(1, 1, -1, -1));
}

void CMyStatusBar::resizeEvent(QResizeEvent* e)
{
    QStatusBar::resizeEvent(e);
    LayoutPanes();
}

void CMyStatusBar::paintEvent(QPaintEvent*)
{
    // The base paintEvent is not called, so text given to showMessage is not drawn.
    QPainter p(this);
    p.fillRect(rect(), kBarBack);
    p.setPen(kPaneLine);
    p.drawLine(0, 0, width(), 0);
    for (const Pane& pane : m_panes) {
        const QRect r = pane.label->geometry();
        p.drawLine(r.right(), r.top() + 2, r.right(), r.bottom() - 2);
        const QPixmap icon = pane.label->property("paneIcon").value<QPixmap>();
        if (!icon.isNull())
            p.drawPixmap(r.left() + 6, r.top() + (r.height() - 16) / 2, 16, 16, icon);
    }
}

QString CMyStatusBar::NoticeKey(std::uint64_t id)
{
    return QString::number(id);
}

bool CMyStatusBar::LoadNotices(const NoticeReply& reply)
{
    // A caller may pass Notices() back in to rebuild the ticker, and then there is nothing to
    // copy.
    if (&reply != &m_notices)
        m_notices = reply;
    // Clear leaves the timer alone, so it is stopped first; if no notice is rolling, Start returns
    // false and it stays stopped.
    m_wndTicker->Stop();
    m_wndTicker->Clear();
    update();
    for (const auto& n : m_notices.result()) {
        if (n.isrolling() != "1")
            continue;
        m_wndTicker->AddItem(FromGbk(n.title()), NoticeKey(n.id()));
    }
    return m_wndTicker->Start();
}

void CMyStatusBar::OpenNotice(const QString& key)
{
    // A key from an earlier reply may no longer be present; the loop then ends without opening
    // anything.
    for (const auto& n : m_notices.result()) {
        if (NoticeKey(n.id()) != key)
            continue;
        if (Opener())
            Opener()(FromGbk(n.title()), FromGbk(n.content()));
        return;
    }
}

void CMyStatusBar::SetNoticeOpener(NoticeOpener opener)
{
    Opener() = std::move(opener);
}

bool CMyStatusBar::event(QEvent* e)
{
    // The type is tested before the cast, since other Qt events pass through here too and go on to
    // the base class.
    if (AppEvent::Is(e) && static_cast<AppEvent*>(e)->msg() == WM_APP_REPLY_ATTACHMENT) {
        OpenNotice(QString::fromStdString(static_cast<AppEvent*>(e)->text()));
        return true;
    }
    return QStatusBar::event(e);
}

#include "moc_CMyStatusBar.cpp"
