#pragma once
// View classes known to the frame, by class name. Each feature area registers the views
// it builds (RegisterView<CViewIamInvestor>() ...) before the main frame is created; a
// template whose class is not registered has no view (switching to it does nothing).
// A class (or an area) registered twice is a programming error, as a second dispatcher
// case is: it is logged and the first registration stays; with QV_FATAL_DUPLICATE_VIEW=1
// in the environment (tests) the process stops.
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

using ViewFactory = std::function<QWidget*(QWidget* parent)>;

struct ViewClassInfo {
    const QMetaObject* meta = nullptr;
    ViewFactory create;
};

void RegisterViewClass(const QMetaObject* meta, ViewFactory create);
// Marks a feature area's views and start-up hooks as registered. False (the area's
// registration must stop there) when the area already is.
bool RegisterArea(const QString& area);
// Registrations refused because the class or the area was already registered.
std::uint64_t DuplicateViewRegistrations();
// Null when no view class of that name is registered.
const ViewClassInfo* FindViewClass(const QString& className);
// The names of the registered view classes, in name order.
QStringList ViewClassNames();
// Removes every registration, of classes and areas (tests).
void ClearViewClasses();

template <class V> void RegisterView()
{
    RegisterViewClass(&V::staticMetaObject, [](QWidget* parent) -> QWidget* { return new V(parent); });
}
