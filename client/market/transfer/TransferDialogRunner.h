#pragma once
// Running the outgoing transfer dialog for the transferable-holdings view, and where the
// dispatcher's cases find it. While RunTransferDialog runs the dialog modally it is the
// current transfer dialog: the transfer cases (TransferReplies) and the core's signed
// confirmation case (13818, through CoreReplyHooks::SetTransferConfirmLookup) reach it
// there; replies that come while none runs are dropped.
#include "MyHoldCredit.pb.h"

#include <QString>
#include <functional>

class CDlgTransferregEleConfirm;
class QWidget;

// What the transfer cases need of the transferable-holdings view (CViewTransferHoldCrdEle
// implements it): after an accepted transfer it remembers the transferee for its next
// transfer dialog and lists its first page again; it then receives WM_APP_TRANSFER_DONE
// with the reply.
class TransferHoldHost {
public:
    virtual ~TransferHoldHost() = default;
    virtual void SetLastTransferee(const QString& custNo, const QString& custName) = 0;
    virtual void QueryFirstPage() = 0;
};

// Runs CDlgTransferregEleConfirm modally over `view` for `claim`, with the transferee to
// preset; returns the dialog's result. The dialog is deleted afterwards.
int RunTransferDialog(QWidget* view, const com::quorvel::tc::common::buff::MyHoldCreditTransfer_HoldCreditBean& claim,
    const QString& presetNo, const QString& presetName);

namespace TransferDialogRunner {
// The dialog RunTransferDialog runs now, or null.
CDlgTransferregEleConfirm* Current();
// The transferable-holdings view: the view of the dialog that runs or ran last when it
// implements TransferHoldHost, else the frame's CViewTransferHoldCrdEle; null when
// there is none.
QWidget* HostView();
// Makes `dialog` the current one (tests that drive a dialog without the modal run);
// null clears it.
void SetCurrent(CDlgTransferregEleConfirm* dialog, QWidget* view);
}
