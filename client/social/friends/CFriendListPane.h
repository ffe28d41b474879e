#pragma once
// What the two list panes of the friends view share: a row of icon buttons over a
// CListBoxEx of group rows with their members, the avatar names to ask for, and telling
// the view (the pane's notify message) about every selection. A click on a group row
// expands or collapses it.
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>

#include "ui/ListBoxExItem.h"

class CListBoxEx;
class QPushButton;

class CFriendListPane : public QWidget {
    Q_OBJECT
public:
    // The window told about selections (the friends view).
    void SetNotifyTarget(QObject* target) { m_notify = target; }
    // Tells the view the selected row (or that nothing is selected).
    void NotifySelectionChanged();
    // A click or a keyboard move: toggles a group row, then tells the view.
    void OnListSelChange();
    // The selected row's record, if any.
    std::optional<ListBoxExItem> SelectedRecord() const;

    CListBoxEx* List() const { return m_list; }
    // The avatar names the last fill collected.
    const QStringList& LogoNames() const { return m_logoNames; }

protected:
    CFriendListPane(QWidget* parent, int notifyMessage, const QString& listObjectName, const QString& listName);

    // A flat icon button of the button row (one quarter of the width each, in order).
    QPushButton* AddRowButton(int id, const QString& text, int iconId);
    // Tells the view about `record`, or that nothing is selected (null).
    void Notify(const ListBoxExItem* record);
    // Empties the list and loads its three images (collapsed, expanded, default avatar).
    void StartList();
    // The avatar of a member row: its picture when CUSTLOGO is a plain file name (the name
    // is collected for the request), else the default avatar.
    void SetAvatar(const std::string& custLogo, ListBoxExItem& row);
    // Adds the own avatar name and, when `requestFlag` is set, asks for the collected
    // avatars; the flag is cleared in any case.
    void RequestAvatars(bool& requestFlag);

    void resizeEvent(QResizeEvent* e) override;

private:
    int m_notifyMessage;
    QPointer<QObject> m_notify;
    CListBoxEx* m_list = nullptr;
    QList<QPushButton*> m_buttons;
    QStringList m_logoNames;
};
