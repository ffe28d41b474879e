// GoogleTest main for tests that need no QApplication.
#include <gtest/gtest.h>

#include "support/TestRun.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return qvtest::RunAllTests();
}
