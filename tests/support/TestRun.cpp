/*
 * Points the program-module lookup at the build's library folder before any test runs, then maps a
 * passing run with skips to kSkippedExitCode.
 */
#include "support/TestRun.h"

#include "platform/module/ProgramModule.h"

#include <gtest/gtest.h>

namespace qvtest {

int RunAllTests()
{
    SetProgramModuleExtraFolder(QStringLiteral(QV_TEST_LIBRARY_DIR));
    const int status = RUN_ALL_TESTS();
    if (status == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return kSkippedExitCode;
    return status;
}

} // namespace qvtest
