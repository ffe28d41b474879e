#pragma once
// The skin palette: the one place every dialog, view and control reads its background
// colour from. The skin id itself is the application object's m_nAppLook; 215 is the
// skin from the moment the main frame exists.
#include <QColor>
#include <QGuiApplication>
#include <QScreen>

namespace Skin {

// Background colour of dialogs and lists for a skin id.
inline QColor ColorForId(int skinId)
{
    switch (skinId) {
    case 215:
        return QColor(213, 228, 242);
    case 216:
        return QColor(235, 235, 235);
    case 217:
        return QColor(238, 238, 244);
    case 218:
        return QColor(219, 219, 231);
    default:
        return QColor(237, 237, 237);
    }
}

// The current skin id: the application's m_nAppLook (0 until the main frame sets 215),
// or 215 when no application object exists (controls tested on their own).
int CurrentId();
void SetCurrentId(int skinId);
// Background colour of the current skin.
inline QColor Current()
{
    return ColorForId(CurrentId());
}

// Static text colour shared by the controls (numeric edit, list texts set by owners).
inline QColor StaticTextColor()
{
    return QColor(28, 67, 119);
}

// Screen height in pixels that the controls scale their fonts and rows by (900 when
// there is no screen).
inline int ScreenHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size().height() : 900;
}

} // namespace Skin
