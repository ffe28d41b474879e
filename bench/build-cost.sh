#!/usr/bin/env bash
# Build-cost benchmark: configures and builds this checkout from scratch in a temporary
# folder with ccache off, and prints the processor time (user + system, in minutes) and
# the wall time of the whole build, then the ten most expensive steps from the ninja log.
#   bench/build-cost.sh [normal|sanitize|both]    default both
#   JOBS=N bench/build-cost.sh                    parallel jobs (default: nproc)
#   KEEP=1 bench/build-cost.sh                    keep the build folders (printed)
# "normal" is what scripts/setup.sh builds (client, updater, tools, tests);
# "sanitize" is the AddressSanitizer/UBSan build of .ci/run (QV_SANITIZE=1 scripts/test.sh).
# Processor time counts every process the build waited for (compiler, linker, moc, protoc).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
which=${1:-both}
jobs=${JOBS:-$(nproc)}
export CCACHE_DISABLE=1

case "$which" in
  normal) configs=(normal) ;;
  sanitize) configs=(sanitize) ;;
  both) configs=(normal sanitize) ;;
  *) echo "build-cost.sh: unknown configuration '$which' (normal, sanitize or both)" >&2; exit 2 ;;
esac

work=$(mktemp -d)
[[ "${KEEP:-0}" == 1 ]] || trap 'rm -rf "$work"' EXIT

# The processor time of one command and its descendants, from the kernel's accounting.
measure() {
  python3 - "$@" <<'PY'
import os, resource, subprocess, sys, time
t0 = time.monotonic()
rc = subprocess.call(sys.argv[1:], stdout=subprocess.DEVNULL)
wall = time.monotonic() - t0
r = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{r.ru_utime / 60:.1f} {r.ru_stime / 60:.1f} {wall / 60:.1f}")
sys.exit(rc)
PY
}

for c in "${configs[@]}"; do
  dir="$work/$c"
  case "$c" in
    normal) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    sanitize) args=(-DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON) ;;
  esac
  cmake -S "$src" -B "$dir" -G Ninja "${args[@]}" >/dev/null
  read -r user sys wall < <(measure cmake --build "$dir" --parallel "$jobs")
  # .ninja_log v5: start end mtime output hash (milliseconds); a step run twice is counted once.
  steps=$(awk 'NR > 1 { seen[$4] = 1 } END { print length(seen) }' "$dir/.ninja_log")
  units=$(awk 'NR > 1 && $4 ~ /\.o$/ { seen[$4] = 1 } END { print length(seen) }' "$dir/.ninja_log")
  total=$(python3 -c "print(f'{$user + $sys:.1f}')")
  echo "== $c: $total processor-minutes ($user user + $sys system), $wall minutes wall on $jobs jobs;" \
    "$steps steps, $units compiled units"
  echo "   ten most expensive steps (seconds, as timed by ninja):"
  # sed reads to the end: head would close the pipe early, and pipefail would end the script.
  awk 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$dir/.ninja_log" | sort -rn | sed -n 1,10p
  [[ "${KEEP:-0}" == 1 ]] && echo "   kept: $dir"
done
