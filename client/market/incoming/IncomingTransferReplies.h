#pragma once
// The dispatcher cases of the incoming-transfers list and its confirmation dialog:
// 13808 (the list), 13809 (the contract), 13810 (acceptance), 13812 / 13813 (withdrawal,
// refusal) and the service-fee push 13237. The fee payment's own codes (13804, 13803)
// are the payment steps' cases (FeePaymentSteps).
#include <cstdint>
#include <vector>

const std::vector<std::uint32_t>& IncomingTransferReplyCodes();
void RegisterIncomingTransferReplies();
