/*
 * Joins a tick box and a date editor into one field that yields a date only while ticked. Ticking
 * and editing both end in changed(), so a form needs to watch one signal.
 */
#include "ui/CCheckableDateEdit.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>

CCheckableDateEdit::CCheckableDateEdit(QWidget* parent, bool withTime)
    : QWidget(parent)
    , check_(new QCheckBox(this))
    , edit_(new QDateTimeEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(check_);
    layout->addWidget(edit_, 1);
    edit_->setCalendarPopup(true);
    edit_->setDisplayFormat(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    edit_->setDateTime(QDateTime::currentDateTime());
    // The start values are set before the connections below, so construction emits no changed().
    check_->setChecked(true);
    connect(check_, &QCheckBox::toggled, this, [this](bool on) {
        edit_->setEnabled(on);
        emit changed();
    });
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, &CCheckableDateEdit::changed);
}

bool CCheckableDateEdit::IsChecked() const
{
    return check_->isChecked();
}

void CCheckableDateEdit::SetChecked(bool checked)
{
    check_->setChecked(checked);
    // toggled fires only when the tick really changes; this line keeps the editor in step when it
    // does not.
    edit_->setEnabled(checked);
}

void CCheckableDateEdit::SetDateTime(const QDateTime& when)
{
    edit_->setDateTime(when);
}

QDateTime CCheckableDateEdit::DateTime() const
{
    // Unticked, the result is a null QDateTime, for which isValid() is false.
    return IsChecked() ? edit_->dateTime() : QDateTime();
}

bool CCheckableDateEdit::GetTime(std::int64_t& out) const
{
    // `out` is left untouched when there is no date.
    if (!IsChecked())
        return false;
    out = edit_->dateTime().toSecsSinceEpoch();
    return true;
}

void CCheckableDateEdit::SetAccessibleLabel(const QString& label)
{
    setAccessibleName(label);
    check_->setAccessibleName(label);
    edit_->setAccessibleName(label);
}

#include "moc_CCheckableDateEdit.cpp"
