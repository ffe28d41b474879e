// GoogleTest main for tests that need a QApplication (widgets, events, timers).
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/TestRun.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A second dispatcher case for a code, or a second registration of a view class or
    // area, stops the test program.
    if (qEnvironmentVariableIsEmpty("QV_FATAL_DUPLICATE_CASE"))
        qputenv("QV_FATAL_DUPLICATE_CASE", "1");
    if (qEnvironmentVariableIsEmpty("QV_FATAL_DUPLICATE_VIEW"))
        qputenv("QV_FATAL_DUPLICATE_VIEW", "1");
    QApplication app(argc, argv);
    // Each test program keeps its settings to itself: tests run side by side and must
    // neither see one another's values nor touch the settings of the user running them.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    ::testing::InitGoogleTest(&argc, argv);
    return qvtest::RunAllTests();
}
