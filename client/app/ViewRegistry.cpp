#include "app/ViewRegistry.h"

#include <map>

namespace {
std::map<QString, ViewClassInfo>& Registry()
{
    static std::map<QString, ViewClassInfo> registry;
    return registry;
}
}

void RegisterViewClass(const QMetaObject* meta, ViewFactory create)
{
    if (!meta || !create)
        return;
    Registry()[QString::fromLatin1(meta->className())] = ViewClassInfo { meta, std::move(create) };
}

const ViewClassInfo* FindViewClass(const QString& className)
{
    auto it = Registry().find(className);
    return it == Registry().end() ? nullptr : &it->second;
}

QStringList ViewClassNames()
{
    QStringList names;
    for (const auto& entry : Registry())
        names << entry.first;
    return names;
}

void ClearViewClasses()
{
    Registry().clear();
}
