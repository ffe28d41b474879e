#pragma once
// Application base with the document templates, in registration order. Lookups return
// the first match in that order.
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "app/CSDIDocTemplate.h"

class CSDIFrame;

class CSDIApp : public QObject {
    Q_OBJECT
public:
    explicit CSDIApp(QObject* parent = nullptr);
    ~CSDIApp() override;

    // The one application object (null before it is constructed).
    static CSDIApp* Instance();

    CSDIDocTemplate* AddDocTemplate(std::unique_ptr<CSDIDocTemplate> tmpl);
    CSDIDocTemplate* AddDocTemplate(int resourceId, const QString& viewClassName, int splitGroup = -1, int row = 0);
    const std::vector<std::unique_ptr<CSDIDocTemplate>>& Templates() const { return templates_; }
    void ClearTemplates();

    // First template whose created view is of class `cls` or derived; null when none
    // (templates whose view was not created yet are passed over).
    CSDIDocTemplate* GetTemplateOfViewClass(const QMetaObject* cls) const;
    // First template whose view is `view`; null when none or view is null.
    CSDIDocTemplate* GetTemplateOfView(const QWidget* view) const;
    // First template of class `cls` (or derived), created or not.
    CSDIDocTemplate* FindTemplateOfClass(const QMetaObject* cls) const;
    // First template with this resource id.
    CSDIDocTemplate* FindTemplateById(int id) const;

    // The created view of class `cls` (or derived); null when none.
    QWidget* GetViewOfClass(const QMetaObject* cls) const;
    template <class V> V* GetViewOfClass() const { return qobject_cast<V*>(GetViewOfClass(&V::staticMetaObject)); }

    // The main frame once created.
    QPointer<CSDIFrame> m_pMainWnd;

private:
    std::vector<std::unique_ptr<CSDIDocTemplate>> templates_;
};
