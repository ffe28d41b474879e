#include "app/Skin.h"

#include "app/CclaimdeskApp.h"

namespace Skin {

namespace {
    // The skin id while no application object exists.
    int g_idWithoutApp = 215;
}

int CurrentId()
{
    const CclaimdeskApp* app = theAppPtr();
    return app ? app->m_nAppLook : g_idWithoutApp;
}

void SetCurrentId(int skinId)
{
    if (CclaimdeskApp* app = theAppPtr())
        app->m_nAppLook = skinId;
    else
        g_idWithoutApp = skinId;
}

} // namespace Skin
