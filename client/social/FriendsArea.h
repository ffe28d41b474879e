#pragma once
// The friends page: registers CqvMyFriendView with the frame. Call at start-up, beside
// the other view registrations (before the frame exists).
void RegisterFriendsArea();
