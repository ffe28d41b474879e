/*
 * Runs one form for both creating and editing a group, and tells the two apart by the group id
 * alone. SetInputs stores the values, InitDialog puts them into the edits, and OnSave reads the
 * edits back and sends them under the same id. SetInputs must come before Run on every use, since
 * the stored id and texts otherwise remain from the previous one. FillIndustryCombo can be called
 * at any time and restores the selection it finds.
 */
#include "social/friends/CCustGatherClusterAdd.h"

#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/NamedButton.h"
#include "social/friends/SocialCommon.h"
#include "ui/CTTComboBox.h"
#include "ui/TextLimit.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pb = com::quorvel::tc::common::buff;

CCustGatherClusterAdd::CCustGatherClusterAdd(QWidget* parent)
    : CClusterResultDlg(parent)
{
    setObjectName(QStringLiteral("CCustGatherClusterAdd"));
    setWindowTitle(QStringLiteral("创建群"));
    social::StyleDialog(this);

    m_nameEdit = social::NewEdit(this, 1436, QStringLiteral("群名称"));
    m_descEdit = social::NewTextEdit(this, 1332, QStringLiteral("群描述"));
    // Tab leaves the description for the next field instead of being typed into the text.
    m_descEdit->setTabChangesFocus(true);
    m_industry = new CTTComboBox(this);
    m_industry->setObjectName(QStringLiteral("combo1437"));
    m_industry->setAccessibleName(QStringLiteral("所属行业"));
    m_btnSave = social::NamedButton<QPushButton>(this, 1426, QStringLiteral("保存"));
    m_btnSave->setMinimumWidth(90);

    auto star = [this](int id) { return social::NewRequiredMark(this, id); };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 16, 18, 14);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("群名称："), this), 0, 0, Qt::AlignRight);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(star(1360), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("所属行业："), this), 1, 0, Qt::AlignRight);
    grid->addWidget(m_industry, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("群描述："), this), 2, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_descEdit, 2, 1);
    grid->addWidget(star(1361), 2, 2, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnSave);
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    resize(400, 280);

    LimitTextBytes(m_nameEdit, 20);
    LimitTextBytes(m_descEdit, 100);
    connect(m_btnSave, &QPushButton::clicked, this, &CCustGatherClusterAdd::OnSave);
}

void CCustGatherClusterAdd::SetInputs(
    const QString& groupId, const QString& name, const QString& industry, const QString& description)
{
    m_groupId = groupId;
    m_name = name;
    m_industryText = industry;
    m_description = description;
}

bool CCustGatherClusterAdd::IsNewGroup() const
{
    // Text that does not parse counts as 0, so it means a new group just as "0" or a negative
    // number does; "57" means an existing one. The caption, the edits and the success text all
    // depend on this.
    return social::ParseId(m_groupId).value_or(0) < 1;
}

void CCustGatherClusterAdd::InitDialog()
{
    if (IsNewGroup()) {
        setWindowTitle(QStringLiteral("创建群"));
        m_nameEdit->clear();
        m_descEdit->clear();
    } else {
        setWindowTitle(QStringLiteral("编辑群"));
        m_nameEdit->setText(m_name.trimmed());
        m_descEdit->setPlainText(m_description);
    }
    m_nameEdit->setFocus();
    // Puts the cursor behind the last character without selecting, so typing extends the name and
    // does not replace it.
    m_nameEdit->end(false);
}

int CCustGatherClusterAdd::Run()
{
    InitDialog();
    return exec();
}

QString CCustGatherClusterAdd::SuccessText() const
{
    return IsNewGroup() ? QStringLiteral("群创建成功！") : QStringLiteral("修改成功！");
}

void CCustGatherClusterAdd::OnSave()
{
    // Kept as typed, before any check, because Name() returns it after the run. Until the first
    // save Name() still gives the value from SetInputs.
    m_name = m_nameEdit->text();
    const QString trimmed = m_name.trimmed();
    // Two different warnings: "" is reported as empty, "   " as consisting of blanks only. Both
    // put the focus back into the name and send nothing.
    if (m_name.isEmpty() || trimmed.isEmpty()) {
        social::Warn(
            this, m_name.isEmpty() ? QStringLiteral("群名称不能为空！") : QStringLiteral("群名称不能为空格！"));
        m_nameEdit->setFocus();
        return;
    }
    m_description = m_descEdit->toPlainText();
    pb::CustFriendClusterMsg_Request req;
    auto* model = req.mutable_custfriendclustmodel();
    // The id decides what the request is about: "0" goes out for a new group, the existing id for
    // an edit. The name is sent trimmed, the description as typed.
    model->set_id(m_groupId.toStdString());
    model->set_name(ToGbk(trimmed));
    model->set_remark(ToGbk(m_description));
    model->set_createcustid(social::OwnCustId());
    model->set_createusername(social::OwnCustName());
    model->set_createcustno(social::OwnCustNo());
    social::Send(req, kCustFriendCluster_13052);
}

void CCustGatherClusterAdd::FillIndustryCombo(const IndustryReply& reply)
{
    // The selection is remembered by its item data, since clear() drops it and the new list may
    // have another order. -1 stands for nothing selected and is also the data of an entry whose id
    // is no number, so neither is restored.
    const qint64 kept = m_industry->currentIndex() >= 0 ? GetComboSelectedData(m_industry) : -1;
    m_industry->clear();
    for (const auto& t : reply.configlist())
        m_industry->addItem(FromGbk(t.dictname()), qint64(social::ParseId(t.id()).value_or(-1)));
    if (kept >= 0)
        SelectComboByItemData(m_industry, kept);
}

void CCustGatherClusterAdd::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    // QDialog would close the form on Escape; stopping the key here keeps the typed values from
    // being lost by accident.
    case Qt::Key_Escape:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The description takes Enter as a new line before it gets here; elsewhere Enter
        // moves on to the next field.
        focusNextChild();
        return;
    default:
        CClusterResultDlg::keyPressEvent(e);
    }
}

#include "moc_CCustGatherClusterAdd.cpp"
