#pragma once
// The closed-loop offsets' place in the client: their dispatcher cases and views.
//   13515 the offsets to confirm: the confirmation view's list and pager;
//   13516 an offset's details: the view's open confirmation window (with records only);
//   13517 the answer's result: the open confirmation window, then on success the view's
//         page again;
//   13527 the offset records: the records view's list and pager;
//   13528 an offset record's details: the records view's open record window;
//   13534 an offset contract: the core's contract handling (HandleCreditContractReply),
//         as for 13762, to the active view.
// A reply whose window does not exist is dropped.
#include <cstdint>
#include <vector>

void RegisterOffsetReplies();
const std::vector<std::uint32_t>& OffsetReplyCodes();
// CCrdOffSetConfirmView and CCrdOffsetRecordView.
void RegisterOffsetViews();
