/*
 * Builds the grid of edits, date pickers and template box for one coupon, and carries values
 * between these controls and plain structs. The constructor makes the controls first, then places
 * them row by row. Load writes a coupon's texts into them and Read collects them into a
 * CouponForm; both go through the same four-slot date array. A template is known by its item data,
 * which TemplateId turns into a number for Read and ShowPreview.
 */
#include "banking/customers/CCouponFields.h"

#include "app/AppHelpers.h"
#include "banking/cards/BankingUi.h"
#include "banking/customers/CouponPreview.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QLabel* Star(QWidget* parent)
{
    auto* star = new QLabel(QStringLiteral("*"), parent);
    SetRedStaticStyle(star);
    star->setFixedWidth(10);
    return star;
}

// The decimal id becomes the object name, so 1468 is found as the child named "1468". The picker
// starts at today and holds a valid date from then on.
QDateEdit* DatePicker(QWidget* parent, int id, const QString& label)
{
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QString::number(id));
    edit->setAccessibleName(label);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setMinimumWidth(120);
    return edit;
}

} // namespace

CCouponFields::CCouponFields(QWidget* parent, int minSpendId)
    : QWidget(parent)
{
    m_no = BankingUi::NewEdit(this, 1334, QStringLiteral("券号"));
    m_face = BankingUi::NewEdit(this, 1333, QStringLiteral("面值（元）"));
    m_minSpend = BankingUi::NewEdit(this, minSpendId, QStringLiteral("最低消费金额（元）"));
    m_quantity = BankingUi::NewEdit(this, 1332, QStringLiteral("发放数量（张）"));
    m_usage = new QPlainTextEdit(this);
    m_usage->setObjectName(QStringLiteral("1465"));
    m_usage->setAccessibleName(QStringLiteral("使用说明"));
    m_usage->setFixedHeight(64);
    // The slots are validity start, validity end, taking start, taking end. Load, Read and the
    // header's accessors index them in this order, so a change here has to be made there too.
    m_dates[0] = DatePicker(this, 1468, QStringLiteral("有效期  从"));
    m_dates[1] = DatePicker(this, 1366, QStringLiteral("有效期 至"));
    m_dates[2] = DatePicker(this, 1469, QStringLiteral("领用日期  从"));
    m_dates[3] = DatePicker(this, 1367, QStringLiteral("领用日期 至"));
    m_template = new QComboBox(this);
    m_template->setObjectName(QStringLiteral("1536"));
    m_template->setAccessibleName(QStringLiteral("优惠券模版"));
    const char* names[4] = { "红", "黄", "蓝", "绿" };
    // Item data is the index plus 1: the first colour gets 1, the last gets 4. That leaves 0 free
    // for TemplateId to mean no selection.
    for (int i = 0; i < 4; ++i)
        m_template->addItem(QString::fromUtf8(names[i]), i + 1);
    // A combo box selects its first item once one is added; without this reset the first colour
    // would count as chosen.
    m_template->setCurrentIndex(-1);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("1485"));
    m_preview->setFixedSize(257, 93);
    m_preview->setAccessibleName(QStringLiteral("优惠券模版预览"));

    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(8);
    // The label goes in column 0, the field across columns 1 to 3 and the star in column 4. Stars
    // are collected in m_stars so that SetStarsVisible can switch them together.
    auto row = [this](int r, const QString& label, QWidget* field, bool star) {
        m_grid->addWidget(NewStaticLabel(label, this), r, 0, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(field, r, 1, 1, 3);
        if (star) {
            QLabel* s = Star(this);
            m_stars.append(s);
            m_grid->addWidget(s, r, 4);
        }
    };
    row(0, QStringLiteral("券号"), m_no, false);
    row(1, QStringLiteral("面值（元）"), m_face, true);
    row(2, QStringLiteral("最低消费金额（元）"), m_minSpend, true);
    row(3, QStringLiteral("发放数量（张）"), m_quantity, true);
    row(4, QStringLiteral("使用说明"), m_usage, true);
    // The two pickers and the "至" between them fill columns 1, 2 and 3, the same width a single
    // field spans in the other rows.
    auto period = [this](int r, const QString& label, QDateEdit* from, QDateEdit* to) {
        m_grid->addWidget(NewStaticLabel(label, this), r, 0, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(from, r, 1);
        m_grid->addWidget(NewStaticLabel(QStringLiteral("至"), this), r, 2, Qt::AlignCenter);
        m_grid->addWidget(to, r, 3);
    };
    period(5, QStringLiteral("有效期  从"), m_dates[0], m_dates[1]);
    period(6, QStringLiteral("领用日期  从"), m_dates[2], m_dates[3]);
    row(7, QStringLiteral("优惠券模版"), m_template, true);
    m_grid->addWidget(m_preview, 8, 1, 1, 3, Qt::AlignLeft);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(3, 1);

    connect(m_template, &QComboBox::currentIndexChanged, this, &CCouponFields::ShowPreview);
}

void CCouponFields::SetStarsVisible(bool visible)
{
    for (QLabel* s : m_stars)
        s->setVisible(visible);
}

void CCouponFields::SetReadOnly()
{
    // Read-only edits still let the user select and copy their text, which disabled ones would
    // not.
    for (QLineEdit* e : { m_no, m_face, m_minSpend, m_quantity })
        e->setReadOnly(true);
    m_usage->setReadOnly(true);
    for (QDateEdit* d : m_dates)
        d->setEnabled(false);
    m_template->setEnabled(false);
}

void CCouponFields::Load(const Texts& t)
{
    m_no->setText(t.couponNo);
    m_face->setText(t.faceValue);
    m_minSpend->setText(t.minSpend);
    m_quantity->setText(t.quantity);
    m_usage->setPlainText(t.usage);
    const QString* dates[4] = { &t.useStart, &t.useEnd, &t.takeStart, &t.takeEnd };
    for (int i = 0; i < 4; ++i) {
        std::int64_t secs = -1;
        // The seconds are turned into a local calendar day and the time of day is dropped: 57600
        // gives 1970-01-02 on a machine set to UTC+8.
        if (ParseDateTime(*dates[i], secs))
            m_dates[i]->setDate(QDateTime::fromSecsSinceEpoch(secs).date());
    }
    SelectComboByItemData(m_template, CouponRules::IntegerValue(t.bkColor));
    // Called directly because the combo box sends no change signal when the loaded template is
    // already the selected one.
    ShowPreview();
}

CouponRules::CouponForm CCouponFields::Read() const
{
    CouponRules::CouponForm f;
    f.couponNo = m_no->text();
    f.faceValue = m_face->text();
    f.minSpend = m_minSpend->text();
    f.quantity = m_quantity->text();
    f.usage = m_usage->toPlainText();
    f.useStart = m_dates[0]->date();
    f.useEnd = m_dates[1]->date();
    f.takeStart = m_dates[2]->date();
    f.takeEnd = m_dates[3]->date();
    f.templateId = TemplateId();
    return f;
}

int CCouponFields::TemplateId() const
{
    return m_template->currentIndex() < 0 ? 0 : m_template->currentData().toInt();
}

void CCouponFields::ShowPreview()
{
    // An id of 0 ends the method here, so CouponTemplatePreview is asked only for a real
    // selection.
    if (const int id = TemplateId())
        m_preview->setPixmap(CouponTemplatePreview(id));
}

#include "moc_CCouponFields.cpp"
