// GoogleTest main for tests that need a QApplication (widgets, events, timers).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A second dispatcher case for a code stops the test program.
    if (qEnvironmentVariableIsEmpty("QV_FATAL_DUPLICATE_CASE"))
        qputenv("QV_FATAL_DUPLICATE_CASE", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
