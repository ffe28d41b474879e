#include "app/CSDIFrame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <algorithm>
#include <vector>

#include "app/CSDIApp.h"
#include "app/CViewBase.h"
#include "app/ViewRegistry.h"

CSDIFrame::CSDIFrame(CSDIApp* app, QWidget* parent)
    : QMainWindow(parent)
    , app_(app ? app : CSDIApp::Instance())
    , stack_(new QStackedWidget(this))
{
    setCentralWidget(stack_);
    // The panes of a split group take turns as the active view, as the customer works
    // in them: replies for the active view then reach the pane in use.
    focusWatch_ = connect(
        qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ActivateViewOf(now); });
}

void CSDIFrame::ActivateViewOf(QWidget* widget)
{
    if (!app_ || !widget || !activeView_)
        return;
    CSDIDocTemplate* current = GetActiveTemplate();
    if (!current || current->m_nSplitGroup < 0)
        return;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == activeView_)
            return;
        CSDIDocTemplate* t = app_->GetTemplateOfView(w);
        if (t && t->m_nSplitGroup == current->m_nSplitGroup) {
            ApplyTemplateResources(t);
            SetActiveView(w, false);
            return;
        }
    }
}

bool CSDIFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
        ActivateViewOf(static_cast<QWidget*>(watched));
    return QMainWindow::eventFilter(watched, event);
}

CSDIFrame::~CSDIFrame()
{
    // Closing the window moves the focus once more, after this part of the frame is gone.
    disconnect(focusWatch_);
    // The views die with the frame; templates must not keep pointing at them (QPointer
    // clears itself, this only makes the order explicit).
    if (app_)
        for (const auto& t : app_->Templates())
            if (t->m_pView && isAncestorOf(t->m_pView))
                t->m_pView = nullptr;
}

int CSDIFrame::UpperPaneExtra(int group)
{
    switch (group) {
    case 7:
        return 70;
    case 8:
    case 9:
        return 100;
    default:
        return 0;
    }
}

bool CSDIFrame::OnCreateClient()
{
    if (!app_ || app_->Templates().empty())
        return false;
    activeView_ = nullptr;
    CSDIDocTemplate* first = app_->Templates().front().get();
    if (!EnsureView(first))
        return false;
    stack_->setCurrentWidget(first->m_nSplitGroup < 0 ? first->m_pView.data() : SplitterOfGroup(first->m_nSplitGroup));
    ApplyTemplateResources(first);
    SetActiveView(first->m_pView);
    return true;
}

QSplitter* CSDIFrame::SplitterOfGroup(int group) const
{
    auto it = m_mapSplitInfo.find(group);
    return it == m_mapSplitInfo.end() ? nullptr : it->second.data();
}

CSDIDocTemplate* CSDIFrame::GetActiveTemplate() const
{
    return app_ ? app_->GetTemplateOfView(activeView_) : nullptr;
}

bool CSDIFrame::EnsureView(CSDIDocTemplate* tmpl)
{
    if (!tmpl)
        return false;
    if (tmpl->m_pView)
        return true;
    if (tmpl->m_nSplitGroup < 0) {
        QWidget* view = tmpl->CreateView(stack_);
        if (!view)
            return false;
        stack_->addWidget(view);
        tmpl->m_pView = view;
        return true;
    }

    // A split group: create the splitter and every view of the group at once.
    const int group = tmpl->m_nSplitGroup;
    std::vector<CSDIDocTemplate*> members;
    for (const auto& t : app_->Templates())
        if (t->m_nSplitGroup == group)
            members.push_back(t.get());
    std::stable_sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->m_nRow < b->m_nRow; });
    int rows = 0;
    for (auto* t : members)
        rows = std::max(rows, t->m_nRow + 1);

    QSplitter* splitter = SplitterOfGroup(group);
    if (!splitter) {
        splitter = new QSplitter(Qt::Vertical, stack_);
        splitter->setChildrenCollapsible(false);
        stack_->addWidget(splitter);
        m_mapSplitInfo[group] = splitter;
    }
    for (auto* t : members) {
        // A pane whose view is not part of this build yet is left out; the others show.
        if (t->m_pView || !t->ViewClass())
            continue;
        QWidget* view = t->CreateView(splitter);
        if (!view)
            return false;
        splitter->insertWidget(std::min<int>(t->m_nRow, splitter->count()), view);
        view->installEventFilter(this); // a press on the pane's own area activates it
        t->m_pView = view;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    splitter->setSizes(InitialPaneSizes(group, rows, screen ? screen->availableGeometry().height() : 768));
    return true;
}

QList<int> CSDIFrame::InitialPaneSizes(int group, int rows, int screenHeight)
{
    // Even rows of the screen height less caption, menu and bars; the upper pane taller
    // by the group's extra.
    rows = std::max(1, rows);
    const int height = std::max(1, (screenHeight - 30 - 22 - 200) / rows);
    QList<int> sizes;
    for (int r = 0; r < rows; ++r)
        sizes << (r == 0 ? height + UpperPaneExtra(group) : height);
    return sizes;
}

bool CSDIFrame::SwitchView(const QMetaObject* cls)
{
    if (!app_ || !cls)
        return false;
    // The first template of the class whose view exists or can be made.
    for (const auto& t : app_->Templates()) {
        if (!t->IsOfClass(cls))
            continue;
        CSDIDocTemplate* next = t.get();
        CSDIDocTemplate* current = GetActiveTemplate();
        if (next == current)
            return true;
        if (!EnsureView(next))
            continue;
        if (current && current->m_nSplitGroup >= 0 && current->m_nSplitGroup == next->m_nSplitGroup) {
            // Same pair: both panes stay; only the active view changes.
            ApplyTemplateResources(next);
            SetActiveView(next->m_pView);
            return true;
        }
        stack_->setCurrentWidget(next->m_nSplitGroup < 0 ? next->m_pView.data()
                                                         : static_cast<QWidget*>(SplitterOfGroup(next->m_nSplitGroup)));
        ApplyTemplateResources(next);
        SetActiveView(next->m_pView);
        return true;
    }
    return false;
}

bool CSDIFrame::SwitchViewById(int id)
{
    if (!app_)
        return false;
    CSDIDocTemplate* t = app_->FindTemplateById(id);
    if (!t)
        return false;
    if (const ViewClassInfo* info = t->ViewClass(); info && !t->m_pView) {
        if (!EnsureView(t))
            return false;
    }
    if (!t->m_pView)
        return false;
    return SwitchView(t->m_pView->metaObject());
}

void CSDIFrame::ApplyTemplateResources(CSDIDocTemplate* tmpl)
{
    if (tmpl)
        m_nHelpId = tmpl->m_nIDResource;
}

void CSDIFrame::SetActiveView(QWidget* view, bool takeFocus)
{
    if (view == activeView_)
        return;
    if (auto* old = qobject_cast<CViewBase*>(activeView_.data()))
        old->OnActivateView(false);
    activeView_ = view;
    if (auto* now = qobject_cast<CViewBase*>(view)) {
        now->OnActivateView(true);
    }
    if (view && takeFocus)
        view->setFocus();
    emit activeViewChanged(view);
}

#include "moc_CSDIFrame.cpp"
