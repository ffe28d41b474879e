#pragma once
// Small building blocks of the account-security windows: the skin background, the
// coloured statics, password edits and buttons named by their template ids (tests and
// accessibility find them by that id and by their visible text), and the warning box
// that moves the focus to the field concerned.
#include <QColor>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace com::quorvel::tc::common::buff {
class CheckTradePwdMsg_Response;
}

namespace SecurityUi {

// Static text colours of these windows.
inline const QColor kText = QColor(28, 67, 119);
inline const QColor kNote = QColor(50, 82, 41);
inline const QColor kRed = QColor(255, 0, 0);

// Background of `w` in the current skin colour (Skin::Current()); with `staticText`, its
// texts in the skin's static text colour too.
void ApplySkinBackground(QWidget* w, bool staticText = false);

QLabel* NewStatic(QWidget* parent, int id, const QString& text, const QColor& color = kText, bool bold = false);
// A password-style edit limited to `maxLength` characters; `label` is its accessible name.
QLineEdit* NewPasswordEdit(QWidget* parent, int id, int maxLength, const QString& label);
QPushButton* NewButton(QWidget* parent, int id, const QString& text);
// A check box (a setting's switch) whose text is also its accessible name.
QCheckBox* NewCheckBox(QWidget* parent, int id, const QString& text);
// The amount list of a setting dialog, `label` its accessible name.
QComboBox* NewAmountList(QWidget* parent, int id, const QString& label, int minimumWidth);
// The row of a dialog's 确定 and 取消 buttons, at its right.
QHBoxLayout* NewButtonRow(QPushButton* ok, QPushButton* cancel);
// The main column of a setting dialog: margins 24, 18, 24, 14 and `spacing` between rows.
QVBoxLayout* NewDialogLayout(QWidget* dialog, int spacing);

// Box titled "提示" with the exclamation icon owned by `owner`; then the focus goes to
// `focus` when given.
void Warn(QWidget* owner, const QString& text, QWidget* focus = nullptr);

// An amount list of the setting dialogs: the empty item (value -1), then `anyAmount`
// (value 0) when given, then "<n>元/笔" for each amount, the empty item selected.
void FillAmountList(QComboBox* list, const std::vector<int>& amounts, const QString& anyAmount = QString());
// Selects the item whose value is the amount's integer part, when one has it. Returns
// whether an amount was given (then the dialog's switch starts checked).
bool SelectAmount(QComboBox* list, const QString& amount);

// The field a refused transfer-password check names (its SUBCODE).
inline constexpr int kCheckFieldPassword = 3;
inline constexpr int kCheckFieldSmsCode = 14;
// A refused transfer-password check: the field it names (kCheckFieldPassword or
// kCheckFieldSmsCode) is emptied and takes the focus, then `text` in a box titled "提示"
// with the exclamation icon.
void ShowCheckError(QWidget* owner, const QString& text, int field, QLineEdit* password, QLineEdit* sms);

// A transfer-password verdict posted to a dialog (TradePasswordCheck): `accepted` on a
// pass, `refused` with the text to show on a refusal (made by `refusalText` when given,
// else TradePasswordCheck::DefaultRefusalText). True when `e` was a verdict.
bool HandleVerdict(QEvent* e, const std::function<void()>& accepted,
    const std::function<void(const QString&)>& refused,
    const std::function<QString(const com::quorvel::tc::common::buff::CheckTradePwdMsg_Response&)>& refusalText = {});

// The pause before the settings ask the server again after a confirmed change (1000 ms;
// tests shorten it).
int ReplyPauseMs();
void SetReplyPauseMs(int ms);

}
