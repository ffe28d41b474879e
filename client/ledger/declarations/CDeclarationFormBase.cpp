/*
 * Builds and runs the form shared by both sides of a claim declaration; m_side decides which party
 * is the fixed customer and which is the counterparty to choose. The constructor creates the
 * controls, and EnsureInitialized later calls the subclass's OnInitDialog once to fill them. Edits
 * to the basis fields regenerate the summary, so loading code blocks their signals. Saving goes
 * from SaveRecord through the subclass's checks and record filling to the network. The reply comes
 * back through OnSaveResult, which posts a message to the form itself, and OnAppMessage then
 * closes it.
 */
#include "ledger/declarations/CDeclarationFormBase.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/Skin.h"
#include "frame/SessionRequests.h"
#include "net/AppMessage.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyGroupBox.h"
#include "ui/CXrNumericEdit.h"
#include "ui/WidgetHelpers.h"

using namespace DeclarationRules;

namespace {
// Replacements for the file dialog and the download request, shared by all forms in the process.
// While one is empty, the built-in behaviour is used.
std::function<QString(QWidget*)> g_fileChooser;
std::function<void(const QString&, const QString&, const QString&)> g_downloader;
const QString kPromptTitle = QStringLiteral("提示");

QString ChooseFileDefault(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("打开图像文件..."), QString(),
        QStringLiteral("图像文件 (*.bmp *.jpg *.jpeg *.pdf *.png *.zip *.rar)"));
}

// A style sheet rule that selects on a property is not evaluated again when the property changes.
// Without this, a field switched to or from read-only would keep its old background.
void Repolish(QWidget* w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

QLabel* Label(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* Edit(const char* name, QWidget* parent, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

QPlainTextEdit* TextBox(const char* name, QWidget* parent, int lines, bool readOnly = false)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    // Tab leaves the box instead of inserting a tab character, so the keyboard can reach the next
    // input.
    e->setTabChangesFocus(true);
    // The 12 extra pixels leave room for frame and margins: 3 lines at a spacing of 16 give a
    // height of 60.
    e->setFixedHeight(e->fontMetrics().lineSpacing() * lines + 12);
    return e;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    StyleTextButton(b);
    return b;
}

CMyGroupBox* Group(const QString& title, QWidget* parent)
{
    auto* g = new CMyGroupBox(title, parent);
    g->SetBackgroundColor(Skin::Current()).SetCaptionTextColor(kStaticTextColor);
    return g;
}
}

// Only builds the controls. Filling them needs the subclass's overrides, which a base constructor
// cannot reach, so that waits for EnsureInitialized.
CDeclarationFormBase::CDeclarationFormBase(Side side, QWidget* parent)
    : QDialog(parent)
    , m_side(side)
{
    setWindowFlags((windowFlags() | Qt::Dialog) & ~Qt::WindowContextHelpButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Skin::Current());
    setPalette(pal);
    SetEnabledColor(this, QPalette::WindowText, kStaticTextColor);
    SetEnabledColor(this, QPalette::Text, kStaticTextColor);
    setAutoFillBackground(true);
    // Read-only fields on grey, as the platform's read-only edits.
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"], QPlainTextEdit[readOnly=\"true\"] "
                                 "{ background: rgb(240,240,240); }"));
    // The order is type, customer id, organisation id, organisation name, mobile. "-1" in the
    // first three means that no counterparty has been picked.
    m_party = { QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"), QString(), QString() };
    BuildControls();
}

CDeclarationFormBase::~CDeclarationFormBase() = default;

void CDeclarationFormBase::SetFileChooser(std::function<QString(QWidget*)> chooser)
{
    g_fileChooser = std::move(chooser);
}

void CDeclarationFormBase::SetDownloader(std::function<void(const QString&, const QString&, const QString&)> download)
{
    g_downloader = std::move(download);
}

// Registers the asterisk under its id. ApplyBasisLayout looks up 1365 to 1367 and uses the result
// without a null check, so these must exist before a basis is first selected.
QLabel* CDeclarationFormBase::Marker(int id, bool shown)
{
    auto* m = new QLabel(QStringLiteral("*"), this);
    m->setObjectName(QStringLiteral("marker%1").arg(id));
    SetRedStaticStyle(m);
    m->setVisible(shown);
    m_markers.insert(id, m);
    return m;
}

// isHidden reads the marker's own state and not whether the form is on screen, so this also works
// before the form is shown. An unknown id gives false.
bool CDeclarationFormBase::MarkerShown(int id) const
{
    QLabel* m = m_markers.value(id);
    return m && !m->isHidden();
}

// Creates the same widgets for both sides and lets m_side decide their places and which of them
// can be edited. The signals are connected at the very end, so no slot runs while the form is half
// built.
void CDeclarationFormBase::BuildControls()
{
    const bool selfCreditor = m_side == Side::Creditor;

    // ---- The parties ----
    m_partyGroup = Group(QStringLiteral("债权债务人信息"), this);
    // 1395 and 1504 are the creditor's number and name, 1505 and 1334 the debtor's. Numbers are
    // never typed, only picked or loaded; of the names, only the counterparty's can be typed.
    m_edit1395 = Edit("edit1395", m_partyGroup, true);
    m_edit1504 = Edit("edit1504", m_partyGroup, selfCreditor);
    m_edit1505 = Edit("edit1505", m_partyGroup, true);
    m_edit1334 = Edit("edit1334", m_partyGroup, !selfCreditor);
    m_edit1396 = Edit("edit1396", m_partyGroup);
    m_edit1396->setMaxLength(11);
    // The validator filters typing only. Text set by code, as in TakeParty, skips it but is still
    // cut to 11 characters.
    m_edit1396->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit1396));
    m_btn1326 = Button(QStringLiteral("选择"), "btn1326", m_partyGroup);
    m_btn1327 = Button(QStringLiteral("置空"), "btn1327", m_partyGroup);
    const QString self = selfCreditor ? QStringLiteral("债权人") : QStringLiteral("债务人");
    const QString other = selfCreditor ? QStringLiteral("债务人") : QStringLiteral("债权人");
    QLineEdit* selfNo = selfCreditor ? m_edit1395 : m_edit1505;
    QLineEdit* selfName = selfCreditor ? m_edit1504 : m_edit1334;
    auto* party = new QGridLayout(m_partyGroup);
    party->setContentsMargins(10, 20, 10, 6);
    party->setHorizontalSpacing(6);
    party->setVerticalSpacing(4);
    // The label's text is copied as the accessible name at this moment, so the label must already
    // have its final text. The basis labels, which change with the type, get theirs in
    // ApplyBasisLayout.
    auto addField = [](QGridLayout* g, int row, int col, QLabel* label, QWidget* field) {
        g->addWidget(label, row, col);
        g->addWidget(field, row, col + 1);
        field->setAccessibleName(label->text());
    };
    addField(party, 0, 0, Label(self + QStringLiteral("客户号"), m_partyGroup), selfNo);
    addField(party, 0, 2, Label(self + QStringLiteral("名称"), m_partyGroup), selfName);
    auto* pickRow = new QHBoxLayout;
    pickRow->addWidget(PartyNoEdit(), 1);
    pickRow->addWidget(m_btn1326);
    pickRow->addWidget(m_btn1327);
    QLabel* otherNo = Label(other + QStringLiteral("客户号"), m_partyGroup);
    party->addWidget(otherNo, 1, 0);
    party->addLayout(pickRow, 1, 1);
    PartyNoEdit()->setAccessibleName(otherNo->text());
    addField(party, 1, 2, Label(other + QStringLiteral("名称"), m_partyGroup), PartyNameEdit());
    addField(party, 2, 0, Label(other + QStringLiteral("手机号"), m_partyGroup), m_edit1396);
    m_partyTip = new QLabel(QStringLiteral("温馨提示："), m_partyGroup);
    SetRedStaticStyle(m_partyTip);
    m_partyTip->setAutoFillBackground(false);
    m_partyTipText = new QLabel(m_partyGroup);
    m_partyTipText->setWordWrap(true);
    party->addWidget(m_partyTip, 3, 0, Qt::AlignRight | Qt::AlignTop);
    party->addWidget(m_partyTipText, 3, 1, 1, 3);
    // Hidden by default; a subclass that has a tip sets the text and shows both labels.
    m_partyTip->hide();
    m_partyTipText->hide();
    party->setColumnStretch(1, 1);
    party->setColumnStretch(3, 1);

    // ---- The claim ----
    m_claimGroup = Group(QStringLiteral("债权信息"), this);
    auto* claim = new QGridLayout(m_claimGroup);
    claim->setContentsMargins(10, 20, 10, 6);
    claim->setHorizontalSpacing(6);
    claim->setVerticalSpacing(6);
    m_amount = new CXrNumericEdit(m_claimGroup);
    m_amount->setObjectName(QStringLiteral("edit1337"));
    m_dueDate = new CCheckableDateEdit(m_claimGroup);
    m_dueDate->setObjectName(QStringLiteral("date1501"));
    m_basis = new QComboBox(m_claimGroup);
    m_basis->setObjectName(QStringLiteral("combo1513"));
    for (int t = kContract; t <= kOther; ++t)
        m_basis->addItem(BasisName(t), t);
    m_signDate = new CCheckableDateEdit(m_claimGroup);
    m_signDate->setObjectName(QStringLiteral("date1502"));
    // These three labels stay empty until ApplyBasisLayout names them for the chosen type.
    m_label1514 = Label(QString(), m_claimGroup);
    m_label1515 = Label(QString(), m_claimGroup);
    m_label1516 = Label(QString(), m_claimGroup);
    m_edit1335 = Edit("edit1335", m_claimGroup);
    m_edit1336 = Edit("edit1336", m_claimGroup);
    // Read-only because BuildSummary generates the text and would overwrite anything typed here.
    m_summary = TextBox("edit1468", m_claimGroup, 2, true);
    m_description = TextBox("edit1465", m_claimGroup, 3);
    m_example = Edit("edit1518", m_claimGroup, true);

    auto* amountLabel = Label(QStringLiteral("债权数额"), m_claimGroup);
    auto* dueLabel = Label(QStringLiteral("到期日期"), m_claimGroup);
    auto* basisLabel = Label(QStringLiteral("债权依据"), m_claimGroup);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(m_amount, 1);
    amountRow->addWidget(new QLabel(QStringLiteral("元"), m_claimGroup));
    // Each half of the grid has a label, a marker and a field column, so the required marks line
    // up and a hidden one leaves the fields in place.
    claim->addWidget(amountLabel, 0, 0);
    claim->addWidget(Marker(1361, true), 0, 1);
    claim->addLayout(amountRow, 0, 2);
    claim->addWidget(dueLabel, 0, 3);
    claim->addWidget(Marker(1362, true), 0, 4);
    claim->addWidget(m_dueDate, 0, 5);
    claim->addWidget(basisLabel, 1, 0);
    claim->addWidget(Marker(1364, true), 1, 1);
    claim->addWidget(m_basis, 1, 2);
    claim->addWidget(m_label1514, 1, 3);
    claim->addWidget(Marker(1365, true), 1, 4);
    claim->addWidget(m_signDate, 1, 5);
    claim->addWidget(m_label1515, 2, 0);
    claim->addWidget(Marker(1366, false), 2, 1);
    claim->addWidget(m_edit1335, 2, 2);
    claim->addWidget(m_label1516, 2, 3);
    claim->addWidget(Marker(1367, true), 2, 4);
    claim->addWidget(m_edit1336, 2, 5);
    auto* summaryLabel = Label(QStringLiteral("债权依据(摘要)"), m_claimGroup);
    auto* descriptionLabel = Label(QStringLiteral("债权说明"), m_claimGroup);
    m_exampleLabel = Label(QStringLiteral("说明示例："), m_claimGroup);
    SetRedStaticStyle(m_exampleLabel);
    m_exampleLabel->setAutoFillBackground(false);
    claim->addWidget(summaryLabel, 3, 0, Qt::AlignRight | Qt::AlignTop);
    claim->addWidget(m_summary, 3, 2, 1, 4);
    claim->addWidget(descriptionLabel, 4, 0, Qt::AlignRight | Qt::AlignTop);
    claim->addWidget(m_description, 4, 2, 1, 4);
    claim->addWidget(m_exampleLabel, 5, 0);
    claim->addWidget(m_example, 5, 2, 1, 4);
    claim->setColumnStretch(2, 1);
    claim->setColumnStretch(5, 1);
    m_amount->setAccessibleName(amountLabel->text());
    m_dueDate->SetAccessibleLabel(dueLabel->text());
    m_basis->setAccessibleName(basisLabel->text());
    m_summary->setAccessibleName(summaryLabel->text());
    m_description->setAccessibleName(descriptionLabel->text());
    m_example->setAccessibleName(QStringLiteral("说明示例"));

    // ---- The attachment ----
    m_attachGroup = Group(QStringLiteral("附件信息"), this);
    auto* attach = new QGridLayout(m_attachGroup);
    attach->setContentsMargins(10, 20, 10, 6);
    m_attachName = Edit("edit1340", m_attachGroup, true);
    m_btn1328 = Button(QStringLiteral("选择"), "btn1328", m_attachGroup);
    m_btn1331 = Button(QStringLiteral("下载"), "btn1331", m_attachGroup);
    m_btn1328->setAccessibleName(QStringLiteral("选择附件"));
    m_btn1331->setAccessibleName(QStringLiteral("下载附件"));
    m_fileHint1 = new QLabel(m_attachGroup);
    m_fileHint2 = new QLabel(m_attachGroup);
    m_remark = TextBox("edit1469", m_attachGroup, 2, true);
    QPalette red = m_remark->palette();
    red.setColor(QPalette::Text, QColor(255, 0, 0));
    m_remark->setPalette(red);
    auto* attachLabel = Label(QStringLiteral("债权依据"), m_attachGroup);
    auto* remarkLabel = Label(QStringLiteral("处理信息"), m_attachGroup);
    m_attachName->setAccessibleName(QStringLiteral("附件"));
    m_remark->setAccessibleName(remarkLabel->text());
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_attachName, 1);
    fileRow->addWidget(m_btn1328);
    fileRow->addWidget(m_btn1331);
    attach->addWidget(attachLabel, 0, 0);
    attach->addLayout(fileRow, 0, 1);
    attach->addWidget(m_fileHint1, 1, 1);
    attach->addWidget(m_fileHint2, 2, 1);
    attach->addWidget(remarkLabel, 3, 0, Qt::AlignRight | Qt::AlignTop);
    attach->addWidget(m_remark, 3, 1);
    attach->setColumnStretch(1, 1);

    // ---- Buttons and the business description ----
    m_btn1499 = Button(QStringLiteral("保存"), "btn1499", this);
    m_btn1500 = Button(QStringLiteral("提交"), "btn1500", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btn1499);
    buttons->addSpacing(30);
    buttons->addWidget(m_btn1500);
    buttons->addStretch(1);
    auto* business = new QLabel(QStringLiteral("业务说明："), this);
    SetRedStaticStyle(business);
    QFont bold = business->font();
    bold.setBold(true);
    business->setFont(bold);
    m_businessLine1 = new QLabel(this);
    m_businessLine2 = new QLabel(this);
    m_businessLine2->setWordWrap(true);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 8, 12, 8);
    m_layout->setSpacing(4);
    m_layout->addWidget(m_partyGroup);
    m_layout->addWidget(m_claimGroup);
    m_layout->addWidget(m_attachGroup);
    m_layout->addLayout(buttons);
    m_layout->addWidget(business);
    m_layout->addWidget(m_businessLine1);
    m_layout->addWidget(m_businessLine2);
    setMinimumWidth(820);

    connect(m_btn1326, &QPushButton::clicked, this, &CDeclarationFormBase::OnChooseCounterparty);
    connect(m_btn1327, &QPushButton::clicked, this, &CDeclarationFormBase::OnClearCounterparty);
    // activated fires only when the user chooses an item. Selecting a type from code therefore
    // does not run OnBasisChange, which would clear the fields just loaded.
    connect(m_basis, &QComboBox::activated, this, [this](int) { OnBasisChange(); });
    connect(m_signDate, &CCheckableDateEdit::changed, this, &CDeclarationFormBase::BuildSummary);
    connect(m_edit1335, &QLineEdit::textChanged, this, &CDeclarationFormBase::BuildSummary);
    connect(m_edit1336, &QLineEdit::textChanged, this, &CDeclarationFormBase::BuildSummary);
    connect(m_btn1328, &QPushButton::clicked, this, &CDeclarationFormBase::OnChooseFile);
    connect(m_btn1331, &QPushButton::clicked, this, &CDeclarationFormBase::OnDownload);
    connect(m_btn1499, &QPushButton::clicked, this, &CDeclarationFormBase::OnSave);
    connect(m_btn1500, &QPushButton::clicked, this, &CDeclarationFormBase::OnSubmit);
}

QLineEdit* CDeclarationFormBase::PartyNameEdit() const
{
    return m_side == Side::Creditor ? m_edit1334 : m_edit1504;
}

QLineEdit* CDeclarationFormBase::PartyNoEdit() const
{
    return m_side == Side::Creditor ? m_edit1505 : m_edit1395;
}

// Initializes before exec, so the form has its content and final size when it appears.
int CDeclarationFormBase::DoModal()
{
    EnsureInitialized();
    return exec();
}

void CDeclarationFormBase::EnsureInitialized()
{
    if (m_bInitialized)
        return;
    // Set before OnInitDialog, so a nested call from there returns at once instead of starting
    // again.
    m_bInitialized = true;
    OnInitDialog();
    // Enter moves the focus on in every input of the form; read-only changes repaint the
    // field's background.
    for (QWidget* w : findChildren<QWidget*>()) {
        // The filter goes in after OnInitDialog and so missed the read-only changes made there;
        // the Repolish in this loop makes up for them. Widgets created later do not get the
        // filter.
        w->installEventFilter(this);
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            Repolish(w);
    }
    // Wrapped texts need the height of the width the form really gets.
    const int width = qMax(minimumWidth(), sizeHint().width());
    const int height
        = m_layout->hasHeightForWidth() ? m_layout->totalHeightForWidth(width) : m_layout->totalSizeHint().height();
    resize(width, qMax(height, m_layout->totalMinimumSize().height()));
}

// Gives 0 when nothing is selected or the item has no data.
int CDeclarationFormBase::BasisType() const
{
    const QVariant data = m_basis->currentData();
    return m_basis->currentIndex() >= 0 && data.isValid() ? data.toInt() : 0;
}

// Changes labels, visibility, markers and the example, but not the values entered. An empty field
// label means that the type does not use that field, so label and field are hidden together.
void CDeclarationFormBase::ApplyBasisLayout(int type, ExampleMoment when)
{
    const BasisLayout layout = LayoutOf(type);
    m_label1514->setText(layout.dateLabel);
    m_signDate->SetAccessibleLabel(layout.dateLabel);
    m_label1515->setText(layout.field1Label);
    m_label1516->setText(layout.field2Label);
    m_edit1335->setAccessibleName(layout.field1Label);
    m_edit1336->setAccessibleName(layout.field2Label);
    m_label1515->setVisible(!layout.field1Label.isEmpty());
    m_edit1335->setVisible(!layout.field1Label.isEmpty());
    m_label1516->setVisible(!layout.field2Label.isEmpty());
    m_edit1336->setVisible(!layout.field2Label.isEmpty());
    m_markers.value(1365)->setVisible(layout.marker1365);
    m_markers.value(1366)->setVisible(layout.marker1366);
    m_markers.value(1367)->setVisible(layout.marker1367);
    m_example->setText(ExampleText(type, when));
    // The example can be longer than its field; this shows its beginning, not its end.
    m_example->setCursorPosition(0);
}

void CDeclarationFormBase::SelectBasis(int type, ExampleMoment when)
{
    SelectComboByItemData(m_basis, type);
    // The type is read back from the box, so the labels match what is really selected even if
    // `type` was not found in it.
    ApplyBasisLayout(BasisType(), when);
}

// Runs when the user picks a basis type. The entries of the former type are dropped, because the
// same two fields mean something else under the new one.
void CDeclarationFormBase::OnBasisChange()
{
    {
        // Each clear would otherwise rebuild the summary from half-cleared fields; BuildSummary
        // runs once at the end instead.
        const QSignalBlocker b1(m_edit1335), b2(m_edit1336);
        m_edit1335->clear();
        m_edit1336->clear();
    }
    const int type = BasisType();
    if (type == kIou && RefusesIou()) {
        Warn(QStringLiteral("当债权人、债务人均为企业时，债权依据不能是“借条借据”，请重新选择。"));
        // Back to "合同" with its own labels, so the form never shows one type's fields
        // under another type's name.
        SelectBasis(kContract, ExampleMoment::Chosen);
        // This path returns before BuildSummary, so the summary of the former basis has to be
        // removed here.
        m_summary->clear();
        return;
    }
    ApplyBasisLayout(type, ExampleMoment::Chosen);
    {
        const QSignalBlocker block(m_signDate);
        m_signDate->SetChecked(false);
    }
    BuildSummary();
}

// Replaces the whole summary using the current type, date and fields. The helper needs its
// namespace because this method has the same name and hides it.
void CDeclarationFormBase::BuildSummary()
{
    const QString date = DateText(m_signDate);
    m_summary->setPlainText(
        DeclarationRules::BuildSummary(BasisType(), date, Trimmed(m_edit1335), Trimmed(m_edit1336)));
}

void CDeclarationFormBase::OnChooseCounterparty()
{
    PickResult picked;
    if (!CDlgSelectCustInfo::RunPicker(this, picked))
        return;
    // Checked before anything is taken over, so a refused pick leaves the previous counterparty as
    // it was.
    if (RefusesPick(picked)) {
        Warn(QStringLiteral("当债权人、债务人均为企业时，债权依据不能是“借条借据”，请重新选择。"));
        return;
    }
    TakeParty(picked);
}

// Writes the visible fields and m_party together, because a saved record draws on both. Name and
// mobile are then locked, so they cannot drift from the customer whose ids are held;
// OnClearCounterparty unlocks them.
void CDeclarationFormBase::TakeParty(const PickResult& picked)
{
    PartyNoEdit()->setText(picked.custNo);
    PartyNameEdit()->setText(picked.custName);
    m_party = { picked.isCorp, picked.custId, picked.orgId, picked.orgName, picked.mobile };
    m_edit1396->setText(picked.mobile);
    PartyNameEdit()->setReadOnly(true);
    m_edit1396->setReadOnly(true);
}

// Back to the state without a pick: the ids return to "-1", so none of the former customer's are
// sent along with a name typed afterwards.
void CDeclarationFormBase::OnClearCounterparty()
{
    PartyNoEdit()->clear();
    PartyNameEdit()->clear();
    m_edit1396->clear();
    m_party = { QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"), QString(), QString() };
    PartyNameEdit()->setReadOnly(false);
    m_edit1396->setReadOnly(false);
}

void CDeclarationFormBase::OnChooseFile()
{
    const QString path = g_fileChooser ? g_fileChooser(this) : ChooseFileDefault(this);
    if (path.isEmpty())
        return;
    // A file that fails the check changes nothing, so an earlier choice stays in force.
    const QString problem = CheckAttachment(path);
    if (!problem.isEmpty()) {
        Warn(problem);
        return;
    }
    // The full path is kept for saving and the field shows only the name. A non-empty path also
    // tells FillAttachment that a new file was chosen.
    m_strFilePath = path;
    m_attachName->setText(FileNameOf(path));
}

// Works from the loaded record, so a file just chosen but not yet saved is not what gets
// downloaded.
void CDeclarationFormBase::OnDownload()
{
    const QString id = FromGbk(m_record.id());
    const QString stored = FromGbk(m_record.attachsavename());
    const QString name = FromGbk(m_record.attachname());
    if (g_downloader)
        g_downloader(id, stored, name);
    else
        RequestAttachmentDownload(id, stored, name);
}

QString CDeclarationFormBase::Trimmed(const QWidget* w)
{
    // The numeric field is read through its own accessor; all other widgets go through the general
    // helper.
    if (auto* n = qobject_cast<const CXrNumericEdit*>(w))
        return n->GetWindowText().trimmed();
    return GetTrimmedWindowText(w);
}

// Empty when the picker is null or unchecked, which callers treat as no date. The fixed
// year-month-day form also lets CheckBasisDetails compare two dates as text.
QString CDeclarationFormBase::DateText(const CCheckableDateEdit* picker)
{
    if (!picker || !picker->IsChecked())
        return {};
    return picker->DateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

void CDeclarationFormBase::LoadDate(CCheckableDateEdit* picker, const std::string& text)
{
    // Only the first ten characters count, so a time of day after the date is ignored. Text that
    // is no date leaves the picker as it was, so callers must reset it beforehand.
    const QDate date = QDate::fromString(QString::fromStdString(text).trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return;
    picker->SetDateTime(QDateTime(date, QTime(0, 0)));
    picker->SetChecked(true);
}

void CDeclarationFormBase::Warn(const QString& text, QWidget* focus)
{
    ShowMessage(this, text, kPromptTitle, QMessageBox::Warning);
    // Focus moves after the message call, so the user lands in the field that needs correcting.
    if (focus)
        focus->setFocus();
}

// Tells an empty field from one holding only spaces. With blankText given, "" brings emptyText and
// "   " brings blankText; without it, both bring emptyText.
bool CDeclarationFormBase::CheckText(QLineEdit* edit, const QString& emptyText, const QString& blankText)
{
    const QString text = edit->text();
    if (text.isEmpty() || (blankText.isEmpty() && text.trimmed().isEmpty())) {
        Warn(emptyText, edit);
        return false;
    }
    if (text.trimmed().isEmpty()) {
        Warn(blankText, edit);
        return false;
    }
    return true;
}

bool CDeclarationFormBase::CheckMobile()
{
    const QString mobile = Trimmed(m_edit1396);
    // The mobile number is optional, so an empty one passes; anything else must pass the number
    // check.
    if (mobile.isEmpty())
        return true;
    CclaimdeskApp* app = theAppPtr();
    if (app)
        return app->CheckMobileNumber(mobile);
    return IsMobileNumber(mobile);
}

// Tells a missing amount from an unusable one. The caller words the message for a missing amount
// and decides whether the focus moves; an unusable amount always gets the focus.
bool CDeclarationFormBase::CheckAmount(const QString& emptyText, bool focusWhenEmpty)
{
    const QString amount = Trimmed(AmountEdit());
    if (amount.isEmpty()) {
        Warn(emptyText, focusWhenEmpty ? AmountEdit() : nullptr);
        return false;
    }
    if (!IsAmountAboveZero(amount)) {
        Warn(QStringLiteral("请输入有效的债权数额"), AmountEdit());
        return false;
    }
    return true;
}

bool CDeclarationFormBase::ConfirmSubmission(bool submit, const QString& text, const QString& title)
{
    // A draft passes without a question, because the dialog is reached only when submit is true.
    return !submit || AskYesNo(this, text, title);
}

bool CDeclarationFormBase::CheckDueDate()
{
    if (!m_dueDate->IsChecked()) {
        Warn(QStringLiteral("请选择到期日期"), m_dueDate);
        return false;
    }
    return true;
}

bool CDeclarationFormBase::CheckBasisType()
{
    if (!IsBasisType(BasisType())) {
        Warn(QStringLiteral("请选择债权依据"));
        return false;
    }
    return true;
}

// Needs a checked due date and a valid type, so CheckDueDate and CheckBasisType belong before it.
// With no due date, its text would be empty and every date would count as later. Types that
// neither condition below names need only the date.
bool CDeclarationFormBase::CheckBasisDetails()
{
    const int type = BasisType();
    const QString dateName = LayoutOf(type).dateLabel;
    const QString date = DateText(m_signDate);
    if (date.isEmpty()) {
        Warn(QStringLiteral("请选择") + dateName, m_signDate);
        return false;
    }
    // Text comparison works because months and days have leading zeros: month "10" sorts after
    // "09". A date equal to the due date is accepted.
    if (date > DateText(m_dueDate)) {
        Warn(dateName + QStringLiteral("不能晚于到期日期"), m_signDate);
        return false;
    }
    const BasisLayout layout = LayoutOf(type);
    // Type 1 checks only the contract name; types 3 and 4 the first field, type 3 also the second.
    if ((type == kLegalDocument || type == kOther)
        && !CheckText(m_edit1335, layout.field1Label + QStringLiteral("不能为空"),
            layout.field1Label + QStringLiteral("不能为空格")))
        return false;
    if ((type == kContract || type == kLegalDocument)
        && !CheckText(m_edit1336, layout.field2Label + QStringLiteral("不能为空"),
            layout.field2Label + QStringLiteral("不能为空格")))
        return false;
    return true;
}

// A newly chosen file wins and is sent by its local path with class "0". Without one, a
// redeclaration that still shows an attachment refers to the stored file with class "1" and the
// old record's id. In all other cases no entry is added.
void CDeclarationFormBase::FillAttachment(SaveRequest& request)
{
    if (!m_strFilePath.isEmpty()) {
        auto* entry = request.add_attachinf();
        entry->set_attclass("0");
        entry->set_filepath(ToGbk(m_strFilePath));
    } else if (IsRedeclaring() && !m_attachName->text().isEmpty()) {
        auto* entry = request.add_attachinf();
        entry->set_attclass("1");
        // Taken from the record, which already holds GBK text, so no conversion is needed.
        entry->set_filepath(m_record.attachsavename());
        entry->set_attachname(m_record.attachname());
        entry->set_oldid(m_record.oldid());
    }
}

// The same two inputs go to different record fields by type: the first is contractno for a
// contract but contractname for a legal document. Types without a case leave `out` as the caller
// filled it. LoadBasisFields is the reverse and must be changed together with this.
void CDeclarationFormBase::FillBasisFields(Record& out) const
{
    switch (BasisType()) {
    case kContract:
        out.set_contractno(ToGbk(Trimmed(m_edit1335)));
        out.set_contractname(ToGbk(Trimmed(m_edit1336)));
        break;
    case kLegalDocument:
        out.set_contractname(ToGbk(Trimmed(m_edit1335)));
        out.set_productorgname(ToGbk(Trimmed(m_edit1336)));
        break;
    case kOther:
        out.set_contractname(ToGbk(Trimmed(m_edit1335)));
        break;
    }
}

void CDeclarationFormBase::LoadBasisFields(const Record& record)
{
    const int type = QString::fromStdString(record.contracttype()).trimmed().toInt();
    // An unknown or empty type keeps the current selection, and the switch below then follows that
    // selection.
    if (IsBasisType(type))
        SelectBasis(type, ExampleMoment::Loaded);
    // Filling the fields would otherwise rebuild the summary while the record is still being
    // loaded.
    const QSignalBlocker b1(m_edit1335), b2(m_edit1336);
    switch (BasisType()) {
    case kContract:
        m_edit1335->setText(FromGbk(record.contractno()));
        m_edit1336->setText(FromGbk(record.contractname()));
        break;
    case kLegalDocument:
        m_edit1335->setText(FromGbk(record.contractname()));
        m_edit1336->setText(FromGbk(record.productorgname()));
        break;
    case kOther:
        m_edit1335->setText(FromGbk(record.contractname()));
        break;
    }
}

// Buttons, dates and the basis box are disabled, while text fields become read-only so that their
// text can still be selected and copied. The download button is not in the list, so its state is
// left to the caller.
void CDeclarationFormBase::SetViewOnly(bool viewOnly)
{
    m_bViewOnly = viewOnly;
    for (QWidget* w : { static_cast<QWidget*>(m_btn1499), static_cast<QWidget*>(m_btn1500),
             static_cast<QWidget*>(m_dueDate), static_cast<QWidget*>(m_signDate), static_cast<QWidget*>(m_basis),
             static_cast<QWidget*>(m_btn1326), static_cast<QWidget*>(m_btn1327), static_cast<QWidget*>(m_btn1328) })
        w->setEnabled(!viewOnly);
    m_edit1335->setReadOnly(viewOnly);
    m_edit1336->setReadOnly(viewOnly);
    m_description->setReadOnly(viewOnly);
}

void CDeclarationFormBase::SaveRecord(bool submit)
{
    // Remembered until the reply arrives, because OnAppMessage needs it to decide whether to show
    // the submission message.
    m_nAction = submit ? 1 : 0;
    if (!CheckInputs(submit))
        return;
    SaveRequest request;
    FillAttachment(request);
    FillRecord(*request.mutable_recvandpaylist(), submit);
    // saveSent is emitted only when the packet was sent. The form stays open either way and closes
    // only after a successful reply.
    if (SendPacket(request.SerializeAsString(), SaveCode(), kConnBusiness, true))
        emit saveSent(m_strFilePath);
}

void CDeclarationFormBase::OnSaveResult(const SaveReply& reply)
{
    // On a refusal the server's text is shown and the form stays open with its input, so the user
    // can correct it and save again.
    if (reply.responsemsg().rescode() != 0) {
        Warn(FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    OnSaved(reply);
    // Closing goes through a message to the form itself, which leads to OnAppMessage, instead of
    // calling done here in the middle of handling the reply.
    PostAppMessage(this, CloseMessage());
}

void CDeclarationFormBase::OnAppMessage(AppEvent& e)
{
    // Other messages, and a close message that arrives when the form is no longer visible, are
    // ignored.
    if (e.msg() != CloseMessage() || !isVisible())
        return;
    const bool submitted = m_nAction == 1;
    done(CloseResult());
    // Shown on the parent because the form is already closed. A saved draft closes without a
    // message.
    if (submitted)
        ShowMessage(parentWidget(), SubmittedText(), kPromptTitle, QMessageBox::Information);
}

bool CDeclarationFormBase::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        OnAppMessage(*static_cast<AppEvent*>(e));
        // Application events count as handled even when OnAppMessage ignores them, so they do not
        // travel on to QDialog.
        return true;
    }
    return QDialog::event(e);
}

// Watches the widgets that EnsureInitialized registered. Enter is consumed after moving the focus,
// so it neither presses a button nor starts a new line in the multi-line fields.
bool CDeclarationFormBase::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::ReadOnlyChange && watched->isWidgetType())
        Repolish(static_cast<QWidget*>(watched));
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Accepting and rejecting both end here, so the redeclare mode never carries over to the next use
// of the form.
void CDeclarationFormBase::done(int result)
{
    m_bRedeclare = false;
    QDialog::done(result);
}

#include "moc_CDeclarationFormBase.cpp"
