#pragma once
// Building blocks of the bank-card windows: read-only and input edits named by their
// template ids with their label as accessible name, and the edit colours.
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace BankingUi {

// An edit named `id`, text RGB(28,67,119) on white, `label` as accessible name.
QLineEdit* NewEdit(QWidget* parent, int id, const QString& label, bool readOnly = false);

} // namespace BankingUi

class QPushButton;
namespace BankingUi {
// A button named `id` with `text` as its label and accessible name.
QPushButton* NewButton(QWidget* parent, int id, const QString& text);
// A borderless text link named `id`, RGB(0,102,204) with the hand cursor.
QPushButton* NewLink(QWidget* parent, int id, const QString& text);

// "业务说明": the platform's fee and business-rules page over `owner`. The page's window
// belongs to the market; the start-up wiring sets the opener (none: the link does nothing).
void SetFeeDescriptionOpener(std::function<void(QWidget* owner)> opener);
void OpenFeeDescription(QWidget* owner);
} // namespace BankingUi
