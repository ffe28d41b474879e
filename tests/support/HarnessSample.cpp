// Tests that end every way a test program can end, for the harness check that runs CTest
// on them (CTestVerdicts.cmake). Registered with no CTest folder of the build: the normal
// run never sees them.
#include <cstdlib>
#include <gtest/gtest.h>

namespace harnesssample {

TEST(SampleVerdicts, Passes) { }

TEST(SampleVerdicts, Skips)
{
    GTEST_SKIP() << "the sample's reason for skipping";
}

TEST(SampleVerdicts, FailsAnAssertion)
{
    EXPECT_EQ(1, 2);
}

// A skipped test whose program then ends with a checker's status, as the leak checker ends
// a program at exit.
TEST(SampleVerdicts, SkipsThenTheProgramFailsAtExit)
{
    std::atexit([] { std::_Exit(23); });
    GTEST_SKIP() << "skipped before the program's end fails";
}

class BrokenSetUp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FAIL() << "the suite's set-up fails"; }
};

TEST_F(BrokenSetUp, NeverRuns) { }

class BrokenTearDown : public ::testing::Test {
protected:
    static void TearDownTestSuite() { ADD_FAILURE() << "the suite's tear-down fails"; }
};

TEST_F(BrokenTearDown, Passes) { }

TEST_F(BrokenTearDown, Skips)
{
    GTEST_SKIP() << "skipped before the suite's tear-down fails";
}

} // namespace harnesssample
