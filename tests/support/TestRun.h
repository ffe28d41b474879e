#pragma once
// The exit status of a test program, as CTest reads it: 0 when every test that ran passed,
// kSkippedExitCode when they passed and at least one was skipped, anything else a failure
// (a test, a suite's set-up or tear-down, the global environment, a sanitizer's report).
// CTest takes only kSkippedExitCode as a skip (SKIP_RETURN_CODE, no output pattern), so
// a failure is never reported as a skip.

namespace qvtest {

inline constexpr int kSkippedExitCode = 77;

// Runs the tests GoogleTest was initialised with and returns the status above. The program
// libraries the tests load come from the build's program folder, where the build writes
// them (test programs are not beside them).
int RunAllTests();

} // namespace qvtest
