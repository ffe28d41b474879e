/*
 * Holds the current transfer dialog and the view it was opened over as QPointers, so a destroyed
 * widget reads as null. RunTransferDialog sets both before the modal exec and clears just the
 * dialog afterwards. Reply handlers running inside that event loop reach them through Current and
 * HostView.
 */
#include "market/transfer/TransferDialogRunner.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "files/CoreReplies.h"
#include "market/transfer/CDlgTransferregEleConfirm.h"

#include <QPointer>
#include <memory>

namespace {

QPointer<CDlgTransferregEleConfirm> g_transferDialogRunnerCurrent;
QPointer<QWidget> g_view;

bool IsHost(QWidget* w)
{
    return w && dynamic_cast<TransferHoldHost*>(w);
}

} // namespace

namespace TransferDialogRunner {

CDlgTransferregEleConfirm* Current()
{
    return g_transferDialogRunnerCurrent.data();
}

QWidget* HostView()
{
    if (IsHost(g_view))
        return g_view;
    CclaimdeskApp* app = theAppPtr();
    const ViewClassInfo* info = FindViewClass(QStringLiteral("CViewTransferHoldCrdEle"));
    QWidget* view = app && info && info->meta ? app->GetViewOfClass(info->meta) : nullptr;
    return IsHost(view) ? view : nullptr;
}

void SetCurrent(CDlgTransferregEleConfirm* dialog, QWidget* view)
{
    g_transferDialogRunnerCurrent = dialog;
    // A null view keeps the old one, so HostView still finds it for a reply that arrives after the
    // dialog has gone.
    if (view)
        g_view = view;
    CoreReplyHooks::SetTransferConfirmLookup([]() -> QWidget* { return g_transferDialogRunnerCurrent.data(); });
}

} // namespace TransferDialogRunner

int RunTransferDialog(QWidget* view, const com::quorvel::tc::common::buff::MyHoldCreditTransfer_HoldCreditBean& claim,
    const QString& presetNo, const QString& presetName)
{
    QPointer<CDlgTransferregEleConfirm> dialog = new CDlgTransferregEleConfirm(claim, presetNo, presetName, view);
    TransferDialogRunner::SetCurrent(dialog, view);
    const int result = dialog->exec();
    if (TransferDialogRunner::Current() == dialog)
        TransferDialogRunner::SetCurrent(nullptr, nullptr);
    // If the parent view dies during exec it deletes the dialog too; the QPointer is then null and
    // this does nothing.
    delete dialog.data();
    return result;
}
