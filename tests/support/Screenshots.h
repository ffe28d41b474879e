#pragma once
// Where tests write their pictures and other output: the build's tests folder.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace qvtest {

// <build>/tests/<file>, its folder made. The build folder is QV_TEST_BINARY_DIR (ctest sets
// it), else `fallback`; "/tests" is not added twice.
inline QString TestOutputPath(const QString& file, const QString& fallback = QDir::currentPath())
{
    const QString dir = qEnvironmentVariable("QV_TEST_BINARY_DIR", fallback);
    const QString path = dir + (dir.endsWith(QLatin1String("/tests")) ? "" : "/tests") + "/" + file;
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

// Where a screenshot named `name` goes (<build>/tests/<name>.png).
inline QString ShotPath(const QString& name)
{
    return TestOutputPath(name + QStringLiteral(".png"));
}

// How a picture is taken: as the widget stands (views), or fitted to its contents first
// (dialogs).
enum class ShotSize { AsShown, FitContents };

// Saves `w`'s picture as <build>/tests/<name>.png (a failed save fails the test); returns the path.
inline QString SaveShot(QWidget* w, const QString& name, ShotSize size = ShotSize::AsShown)
{
    if (size == ShotSize::FitContents)
        w->adjustSize();
    const QString path = ShotPath(name);
    EXPECT_TRUE(w->grab().toImage().save(path)) << path.toStdString();
    return path;
}

} // namespace qvtest
