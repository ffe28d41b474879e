#pragma once
// The dispatcher cases of the transfer registration records and the electronic receipts
// (13128, 13129, 13130, 13570, 13577), and their two views. The receipt files themselves
// (13572, 13576) are the core's file cases.
#include <cstdint>
#include <vector>

void RegisterTransferRecordReplies();
void RegisterTransferRecordViews();

// The codes RegisterTransferRecordReplies registers.
const std::vector<std::uint32_t>& TransferRecordReplyCodes();
