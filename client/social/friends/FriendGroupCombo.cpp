/*
 * Fills a combo box from the friend groups kept in the application object, leaving it unchanged
 * when either is missing.
 */
#include "social/friends/FriendGroupCombo.h"

#include "app/CclaimdeskApp.h"
#include "platform/text/TextCodec.h"

#include <QComboBox>

namespace social {

void AddFriendGroups(QComboBox* combo)
{
    CclaimdeskApp* app = theAppPtr();
    if (!app || !combo)
        return;
    for (const auto& g : app->m_friendGroups.configlist())
        combo->addItem(FromGbk(g.name()), static_cast<qint64>(g.id()));
}

} // namespace social
