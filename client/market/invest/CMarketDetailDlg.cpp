/*
 * Builds the common shell of the detail dialogs and fills it by field number. The constructor
 * makes the link, the close button and the bottom row but sets no layout on the dialog: a derived
 * constructor adds its fields, then installs its own main layout and puts the bottom row into it.
 * No table of fields is kept. AddField and AddTextField give each label and edit an object name
 * made from the id, and the lookups search the dialog's children for that name, so an id must be
 * used once per dialog.
 */
#include "market/invest/CMarketDetailDlg.h"

#include "market/MarketForm.h"
#include "ui/CHyperLink2.h"
#include "ui/WidgetHelpers.h"
#include "ui/WindowDrag.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CMarketDetailDlg::CMarketDetailDlg(QWidget* parent, const QString& title, const QString& linkText)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(title);
    MarketForm::PaintSkin(this);
    WindowDrag::Install(this);
    m_link = new CHyperLink2(linkText, QString(), this);
    m_link->setAccessibleName(linkText);
    m_link->SetColours(MarketForm::kLink, MarketForm::kLink, MarketForm::kLink);
    m_link->setToolTip(QString());

    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setAccessibleName(QStringLiteral("关闭"));
    SetPictureButtonFace(m_btnClose, 155, QSize(99, 35), QStringLiteral("关闭"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter would then press
    // it.
    m_btnClose->setAutoDefault(false);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);

    // The row has no parent until a derived class adds it to its layout, while the button and the
    // link are already children of the dialog. The stretches at both ends keep the pair centred.
    m_bottom = new QHBoxLayout();
    m_bottom->addStretch();
    m_bottom->addWidget(m_btnClose);
    m_bottom->addSpacing(30);
    m_bottom->addWidget(m_link);
    m_bottom->addStretch();
}

QLineEdit* CMarketDetailDlg::Field(int id) const
{
    // The search goes by type as well as by name, so an id that belongs to a multi-line field
    // gives null here. SetFieldText relies on this to tell the two kinds apart.
    return findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

QPlainTextEdit* CMarketDetailDlg::TextField(int id) const
{
    return findChild<QPlainTextEdit*>(QStringLiteral("edit%1").arg(id));
}

QLabel* CMarketDetailDlg::Label(int id) const
{
    return findChild<QLabel*>(QStringLiteral("label%1").arg(id));
}

QLineEdit* CMarketDetailDlg::AddField(QGridLayout* grid, int row, int half, const QString& label, int id, bool wide)
{
    QLabel* l = MarketForm::MakeLabel(label, this);
    l->setObjectName(QStringLiteral("label%1").arg(id));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit* e = MarketForm::MakeReadOnlyEdit(label, this);
    e->setObjectName(QStringLiteral("edit%1").arg(id));
    e->setMinimumWidth(180);
    grid->addWidget(l, row, half * 2);
    // Each half takes two grid columns, label then edit: half 0 uses columns 0 and 1, half 1 uses
    // 2 and 3. A wide field in half 0 spans columns 1 to 3.
    grid->addWidget(e, row, half * 2 + 1, 1, wide ? 3 : 1);
    return e;
}

QPlainTextEdit* CMarketDetailDlg::AddTextField(QGridLayout* grid, int row, const QString& label, int id)
{
    QLabel* l = MarketForm::MakeLabel(label, this);
    l->setObjectName(QStringLiteral("label%1").arg(id));
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* e = new QPlainTextEdit(this);
    e->setObjectName(QStringLiteral("edit%1").arg(id));
    e->setReadOnly(true);
    e->setAccessibleName(label);
    // Room for three text lines plus 10 pixels: a line spacing of 16 gives a height of 58. Longer
    // text scrolls.
    e->setFixedHeight(e->fontMetrics().lineSpacing() * 3 + 10);
    MarketForm::SetTextColour(e, MarketForm::kText);
    grid->addWidget(l, row, 0);
    grid->addWidget(e, row, 1, 1, 3);
    return e;
}

void CMarketDetailDlg::SetFieldText(int id, const QString& text)
{
    if (QLineEdit* e = Field(id)) {
        e->setText(text);
        // setText leaves the caret at the end, which would scroll a long value so that its
        // beginning is hidden.
        e->setCursorPosition(0);
    } else if (QPlainTextEdit* t = TextField(id)) {
        t->setPlainText(text);
    }
}

void CMarketDetailDlg::keyPressEvent(QKeyEvent* e)
{
    // Esc and Enter neither close the dialog nor press a button.
    if (!SwallowDialogKeys(e))
        QDialog::keyPressEvent(e);
}

#include "moc_CMarketDetailDlg.cpp"
