#!/usr/bin/env bash
# Start-up benchmark: from exec to the login dialog on the screen, beside a minimal Qt
# dialog program, both run in turn under Xvfb (started here when there is no display).
#   bench/startup.sh [ROUNDS]        default 21 rounds; BUILD_DIR defaults to build-bench
#   CLIENT=path/to/qvledger bench/startup.sh    times another build of the client
#   OTHER=path/to/qvledger bench/startup.sh     also times a second build in the same
#                                               rounds (before and after a change)
# The client runs from a private program folder whose server list points at the loopback
# test peer (127.0.0.1), with its own HOME and TMPDIR, so it neither sees another running
# client nor touches the user's settings. Each round runs both programs, the order
# alternating; the figures are the medians. Beside the time to the window, the processor
# time each program used until then is given (on a busy machine it moves far less), and
# its peak memory (largest resident set) until then.
# Targets against the minimal dialog: wall 1.5x, processor time 1.6x, peak memory 1.5x.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-21}
BUILD_DIR=${BUILD_DIR:-build-bench}

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1440x900x24" "$0" "$@"
fi

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCHMARKS=ON -DQV_BUILD_TESTS=ON \
  >/dev/null
cmake --build "$BUILD_DIR" --target qvledger qvserverlist qvtestpeer_run map_timer minimal_dialog \
  --parallel "${BUILD_JOBS:-4}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/home" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
cp "${CLIENT:-$BUILD_DIR/bin/qvledger}" "$work/program/qvledger"
if [[ -n "${OTHER:-}" ]]; then
  mkdir -p "$work/other"
  cp "$OTHER" "$work/other/qvledger"
fi

# The loopback peer: it prints its port, and ends when its standard input closes.
coproc PEER { exec "$BUILD_DIR/tests/qvtestpeer_run"; }
read -r -u "${PEER[0]}" word port
[[ "$word" == port ]] || { echo "startup.sh: the test peer did not start" >&2; exit 1; }
cat >"$work/servers.ini" <<EOF
[LDGSeverAddr]
CFCA=
AddrCount=1
Type0=1
Addr0=127.0.0.1
Port0=$port
Name0=loopback
EOF
"$BUILD_DIR/bin/qvserverlist" "$work/servers.ini" "$work/program/qvledger.conf" >/dev/null
[[ -z "${OTHER:-}" ]] || cp "$work/program/qvledger.conf" "$work/other/"

timer="$BUILD_DIR/bench/map_timer"
minimal() { "$timer" --title Minimal -- "$BUILD_DIR/bench/minimal_dialog"; }
client() { "$timer" --title Quorvel -- "$work/program/qvledger"; }
other() { [[ -z "${OTHER:-}" ]] || "$timer" --title Quorvel -- "$work/other/qvledger"; }

# One warm-up run of each (file cache, font cache), not counted.
minimal >/dev/null
client >/dev/null
: >"$work/minimal.txt"
: >"$work/client.txt"
: >"$work/other.txt"
for ((i = 0; i < rounds; i++)); do
  if ((i % 2 == 0)); then
    minimal >>"$work/minimal.txt"
    client >>"$work/client.txt"
    other >>"$work/other.txt"
  else
    other >>"$work/other.txt"
    client >>"$work/client.txt"
    minimal >>"$work/minimal.txt"
  fi
done
exec {PEER[1]}>&-

python3 - "$work/minimal.txt" "$work/client.txt" "$work/other.txt" <<'PY'
import statistics, sys
def load(path):
    rows = [line.split() for line in open(path) if line.strip()]
    return [[float(r[i]) for r in rows] for i in range(3)]
med = statistics.median
targets = (1.5, 1.6, 1.5)  # wall, processor, peak memory
minimal = [med(column) for column in load(sys.argv[1])]
print(f"Start-up, exec to the first window on the screen (medians of {len(load(sys.argv[1])[0])} interleaved rounds):")
print(f"  {'':24}{'wall ms':>9}{'proc. ms':>10}{'peak MB':>9}   ratios: wall, processor, memory")
print(f"  {'minimal Qt dialog':24}{minimal[0]:9.1f}{minimal[1]:10.1f}{minimal[2] / 1024:9.1f}")
for label, path in (("qvledger login dialog", sys.argv[2]), ("other build", sys.argv[3])):
    columns = load(path)
    if not columns[0]:
        continue
    figures = [med(column) for column in columns]
    ratios = [f / m for f, m in zip(figures, minimal)]
    verdict = "within" if all(r <= t for r, t in zip(ratios, targets)) else "OVER"
    shown = "  ".join(f"{r:.2f}x" for r in ratios)
    print(f"  {label:24}{figures[0]:9.1f}{figures[1]:10.1f}{figures[2] / 1024:9.1f}   {shown}  {verdict}"
          f" (targets {targets[0]}x, {targets[1]}x, {targets[2]}x)")
PY
