/*
 * Keeps one replaceable runner for modal dialogs in a function-local static; while it is empty,
 * exec runs.
 */
#include "banking/photo/BankingModal.h"

namespace {
std::function<int(QDialog&)>& Hook()
{
    static std::function<int(QDialog&)> hook;
    return hook;
}
} // namespace

namespace BankingModal {

int Run(QDialog& dialog)
{
    return Hook() ? Hook()(dialog) : dialog.exec();
}

void SetHook(std::function<int(QDialog&)> hook)
{
    Hook() = std::move(hook);
}

} // namespace BankingModal
