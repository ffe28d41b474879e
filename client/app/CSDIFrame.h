#pragma once
// The frame that switches among the views of the templates. Its central widget is a
// QStackedWidget; a view without a split group is a page of its own, the views of a
// split group share one vertical QSplitter page (row 0 above row 1). Views are created
// on first use (the whole group at once) and kept for the frame's life.
#include <QMainWindow>
#include <QPointer>
#include <map>

class CSDIApp;
class CSDIDocTemplate;
class QSplitter;
class QStackedWidget;

class CSDIFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CSDIFrame(CSDIApp* app = nullptr, QWidget* parent = nullptr);
    ~CSDIFrame() override;

    // Builds the client area and shows the view of the first template. False when that
    // view cannot be created. Call once after construction.
    virtual bool OnCreateClient();

    // Shows the view of class `cls` (first template in order) and makes it the active
    // view. False when no template of that class can show a view. Switching to the
    // active view does nothing; switching within a split group only changes the active view.
    bool SwitchView(const QMetaObject* cls);
    template <class V> bool SwitchView() { return SwitchView(&V::staticMetaObject); }
    // Switches to the first template with this resource id.
    bool SwitchViewById(int id);

    QWidget* GetActiveView() const { return activeView_; }
    CSDIDocTemplate* GetActiveTemplate() const;
    QStackedWidget* ClientStack() const { return stack_; }
    // The splitter of a split group; null until one of its views was shown.
    QSplitter* SplitterOfGroup(int group) const;

    // Extra height of the upper pane of a split group (7: 70, 8 and 9: 100).
    static int UpperPaneExtra(int group);
    // Initial pane heights of a group with `rows` rows on a screen of that height.
    static QList<int> InitialPaneSizes(int group, int rows, int screenHeight);

signals:
    void activeViewChanged(QWidget* view);

protected:
    // A press in a pane of a split group makes that pane's view the active view.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Called for the template that becomes active (menus, help id, title string). The
    // default keeps the frame's title, as the main frame sets it once at start-up.
    virtual void ApplyTemplateResources(CSDIDocTemplate* tmpl);

    int m_nHelpId = 0;

private:
    bool EnsureView(CSDIDocTemplate* tmpl);
    void SetActiveView(QWidget* view, bool takeFocus = true);
    // The focus or a click went to `widget`: when it lies in another view of the shown
    // split group, that view becomes the active view (the focus stays where it went).
    void ActivateViewOf(QWidget* widget);

    CSDIApp* app_;
    QStackedWidget* stack_;
    std::map<int, QPointer<QSplitter>> m_mapSplitInfo;
    QPointer<QWidget> activeView_;
    QMetaObject::Connection focusWatch_;
};
