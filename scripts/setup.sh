#!/usr/bin/env bash
# Installs everything qvledger needs on Debian 12 (as root), then configures and builds.
# Idempotent and non-interactive; stops at the first failure.
#   scripts/setup.sh            install packages and build (build/)
#   scripts/setup.sh --deps     install packages only
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-pdf-dev libqt6svg6 libgl-dev libglx-dev libxkbcommon-dev
  libprotobuf-dev protobuf-compiler
  libjsoncpp-dev libhpdf-dev libace-dev zlib1g-dev libstb-dev
  libasio-dev libssl-dev libqrencode-dev libgsf-1-dev libp11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
  clang libclang-rt-14-dev lld
  fonts-noto-cjk xvfb xauth poppler-utils poppler-data unrtf zbar-tools python3 python3-xlrd
  libreoffice-calc-nogui libreoffice-writer-nogui
  openssl softhsm2
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup.sh: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

[[ "${1:-}" == "--deps" ]] && exit 0

cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_EXTRA_ARGS:-}
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
