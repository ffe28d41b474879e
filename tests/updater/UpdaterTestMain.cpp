// Test entry for the updater's window, worker and flow tests: a QApplication
// (offscreen under CTest) around GoogleTest.
#include <QApplication>

#include <gtest/gtest.h>

#include "support/TestRun.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return qvtest::RunAllTests();
}
