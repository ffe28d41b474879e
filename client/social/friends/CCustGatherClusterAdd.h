#pragma once
// "创建群" / "编辑群": creates a group, or renames and re-describes a group the customer
// created (13052). The group manager sets the inputs and runs it; the server's answer
// reaches it through NotifyClusterResult: a refusal keeps it open with the typed values,
// success shows "群创建成功！" or "修改成功！" and closes it.
#include <QString>

#include "MyGoodFriend.pb.h"
#include "social/friends/CClusterResultDlg.h"

class CTTComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CCustGatherClusterAdd : public CClusterResultDlg {
    Q_OBJECT
public:
    using IndustryReply = com::quorvel::tc::common::buff::IndTypeMsg_Response;

    explicit CCustGatherClusterAdd(QWidget* parent = nullptr);

    // Inputs before a run: group id ("0" for a new group), name, industry, description.
    void SetInputs(const QString& groupId, const QString& name, const QString& industry, const QString& description);
    // Sets the form up from the inputs (caption, edits, focus).
    void InitDialog();
    // InitDialog, then the modal loop.
    int Run();

    void OnSave();
    // Lists the industries (DICTNAME, item data the number in ID); what was typed stays.
    void FillIndustryCombo(const IndustryReply& reply);

    bool IsNewGroup() const;
    QString GroupId() const { return m_groupId; }
    // The name as last taken from the edit (the manager's label shows it after the run).
    QString Name() const { return m_name; }
    QString SuccessText() const override;

    QLineEdit* NameEdit() const { return m_nameEdit; }
    QPlainTextEdit* DescriptionEdit() const { return m_descEdit; }
    CTTComboBox* IndustryCombo() const { return m_industry; }
    QPushButton* SaveButton() const { return m_btnSave; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString m_groupId = QStringLiteral("0");
    QString m_name;
    QString m_industryText;
    QString m_description;
    QLineEdit* m_nameEdit = nullptr;
    QPlainTextEdit* m_descEdit = nullptr;
    CTTComboBox* m_industry = nullptr;
    QPushButton* m_btnSave = nullptr;
};
