#pragma once
// The dispatcher's cases of the outgoing point-to-point transfer: the favourites for the
// picker (13913), the fee (13821), the SMS-code check (13819), the registration (13814),
// the contract (13807) and the transfer itself (13805). Each acts on the transfer dialog
// that RunTransferDialog runs and drops its reply when none runs. The signed
// confirmation (13818) and saving a favourite (13912) are the core's cases.
void RegisterTransferReplies();
