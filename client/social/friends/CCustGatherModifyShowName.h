#pragma once
// "修改群备注名称": changes one member's show name in a group (13058). The group manager
// sets the member's customer id, the group id and the current show name, and runs it;
// success shows "群成员备注名称修改成功！" and closes it, a refusal keeps it open.
#include <QString>
#include <string>

#include "social/friends/CClusterResultDlg.h"

class QLineEdit;
class QPushButton;

class CCustGatherModifyShowName : public CClusterResultDlg {
    Q_OBJECT
public:
    explicit CCustGatherModifyShowName(QWidget* parent = nullptr);

    // Ids as the member row carries them (wire texts).
    void SetInputs(const std::string& custId, const std::string& clusterId, const QString& showName);
    void InitDialog();
    int Run();
    void OnSave();
    QString SuccessText() const override;

    QLineEdit* ShowNameEdit() const { return m_edit; }
    QPushButton* SaveButton() const { return m_btnSave; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::string m_custId;
    std::string m_clusterId;
    QString m_showName;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_btnSave = nullptr;
};
