# Runs CTest on the sample tests (HarnessSample.cpp) as the test command runs the suite and
# fails unless CTest gives each the verdict its ending calls for: a failure anywhere, in a
# test, a suite's set-up or tear-down or at the program's end, is a failure, never a skip.
#   cmake -DCTEST=<ctest> -DTESTS=<the sample's CTest include file> -DWORK=<scratch folder> -P CTestVerdicts.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/CTestTestfile.cmake" "include([==[${TESTS}]==])\n")
execute_process(COMMAND "${CTEST}" --test-dir "${WORK}" --parallel 4
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
message("${output}${errors}")

set(problems "")
if(status EQUAL 0)
  string(APPEND problems "CTest reported success for a run with failures\n")
endif()
foreach(expected
    "SampleVerdicts.Passes=Passed"
    "SampleVerdicts.Skips=Skipped"
    "SampleVerdicts.FailsAnAssertion=Failed"
    "SampleVerdicts.SkipsThenTheProgramFailsAtExit=Failed"
    "BrokenSetUp.NeverRuns=Failed"
    "BrokenTearDown.Passes=Failed"
    "BrokenTearDown.Skips=Failed")
  string(REPLACE "=" ";" pair "${expected}")
  list(GET pair 0 name)
  list(GET pair 1 verdict)
  string(REPLACE "." "\\." pattern "${name}")
  if(NOT output MATCHES "Test +#[0-9]+: ${pattern} \\.+[* ]*([A-Za-z]+)")
    string(APPEND problems "${name}: not run by CTest\n")
  elseif(NOT CMAKE_MATCH_1 STREQUAL verdict)
    string(APPEND problems "${name}: CTest says ${CMAKE_MATCH_1}, expected ${verdict}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
message("CTest gave every sample its verdict")
