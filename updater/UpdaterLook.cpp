/*
 * Supplies fonts and image paths, and makes sure the image resources are registered before the
 * first path is handed out.
 */
#include "UpdaterLook.h"

#include <QtGlobal>

#include <QStringList>

// Kept outside the namespace because Q_INIT_RESOURCE declares a function that must be found in the
// global scope.
static void InitUpdaterResources()
{
    // The images are compiled into a static library: register them explicitly.
    Q_INIT_RESOURCE(updater);
}

namespace UpdaterLook {

QFont Font(const QString& family, int pixelSize)
{
    QFont font;
    font.setFamilies({ family, QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Noto Sans CJK"), QStringLiteral("sans-serif") });
    font.setPixelSize(pixelSize);
    return font;
}

QString ImagePath(int id)
{
    // The comma expression registers the resources and yields true; being a static initialiser, it
    // runs once.
    static const bool registered = (InitUpdaterResources(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/updater/%1.png").arg(id);
}

} // namespace UpdaterLook
