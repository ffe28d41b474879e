/*
 * Lets the user edit a single name and sends it as the show name for a customer and group chosen
 * by the caller. SetInputs has to come before Run, because Run copies the stored name into the
 * edit and OnSave takes both ids from the members. OnSave sends the request and returns without
 * closing the dialog. SuccessText supplies the wording for the accepted case.
 */
#include "social/friends/CCustGatherModifyShowName.h"

#include "MyGoodFriend.pb.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/NamedButton.h"
#include "social/friends/SocialCommon.h"
#include "ui/TextLimit.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CCustGatherModifyShowName::CCustGatherModifyShowName(QWidget* parent)
    : CClusterResultDlg(parent)
{
    setObjectName(QStringLiteral("CCustGatherModifyShowName"));
    setWindowTitle(QStringLiteral("修改群备注名称"));
    social::StyleDialog(this);
    m_edit = social::NewEdit(this, 1446, QStringLiteral("群备注名称"));
    m_btnSave = social::NamedButton<QPushButton>(this, 1445, QStringLiteral("保存"));
    m_btnSave->setMinimumWidth(90);
    auto* star = social::NewRequiredMark(this, 1452);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 18, 18, 14);
    grid->setVerticalSpacing(14);
    grid->addWidget(new QLabel(QStringLiteral("群备注名称："), this), 0, 0, Qt::AlignRight);
    grid->addWidget(m_edit, 0, 1);
    grid->addWidget(star, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnSave);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    resize(360, 120);

    // The limit is in bytes, not characters, so Chinese text reaches it sooner than Latin letters
    // do.
    LimitTextBytes(m_edit, 50);
    connect(m_btnSave, &QPushButton::clicked, this, &CCustGatherModifyShowName::OnSave);
}

void CCustGatherModifyShowName::SetInputs(
    const std::string& custId, const std::string& clusterId, const QString& showName)
{
    m_custId = custId;
    m_clusterId = clusterId;
    m_showName = showName;
}

// Leaves the cursor behind the last character with nothing selected, so typing adds to the current
// name instead of replacing it.
void CCustGatherModifyShowName::InitDialog()
{
    m_edit->setText(m_showName);
    m_edit->setFocus();
    m_edit->end(false);
}

int CCustGatherModifyShowName::Run()
{
    InitDialog();
    return exec();
}

QString CCustGatherModifyShowName::SuccessText() const
{
    return QStringLiteral("群成员备注名称修改成功！");
}

// The typed text replaces m_showName before the empty check, so another Run without SetInputs
// shows the last attempt, not the name first passed in.
void CCustGatherModifyShowName::OnSave()
{
    m_showName = m_edit->text();
    if (m_showName.isEmpty()) {
        social::Warn(this, QStringLiteral("群备注名称不能为空！"));
        m_edit->setFocus();
        return;
    }
    // Sent as typed: blanks are a show name too.
    com::quorvel::tc::common::buff::CustClusterMsg_Request req;
    // Both ids go out exactly as they were passed in; the name alone is converted, from QString to
    // GBK.
    req.set_arrcustid(m_custId);
    req.set_clusterid(m_clusterId);
    req.set_showname(ToGbk(m_showName));
    social::Send(req, kCustCluster_13058);
}

// Escape is swallowed, because QDialog's own handling would close the dialog. Return and the
// keypad's Enter save directly.
void CCustGatherModifyShowName::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnSave();
        return;
    default:
        CClusterResultDlg::keyPressEvent(e);
    }
}

#include "moc_CCustGatherModifyShowName.cpp"
