/*
 * Creates the edits, buttons and links that the bank-card windows share, and holds one callback
 * that opens the fee page. The widgets are children of the parent passed in, so Qt deletes them
 * with it. The callback is shared by the whole process: a later SetFeeDescriptionOpener replaces
 * the earlier one, and OpenFeeDescription does nothing until one is set.
 */
#include "banking/cards/BankingUi.h"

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
    pal.setColor(QPalette::Base, Qt::white);
    edit->setPalette(pal);
    return edit;
}

} // namespace BankingUi

#include <QPushButton>

namespace BankingUi {

QPushButton* NewButton(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAccessibleName(text);
    return b;
}

QPushButton* NewLink(QWidget* parent, int id, const QString& text)
{
    QPushButton* b = NewButton(parent, id, text);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { color: rgb(0,102,204); border: none; background: transparent;"
                                    " padding: 0; text-align: left; }"));
    return b;
}

} // namespace BankingUi

namespace BankingUi {
namespace {
    std::function<void(QWidget*)>& FeeOpener()
    {
        // A function-local static is built on first use, so an opener set during another file's
        // static initialisation still finds it constructed.
        static std::function<void(QWidget*)> opener;
        return opener;
    }
}

void SetFeeDescriptionOpener(std::function<void(QWidget* owner)> opener)
{
    FeeOpener() = std::move(opener);
}

void OpenFeeDescription(QWidget* owner)
{
    if (FeeOpener())
        FeeOpener()(owner);
}
} // namespace BankingUi
