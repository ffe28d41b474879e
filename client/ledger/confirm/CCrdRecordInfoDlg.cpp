/*
 * Shows one declared receivable read-only, with its basis particulars and its attachment. The
 * constructor builds the groups once; FillDetail then clears the fields and writes the base
 * class's stored record into them. The basis type of the record selects a layout, which decides
 * how the three basis rows are presented. OnDownload works from the same stored record, not from
 * the text on screen.
 */
#include "ledger/confirm/CCrdRecordInfoDlg.h"

#include "app/AppHelpers.h"
#include "frame/SessionRequests.h"
#include "ledger/confirm/ClaimBasis.h"
#include "ledger/confirm/DetailFields.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyGroupBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The two arrays are matched by index: label 1054 goes with field 1006, 1055 with 1333 and 1056
// with 1336. Reordering one alone would put labels beside the wrong fields.
constexpr int kBasisLabelIds[3] = { 1054, 1055, 1056 };
constexpr int kBasisEditIds[3] = { 1006, 1333, 1336 };
}

CCrdRecordInfoDlg::CCrdRecordInfoDlg(QWidget* parent)
    : CClaimReplyDlg(WM_APP_SHOW_RECORD_INFO, parent)
{
    setObjectName(QStringLiteral("CCrdRecordInfoDlg"));
    auto* claim = MakeDetailGroup(this, QStringLiteral("债权信息"), QStringLiteral("group1522"));
    auto* cg = MakeGroupGrid(claim);
    // The amount with its unit "元" beside it.
    cg->addWidget(MakeDetailLabel(claim, QStringLiteral("债权数额"), 1337), 0, 0);
    m_amount = MakeDetailEdit(claim, QStringLiteral("债权数额"), 1337, true);
    cg->addLayout(WithUnit(m_amount, QStringLiteral("元")), 0, 1);
    m_dueDate = AddDetailRow(cg, 0, 1, QStringLiteral("到期日期"), 1052);
    m_basisType = AddDetailRow(cg, 1, 0, QStringLiteral("债权依据"), 1004);
    m_basis.Create(claim, kBasisLabelIds, kBasisEditIds);
    // Basis date beside the basis type; the other two particulars on the next row.
    cg->addWidget(m_basis.label[0], 1, 2);
    cg->addWidget(m_basis.field[0], 1, 3);
    cg->addWidget(m_basis.label[1], 2, 0);
    cg->addWidget(m_basis.field[1], 2, 1);
    cg->addWidget(m_basis.label[2], 2, 2);
    cg->addWidget(m_basis.field[2], 2, 3);
    cg->addWidget(MakeDetailLabel(claim, QStringLiteral("债权依据(摘要)"), 1468), 3, 0, Qt::AlignRight | Qt::AlignTop);
    m_summary = MakeDetailText(claim, QStringLiteral("债权依据(摘要)"), 1468);
    cg->addWidget(m_summary, 3, 1, 1, 3);
    cg->addWidget(MakeDetailLabel(claim, QStringLiteral("债权说明"), 1465), 4, 0, Qt::AlignRight | Qt::AlignTop);
    m_description = MakeDetailText(claim, QStringLiteral("债权说明"), 1465);
    cg->addWidget(m_description, 4, 1, 1, 3);

    auto* attach = MakeDetailGroup(this, QStringLiteral("附件信息"), QStringLiteral("group1059"));
    auto* ag = MakeGroupGrid(attach);
    m_attachName = AddDetailRow(ag, 0, 0, QStringLiteral("债权依据"), 1057);
    m_btnDownload = MakeDialogButton(attach, QStringLiteral("下载"), 1058);
    ag->addWidget(m_btnDownload, 0, 2);
    connect(m_btnDownload, &QPushButton::clicked, this, &CCrdRecordInfoDlg::OnDownload);

    m_btnClose = LayOut({ m_partiesGroup, claim, attach }, 1053);
    // Runs only after the basis rows and both buttons exist, since FillDetail uses them unchecked.
    FillDetail();
}

QLineEdit* CCrdRecordInfoDlg::Field(int id) const
{
    return findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

QLabel* CCrdRecordInfoDlg::Label(int id) const
{
    return findChild<QLabel*>(QStringLiteral("label%1").arg(id));
}

QPlainTextEdit* CCrdRecordInfoDlg::TextField(int id) const
{
    // Text fields share the "edit" prefix with the line edits; the widget type in findChild keeps
    // them apart, so one id never yields the wrong kind of field.
    return findChild<QPlainTextEdit*>(QStringLiteral("edit%1").arg(id));
}

void CCrdRecordInfoDlg::FillDetail()
{
    const Record& r = m_record;
    const bool has = m_bHasRecord;
    // Every run starts from the template's state.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    // The loop above reaches line edits only, so the two multi-line fields are cleared by hand.
    m_summary->clear();
    m_description->clear();
    // The default layout stays in force when there is no record or its basis type is unknown. In
    // the second case the type field also stays empty, which is why the clearing above matters:
    // the previous record's type would otherwise remain.
    BasisLayout layout = DefaultBasisLayout();
    m_parties.Fill(has ? &r : nullptr);
    if (has) {
        m_amount->setText(FormatDecimal(FromGbk(r.amount()).trimmed(), 2));
        m_dueDate->setText(FromGbk(r.duedate()));
        const BasisLayout typed = BasisLayoutFor(BasisTypeOf(r), BasisWording::RecordInfo);
        if (typed.known) {
            layout = typed;
            // Some types take their name from the record, the others the fixed text of the layout.
            m_basisType->setText(typed.typeNameFromRecord ? FromGbk(r.contracttypename()) : typed.typeText);
        }
        m_summary->setPlainText(FromGbk(r.crdsummary()));
        m_description->setPlainText(FromGbk(r.description()));
        m_attachName->setText(FromGbk(r.attachname()));
    }
    m_basis.Apply(layout, has ? &r : nullptr);
    // The button depends on the stored name, not the shown one: a record with only a shown name
    // displays it, but the button stays disabled.
    m_btnDownload->setEnabled(has && !r.attachsavename().empty());
    m_btnClose->setFocus();
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setCursorPosition(0);
}

void CCrdRecordInfoDlg::OnDownload()
{
    // Repeats the button's condition because this method is public and can be called without a
    // click.
    if (!m_bHasRecord || m_record.attachsavename().empty())
        return;
    RequestAttachmentDownload(
        FromGbk(m_record.id()), FromGbk(m_record.attachsavename()), FromGbk(m_record.attachname()));
}

#include "moc_CCrdRecordInfoDlg.cpp"
