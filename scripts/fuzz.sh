#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs them.
#   scripts/fuzz.sh [SECONDS] [TARGET]    SECONDS default 60; TARGET wire (default),
#                                         updater, or all (each for SECONDS, one after
#                                         the other)
# wire:    untrusted received bytes through the client's stream cutter, the fragment
#          reassembly (two connections) and the dispatcher's reply parsing.
# updater: untrusted update-server bytes through the updater's reply cutter and the
#          joiner of fragmented replies.
# Each target keeps its corpus in build-fuzz/<target>-corpus. A crash leaves its input
# in build-fuzz/ (crash-*), which replays with: build-fuzz/fuzz/<target>_fuzz <file>
# The dropped-reply warnings and diagnostics of the code under test are switched off:
# at fuzzing rates they would only fill the log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
target=${2:-wire}
BUILD_DIR=${BUILD_DIR:-build-fuzz}
case "$target" in
  wire | updater) targets=("$target") ;;
  all) targets=(wire updater) ;;
  *) echo "fuzz.sh: unknown target '$target' (wire, updater or all)" >&2; exit 2 ;;
esac

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD_DIR" --target "${targets[@]/%/_fuzz}" --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}"

# Seeds: whole messages, a login reply (20-byte header), fragments and an event for the
# wire; a whole reply, fragments in and out of order and a bad length word for the updater.
seed() {
  python3 - "$1" "$2" <<'PY'
import struct, sys, os
target, d = sys.argv[1], sys.argv[2]
def buf(t, m, f, l, p):
    if t == 13001:
        return struct.pack('<IIIHHI', t, 0, m, f, l, len(p)) + p
    return struct.pack('<IIIIHHI', t, 0, 0, m, f, l, len(p)) + p
def reply(t, total, seq, p):
    body = struct.pack('<IIIIHHI', t, 0, 0, total, seq, 0, len(p)) + p
    return struct.pack('<I', len(body)) + body
if target == 'wire':
    seeds = {
        'whole': b'\x07' + buf(13039, 5, 1, 1, b'hello'),
        'login': b'\x10' + buf(13001, 4, 1, 1, b'\x0a\x02hi'),
        'frags': b'\x41' + buf(13014, 1030, 1, 0, b'a' * 1024) + buf(13014, 1030, 2, 1, b'b' * 6),
        'event': b'\x01' + buf(33028, 4, 1, 1, b'\x01\x00\x00\x00'),
    }
else:
    seeds = {
        'whole': b'\x05' + reply(21816, 5, 0, b'a.exe'),
        'frags': b'\x11' + reply(21817, 10, 1, b'fghij') + reply(21817, 10, 0, b'abcde'),
        'from1': b'\x02' + reply(21817, 6, 1, b'abc') + reply(21817, 6, 2, b'def'),
        'badlen': b'\x03' + struct.pack('<I', 200000) + reply(21816, 1, 0, b'x'),
    }
for name, data in seeds.items():
    open(os.path.join(d, name), 'wb').write(data)
PY
}

export QT_LOGGING_RULES="*.debug=false;*.info=false;*.warning=false"
for t in "${targets[@]}"; do
  corpus="$BUILD_DIR/$t-corpus"
  mkdir -p "$corpus"
  [[ -n "$(ls -A "$corpus")" ]] || seed "$t" "$corpus"
  (cd "$BUILD_DIR" && ./fuzz/"$t"_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
    -print_final_stats=1 "$t-corpus")
done
