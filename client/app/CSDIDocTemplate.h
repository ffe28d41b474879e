#pragma once
// A document template: one per view. It carries the resource id (the page command that
// shows the view as a rule), the view class (by name, resolved through ViewRegistry),
// and the view's split group and row (-1: the view fills the frame alone).
#include <QPointer>
#include <QString>
#include <QWidget>

struct ViewClassInfo;

class CSDIDocTemplate {
public:
    CSDIDocTemplate(int resourceId, const QString& viewClassName, int splitGroup = -1, int row = 0);

    int m_nIDResource;
    QString m_strViewClass;
    int m_nSplitGroup;
    int m_nRow;
    int m_nColumn = 0;
    // The view the frame created for this template; null until first shown. Owned by
    // the frame (a child window).
    QPointer<QWidget> m_pView;

    // The registered class of the view; null when not registered.
    const ViewClassInfo* ViewClass() const;
    // True when the template's view class is `cls` or derives from it.
    bool IsOfClass(const QMetaObject* cls) const;
    // Creates the view (not stored); null when the class is not registered.
    QWidget* CreateView(QWidget* parent) const;
};
