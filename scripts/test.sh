#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless.
#   QV_SANITIZE=1 scripts/test.sh   also runs the suite under ASan and UBSan (build-asan/)
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1
jobs=$(nproc)
# A skipped test prints its reason. Under CI=true a skip fails the run unless it is listed
# here and in the README as expected.
EXPECTED_SKIPS=(LoginFlowTest.Screenshot)

# run_ctest <build folder> <timeout> [ctest options]: the folder's tests, then its skips.
run_ctest() {
  local dir=$1 timeout=$2 status=0 strict=()
  shift 2
  ctest --test-dir "$dir" --parallel "$jobs" --timeout "$timeout" --output-junit ctest-junit.xml "$@" || status=$?
  [[ "${CI:-}" == true ]] && strict=(--strict)
  python3 scripts/report-skips.py "$dir/ctest-junit.xml" "${strict[@]}" --expected "${EXPECTED_SKIPS[@]}" || status=1
  return "$status"
}

scripts/setup.sh --deps
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --parallel "$jobs"
run_ctest "$BUILD_DIR" 300

if [[ "${QV_SANITIZE:-0}" == 1 ]]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON
  cmake --build build-asan --parallel "$jobs"
  # Thread-local storage is not scanned: with this toolchain the leak checker's tracer reads a stale
  # dynamic-TLS slot after some plugin loads and dies at exit. tests/lsan.supp lists the system
  # libraries' per-thread objects that are then reported.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:use_tls=0 \
    run_ctest build-asan 600 -LE nosan
fi
