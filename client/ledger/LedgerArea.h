#pragma once
// The claim ledger's place in the client: its dispatcher cases with the claim windows
// the application keeps for them (RegisterLedgerReplies, called from RegisterAllReplies)
// and its views (RegisterLedgerArea, called before the main frame is created).
void RegisterLedgerReplies();
void RegisterLedgerArea();
