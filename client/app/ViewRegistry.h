#pragma once
// View classes known to the frame, by class name. Each feature area registers the views
// it builds (RegisterView<CViewIamInvestor>() ...) before the main frame is created; a
// template whose class is not registered has no view (switching to it does nothing).
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

using ViewFactory = std::function<QWidget*(QWidget* parent)>;

struct ViewClassInfo {
    const QMetaObject* meta = nullptr;
    ViewFactory create;
};

void RegisterViewClass(const QMetaObject* meta, ViewFactory create);
// Null when no view class of that name is registered.
const ViewClassInfo* FindViewClass(const QString& className);
// The names of the registered view classes, in name order.
QStringList ViewClassNames();
// Removes every registration (tests).
void ClearViewClasses();

template <class V> void RegisterView()
{
    RegisterViewClass(&V::staticMetaObject, [](QWidget* parent) -> QWidget* { return new V(parent); });
}
