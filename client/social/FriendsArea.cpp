/*
 * Registers the friends view class with the view registry.
 */
#include "social/FriendsArea.h"

#include "app/ViewRegistry.h"
#include "social/CqvMyFriendView.h"

void RegisterFriendsArea()
{
    RegisterView<CqvMyFriendView>();
}
