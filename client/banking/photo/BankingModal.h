#pragma once
// Every modal window of the withholding and card-photo windows runs through Run, so that
// tests can play the user's part in it without a display (the file picker, the crop, the
// transfer password and the upload tip).
#include <QDialog>
#include <functional>

namespace BankingModal {

// Runs `dialog` modally (QDialog::exec), or through the hook when one is set.
int Run(QDialog& dialog);
// A null hook restores exec.
void SetHook(std::function<int(QDialog&)> hook);

} // namespace BankingModal
