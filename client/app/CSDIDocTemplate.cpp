/*
 * Ties a template to its view class by name: the name is looked up in the registry on each call,
 * so a template may be built before its class is registered.
 */
#include "app/CSDIDocTemplate.h"

#include "app/ViewRegistry.h"

CSDIDocTemplate::CSDIDocTemplate(int resourceId, const QString& viewClassName, int splitGroup, int row)
    : m_nIDResource(resourceId)
    , m_strViewClass(viewClassName)
    , m_nSplitGroup(splitGroup)
    , m_nRow(splitGroup < 0 ? 0 : row)
{
}

const ViewClassInfo* CSDIDocTemplate::ViewClass() const
{
    return FindViewClass(m_strViewClass);
}

bool CSDIDocTemplate::IsOfClass(const QMetaObject* cls) const
{
    if (!cls)
        return false;
    // The live view is the best witness, then the registered meta-object; both accept base
    // classes. With neither, only the exact class name can match, so asking for a base class gives
    // false.
    if (m_pView)
        return m_pView->metaObject()->inherits(cls);
    const ViewClassInfo* info = ViewClass();
    if (info)
        return info->meta->inherits(cls);
    return m_strViewClass == QLatin1String(cls->className());
}

QWidget* CSDIDocTemplate::CreateView(QWidget* parent) const
{
    const ViewClassInfo* info = ViewClass();
    return info ? info->create(parent) : nullptr;
}
