// Second process of the single-instance test: exits 1 when another instance with the
// given name runs (after asking it to come to the front), 0 when it became the instance.
#include <QCoreApplication>

#include "app/SingleInstance.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("QVCORE");
    SingleInstance single(name);
    return single.CheckAnotherInstance() ? 1 : 0;
}
