/*
 * Creates the controls of the security dialogs and runs the steps they share. An amount list is
 * filled first and preset afterwards, because SelectAmount looks for the item values that
 * FillAmountList stored. A posted verdict passes through HandleVerdict into one of two callbacks,
 * and ShowCheckError can present a refusal and reset the field it names. The reply pause is the
 * only state kept here, and it is shared by the whole process.
 */
#include "security/SecurityUi.h"

#include "app/MessageBox.h"
#include "app/Skin.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "security/ServiceStatus.h"
#include "security/TradePasswordCheck.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace SecurityUi {

void ApplySkinBackground(QWidget* w, bool staticText)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Skin::Current());
    if (staticText)
        pal.setColor(QPalette::WindowText, Skin::StaticTextColor());
    w->setPalette(pal);
    // Without this a child widget would normally show its parent's background instead of its own
    // Window colour.
    w->setAutoFillBackground(true);
}

QLabel* NewStatic(QWidget* parent, int id, const QString& text, const QColor& color, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::number(id));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QLineEdit* NewPasswordEdit(QWidget* parent, int id, int maxLength, const QString& label)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(maxLength);
    edit->setAccessibleName(label);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, kText);
    edit->setPalette(pal);
    return edit;
}

QPushButton* NewButton(QWidget* parent, int id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAccessibleName(text);
    // Qt makes push buttons in a dialog auto-default, so Enter in an edit could press one; with
    // this off, a dialog has to choose its default button itself.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* NewCheckBox(QWidget* parent, int id, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::number(id));
    box->setAccessibleName(text);
    return box;
}

QComboBox* NewAmountList(QWidget* parent, int id, const QString& label, int minimumWidth)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::number(id));
    list->setAccessibleName(label);
    list->setMinimumWidth(minimumWidth);
    return list;
}

namespace {
    int g_pauseMs = 1000;
}

void FillAmountList(QComboBox* list, const std::vector<int>& amounts, const QString& anyAmount)
{
    // Cleared first so that a second fill does not double the items. Amounts 100 and 500 with an
    // any-amount text give the values -1, 0, 100 and 500.
    list->clear();
    list->addItem(QString(), -1);
    if (!anyAmount.isEmpty())
        list->addItem(anyAmount, 0);
    for (int amount : amounts)
        list->addItem(QStringLiteral("%1元/笔").arg(amount), amount);
    list->setCurrentIndex(0);
}

bool SelectAmount(QComboBox* list, const QString& amount)
{
    // An empty text is what ServiceStatus::RowAmount gives for a closed row other than 108; the
    // selection is left as it was.
    if (amount.isEmpty())
        return false;
    // The result does not tell whether an item matched: "500.50" looks for 500, a text that is not
    // a number looks for 0, and both return true.
    SelectComboByItemData(list, ServiceStatus::ParamInteger(amount));
    return true;
}

bool HandleVerdict(QEvent* e, const std::function<void()>& accepted,
    const std::function<void(const QString&)>& refused, const TradePasswordCheck::RefusalText& refusalText)
{
    // The type test must come before the cast, as other events of the dialog may arrive here.
    if (!AppEvent::Is(e))
        return false;
    auto* a = static_cast<AppEvent*>(e);
    if (a->msg() == WM_APP_REPLY_OK) {
        // Both callbacks must be set, since calling an empty std::function throws; only the
        // refusal text function may be empty.
        accepted();
        return true;
    }
    if (a->msg() == WM_APP_REPLY_FAILED) {
        const auto* reply = a->replyAs<TradePasswordCheck::Response>();
        // A refusal without a reply object is read as a default response, so the text functions
        // need no null case. The reference keeps the temporary alive to the end of the block.
        const TradePasswordCheck::Response& r = reply ? *reply : TradePasswordCheck::Response();
        refused(refusalText ? refusalText(r) : TradePasswordCheck::DefaultRefusalText(r));
        return true;
    }
    // Other application messages are left to the caller.
    return false;
}

int ReplyPauseMs()
{
    return g_pauseMs;
}

void SetReplyPauseMs(int ms)
{
    g_pauseMs = ms;
}

QHBoxLayout* NewButtonRow(QPushButton* ok, QPushButton* cancel)
{
    // The row has no parent until the caller adds it to a layout.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QVBoxLayout* NewDialogLayout(QWidget* dialog, int spacing)
{
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->setSpacing(spacing);
    return layout;
}

void ShowCheckError(QWidget* owner, const QString& text, int field, QLineEdit* password, QLineEdit* sms)
{
    // Any other field number, or a null edit for the named one, clears nothing and leaves the
    // focus alone; the box still appears.
    QLineEdit* edit = field == kCheckFieldPassword ? password : field == kCheckFieldSmsCode ? sms : nullptr;
    if (edit) {
        edit->clear();
        edit->setFocus(Qt::OtherFocusReason);
    }
    ShowMessage(owner, text, QStringLiteral("提示"), QMessageBox::Warning);
}

void Warn(QWidget* owner, const QString& text, QWidget* focus)
{
    ShowMessage(owner, text, QStringLiteral("提示"), QMessageBox::Warning);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

}
