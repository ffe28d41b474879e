#!/usr/bin/env bash
# Builds the wire's libFuzzer target with clang (ASan + UBSan) and runs it.
#   scripts/fuzz.sh [SECONDS]     default 60; the corpus stays in build-fuzz/wire-corpus
# Feeds untrusted received bytes through the stream cutter, the fragment reassembly
# (two connections) and the dispatcher's reply parsing. A crash leaves its input in
# build-fuzz/ (crash-*), which replays with: build-fuzz/fuzz/wire_fuzz <file>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
BUILD_DIR=${BUILD_DIR:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD_DIR" --target wire_fuzz --parallel "$(nproc)"

corpus="$BUILD_DIR/wire-corpus"
mkdir -p "$corpus"
if [[ -z "$(ls -A "$corpus")" ]]; then
  # Seeds: a whole 24-byte-header message, a login reply (20-byte header) and two fragments.
  python3 - "$corpus" <<'PY'
import struct, sys, os
d = sys.argv[1]
def buf(t, m, f, l, p):
    if t == 13001:
        return struct.pack('<IIIHHI', t, 0, m, f, l, len(p)) + p
    return struct.pack('<IIIIHHI', t, 0, 0, m, f, l, len(p)) + p
seeds = {
    'whole': b'\x07' + buf(13039, 5, 1, 1, b'hello'),
    'login': b'\x10' + buf(13001, 4, 1, 1, b'\x0a\x02hi'),
    'frags': b'\x41' + buf(13014, 1030, 1, 0, b'a' * 1024) + buf(13014, 1030, 2, 1, b'b' * 6),
    'event': b'\x01' + buf(33028, 4, 1, 1, b'\x01\x00\x00\x00'),
}
for name, data in seeds.items():
    open(os.path.join(d, name), 'wb').write(data)
PY
fi
cd "$BUILD_DIR"
exec ./fuzz/wire_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=1 wire-corpus
