/*
 * Builds line edits that carry their number as object name and their label as accessible name.
 */
#include "banking/BankingUi.h"

#include "ui/WidgetHelpers.h"

#include <QLineEdit>
#include <QPalette>

namespace BankingUi {

QLineEdit* NewEdit(QWidget* parent, int id, const QString& label, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setAccessibleName(label);
    edit->setReadOnly(readOnly);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, kStaticTextColor);
    // The white base is set for read-only edits as well.
    pal.setColor(QPalette::Base, Qt::white);
    edit->setPalette(pal);
    return edit;
}

} // namespace BankingUi
