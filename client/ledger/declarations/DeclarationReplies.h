#pragma once
// The dispatcher's cases of the claim and debt declarations: the payables (13510-13514),
// the receivable records (13521, 13522, 13524, 13532, 13533), the customer picker (13526)
// and the offset-service check that comes before adding or re-declaring (13530).
#include <cstdint>
#include <vector>

void RegisterDeclarationReplies();
const std::vector<std::uint32_t>& DeclarationReplyCodes();
