#pragma once
// Base of the views shown in the main frame (one per document template). Every view
// class needs Q_OBJECT: views are found by their class through the Qt meta-object.
#include <QWidget>

class CViewBase : public QWidget {
    Q_OBJECT
public:
    explicit CViewBase(QWidget* parent = nullptr);

    // The main frame calls this after switching to the view by page command
    // `commandId` (2800-2900): the view runs its query (usually from its first page).
    virtual void OnViewQuery(int commandId) { }
    // The framework tells the view when it becomes / stops being the active view.
    virtual void OnActivateView(bool active) { }

protected:
    // Views paint the skin colour of the current skin id as their background.
    void paintEvent(QPaintEvent* event) override;
};
