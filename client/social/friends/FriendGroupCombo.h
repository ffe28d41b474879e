#pragma once
// The friend-group combo boxes of the friend dialogs, filled from the application's kept
// friend groups (the last 13924 reply): NAME as text, ID as item data.
class QComboBox;

namespace social {
// Appends every kept friend group in order.
void AddFriendGroups(QComboBox* combo);
} // namespace social
