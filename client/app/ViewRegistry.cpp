/*
 * Keeps two process-wide tables, view classes by name and area names, behind plain functions.
 * Registrations fill them, and lookups read what is there at that moment. A repeated name goes
 * through RefuseDouble, which counts it and either logs or ends the process.
 */
#include "app/ViewRegistry.h"

#include <map>
#include <set>

namespace {
std::map<QString, ViewClassInfo>& Registry()
{
    static std::map<QString, ViewClassInfo> registry;
    return registry;
}

std::set<QString>& Areas()
{
    static std::set<QString> areas;
    return areas;
}

std::uint64_t g_duplicates = 0;

void RefuseDouble(const char* what, const QString& name)
{
    ++g_duplicates;
    // Read once, at the first refusal; later changes of the variable have no effect.
    static const bool fatal = qEnvironmentVariableIntValue("QV_FATAL_DUPLICATE_VIEW") == 1;
    if (fatal)
        qFatal("ViewRegistry: %s %s is already registered", what, qPrintable(name));
    qCritical("ViewRegistry: %s %s is already registered; the second registration is ignored", what,
        qPrintable(name));
}
}

void RegisterViewClass(const QMetaObject* meta, ViewFactory create)
{
    if (!meta || !create)
        return;
    const QString name = QString::fromLatin1(meta->className());
    if (!Registry().try_emplace(name, ViewClassInfo { meta, std::move(create) }).second)
        RefuseDouble("view class", name);
}

bool RegisterArea(const QString& area)
{
    if (Areas().insert(area).second)
        return true;
    RefuseDouble("area", area);
    return false;
}

std::uint64_t DuplicateViewRegistrations()
{
    return g_duplicates;
}

const ViewClassInfo* FindViewClass(const QString& className)
{
    auto it = Registry().find(className);
    // Map entries do not move, so the pointer stays valid until ClearViewClasses().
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
    // g_duplicates is not reset here.
    Registry().clear();
    Areas().clear();
}
