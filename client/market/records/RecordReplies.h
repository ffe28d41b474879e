#pragma once
// The dispatcher cases and views of the market's record views: deal records (13824) and
// the investment report (13825).
#include <cstdint>
#include <vector>

const std::vector<std::uint32_t>& RecordReplyCodes();
void RegisterRecordReplies();
void RegisterRecordViews();
