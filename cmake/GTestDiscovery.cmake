# Read by CTest (not by CMake): registers each test of one GoogleTest program as a test
# of its own, from the program's --gtest_list_tests, which is cached until the program
# changes. The including file sets:
#   QV_TEST_NAME         the program's target name
#   QV_TEST_PROGRAM      its path
#   QV_TEST_WORKING_DIR  where its tests run
#   QV_TEST_LIST_FILE    the cached list
#   QV_TEST_LABELS, QV_TEST_ENVIRONMENT   properties of every test
#   QV_CMAKE_COMMAND     the cmake program
# A test is skipped only when its program ends with status 77, which the test programs'
# main gives only when every test that ran passed and one was skipped: a failed test, a
# failed suite set-up or tear-down and a crash all fail, whatever the output says. A
# program that is missing or cannot list its tests registers one test that fails.

if(NOT EXISTS "${QV_TEST_PROGRAM}")
  add_test("${QV_TEST_NAME}_NOT_BUILT" "${QV_TEST_PROGRAM}")
  return()
endif()

if(NOT EXISTS "${QV_TEST_LIST_FILE}" OR "${QV_TEST_PROGRAM}" IS_NEWER_THAN "${QV_TEST_LIST_FILE}")
  execute_process(
    COMMAND "${QV_TEST_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${QV_TEST_WORKING_DIR}"
    TIMEOUT 60
    OUTPUT_VARIABLE _qv_list
    ERROR_VARIABLE _qv_errors
    RESULT_VARIABLE _qv_status)
  if(NOT _qv_status STREQUAL "0")
    file(REMOVE "${QV_TEST_LIST_FILE}")
    add_test("${QV_TEST_NAME}_LIST_FAILED" "${QV_CMAKE_COMMAND}" -E false)
    message(WARNING "${QV_TEST_PROGRAM} --gtest_list_tests ended with ${_qv_status}:\n${_qv_list}${_qv_errors}")
    return()
  endif()
  file(WRITE "${QV_TEST_LIST_FILE}" "${_qv_list}")
else()
  file(READ "${QV_TEST_LIST_FILE}" _qv_list)
endif()

# "Suite." lines, each followed by "  Test" lines; a parameterised suite or test carries a
# comment ("  # GetParam() = ...") that is not part of its name.
string(REGEX REPLACE "[ \t]+#[^\n]*" "" _qv_list "${_qv_list}")
string(REGEX REPLACE "[][;\\]" "" _qv_list "${_qv_list}")
string(REPLACE "\n" ";" _qv_lines "${_qv_list}")
set(_qv_suite "")
foreach(_qv_line IN LISTS _qv_lines)
  if(_qv_line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    set(_qv_suite "${CMAKE_MATCH_1}")
  elseif(_qv_line MATCHES "^  ([A-Za-z0-9_/]+)$" AND NOT _qv_suite STREQUAL "")
    set(_qv_test "${_qv_suite}.${CMAKE_MATCH_1}")
    add_test("${_qv_test}" "${QV_TEST_PROGRAM}" "--gtest_filter=${_qv_test}" --gtest_also_run_disabled_tests)
    set_tests_properties("${_qv_test}" PROPERTIES
      WORKING_DIRECTORY "${QV_TEST_WORKING_DIR}"
      LABELS "${QV_TEST_LABELS}"
      ENVIRONMENT "${QV_TEST_ENVIRONMENT}"
      SKIP_RETURN_CODE 77)
    if(_qv_test MATCHES "(^|[./])DISABLED_")
      set_tests_properties("${_qv_test}" PROPERTIES DISABLED TRUE)
    endif()
  endif()
endforeach()
