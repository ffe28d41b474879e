#pragma once
// The dispatcher cases of the friends windows: friends, friend groups, groups and their
// members, published claims, messages and the pushes that make the friends view ask
// again. Registered once at start-up.
#include <functional>

class CqvMyFriendView;

void RegisterSocialReplies();

namespace SocialReplyHooks {
// How the cases find the friends view (default: the application's view of that class).
void SetFriendsViewLookup(std::function<CqvMyFriendView*()> lookup);
// The wait before the friends view is refreshed after a push (500 ms).
void SetPushDelay(int milliseconds);
} // namespace SocialReplyHooks
