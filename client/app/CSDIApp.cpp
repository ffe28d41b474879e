/*
 * Keeps the ordered list of document templates and answers searches over it. The searches fall
 * into two kinds: those through m_pView see only templates whose view exists now, while those by
 * class or id see each registered template. The list owns the templates; callers get bare pointers
 * that end with ClearTemplates or the application object.
 */
#include "app/CSDIApp.h"

#include "app/CSDIFrame.h"

namespace {
CSDIApp* g_app = nullptr;
}

CSDIApp::CSDIApp(QObject* parent)
    : QObject(parent)
{
    g_app = this;
}

CSDIApp::~CSDIApp()
{
    // Another object may have taken the place since, so only the current holder clears the
    // pointer.
    if (g_app == this)
        g_app = nullptr;
}

CSDIApp* CSDIApp::Instance()
{
    return g_app;
}

CSDIDocTemplate* CSDIApp::AddDocTemplate(std::unique_ptr<CSDIDocTemplate> tmpl)
{
    if (!tmpl)
        return nullptr;
    // The vector holds pointers, so growing it moves those and not the templates: the address
    // returned below stays good while further templates are added.
    templates_.push_back(std::move(tmpl));
    return templates_.back().get();
}

CSDIDocTemplate* CSDIApp::AddDocTemplate(int resourceId, const QString& viewClassName, int splitGroup, int row)
{
    return AddDocTemplate(std::make_unique<CSDIDocTemplate>(resourceId, viewClassName, splitGroup, row));
}

void CSDIApp::ClearTemplates()
{
    templates_.clear();
}

CSDIDocTemplate* CSDIApp::GetTemplateOfViewClass(const QMetaObject* cls) const
{
    if (!cls)
        return nullptr;
    // m_pView is a QPointer and turns null when the view is destroyed, so a template whose view
    // has died is passed over like one never shown.
    for (const auto& t : templates_)
        if (t->m_pView && t->m_pView->metaObject()->inherits(cls))
            return t.get();
    return nullptr;
}

CSDIDocTemplate* CSDIApp::GetTemplateOfView(const QWidget* view) const
{
    if (!view)
        return nullptr;
    for (const auto& t : templates_)
        if (t->m_pView == view)
            return t.get();
    return nullptr;
}

CSDIDocTemplate* CSDIApp::FindTemplateOfClass(const QMetaObject* cls) const
{
    for (const auto& t : templates_)
        if (t->IsOfClass(cls))
            return t.get();
    return nullptr;
}

CSDIDocTemplate* CSDIApp::FindTemplateById(int id) const
{
    for (const auto& t : templates_)
        if (t->m_nIDResource == id)
            return t.get();
    return nullptr;
}

QWidget* CSDIApp::GetViewOfClass(const QMetaObject* cls) const
{
    CSDIDocTemplate* t = GetTemplateOfViewClass(cls);
    return t ? t->m_pView.data() : nullptr;
}

#include "moc_CSDIApp.cpp"
