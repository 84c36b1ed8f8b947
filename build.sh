#!/usr/bin/env bash
# Set-up, build, run and test.  Usage: ./build.sh run | test | build
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libquazip1-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fontconfig poppler-utils tango-icon-theme
)

install_missing_packages() {
  local missing=()
  for pkg in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}"
  cmake --build build
}

case "${1:-}" in
  run)   install_missing_packages; build; exec ./build/bin/vessimar ;;
  test)  install_missing_packages; build
         QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)" ;;
  build) install_missing_packages; build ;;
  *)     echo "usage: $0 run | test | build" >&2; exit 2 ;;
esac
