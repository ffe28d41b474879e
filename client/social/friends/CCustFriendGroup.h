#pragma once
// "分组管理": the friend groups into which the customer sorts his friends (not the groups
// of the group manager). Lists them (13101), adds or renames one (13102, id "0" for a
// new group) and deletes one without members (13103). "保存" and "删除" disable
// themselves while their request is out; the reply cases enable them again.
#include <QDialog>
#include <QString>
#include <string>

#include "MyGoodFriend.pb.h"

class CMyListCtrl;
class QLineEdit;
class QPushButton;

class CCustFriendGroup : public QDialog {
    Q_OBJECT
public:
    using GroupsReply = com::quorvel::tc::common::buff::CustFriendGroupMsg_Response;

    explicit CCustFriendGroup(QWidget* parent = nullptr);

    // Focus in the name edit, then a fresh query.
    void InitDialog();
    int Run();

    // Enables "保存" and "删除" and asks for the groups (13101).
    void QueryGroups();
    void FillGroupList(const GroupsReply& reply);
    // A refused save or delete (13102, 13103): the server's text; after a save both
    // buttons work again, after a delete the row must be selected again.
    void OnEditRefused(const QString& text, bool enableButtons);

    void OnSelChanged();
    void OnAdd();
    void OnSave();
    void OnDelete();

    // "0" for a new group, else the ID of the group last selected.
    const std::string& SelectedGroupId() const { return m_selectedId; }
    CMyListCtrl* List() const { return m_list; }
    QLineEdit* NameEdit() const { return m_nameEdit; }
    QPushButton* AddButton() const { return m_btnAdd; }
    QPushButton* SaveButton() const { return m_btnSave; }
    QPushButton* DeleteButton() const { return m_btnDelete; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FocusName();
    void ApplyColumnWidths();

    GroupsReply m_kept;
    std::string m_selectedId = "0";
    std::string m_membersMarker;
    CMyListCtrl* m_list = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnDelete = nullptr;
};
