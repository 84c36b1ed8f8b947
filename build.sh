#!/usr/bin/env bash
# Set-up, build, run and test.  Usage: ./build.sh run | test | build | fuzz | sanitize | clang-check
set -euo pipefail
cd "$(dirname "$0")"

export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths relative to the checkout, so that another clone of it (CI's, a second work tree) takes
# what it can of the compilations this one left in the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache mold
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libquazip1-qt6-dev zlib1g-dev libbz2-dev libpng-dev libfontconfig-dev liblz4-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fontconfig poppler-utils tango-icon-theme
)
# The windows' test on a real display: an X server, a window manager, and the XTest library that
# sends keys and clicks through the server. The window manager is matchbox: under openbox a click
# through the server on a report query's date drop button is lost in about half the runs, a cause
# not yet found, and a test that passes by chance guards nothing.
PACKAGES+=(xvfb matchbox-window-manager libxtst-dev)
# Fallback fonts that Debian desktops often have, <package>:<font file in it>: the rich-text
# layout is tested with each (tests/CMakeLists.txt), the last for its lines of six times its size.
# They are fetched for the tests alone and unpacked into the build tree, never installed, so that
# every other test lays out with the machine's own fonts and the program needs none of them.
FALLBACK_FONTS=(
  fonts-noto-core:usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf
  fonts-droid-fallback:usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
  fonts-mathjax:usr/share/javascript/mathjax/fonts/HTML-CSS/TeX/otf/MathJax_WinIE6-Regular.otf
)
# Whole packages of fonts, <package>:<folder of fonts in it>, each unpacked likewise into a folder of
# its own and added to the machine's fonts for the ctest entries named after it: Noto's extra
# weights are hundreds of families among which Qt once looked for a script's font at every size.
FALLBACK_FONT_PACKAGES=(
  fonts-noto-extra:usr/share/fonts/truetype/noto
  # The fonts of real machines, added to the machine's own for the ctest entries named after them:
  # an office machine that prints (the PostScript fonts that ghostscript and CUPS bring, and Droid's
  # fallback) and a Debian desktop (those and Noto's, CJK and colour emoji among them).
  fonts-urw-base35:usr/share/fonts
  fonts-droid-fallback:usr/share/fonts
  fonts-noto-core:usr/share/fonts
  fonts-noto-cjk:usr/share/fonts
  fonts-noto-color-emoji:usr/share/fonts
)
# Only for the fuzzing and sanitizer build and the clang check: clang with libFuzzer and the
# sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-dev)

install_missing_packages() {
  local missing=()
  for pkg in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  apt_get update
  DEBIAN_FRONTEND=noninteractive apt_get install -y --no-install-recommends "${missing[@]}"
}

# How long to wait for another installation that holds the package manager's lock.
APT_LOCK_WAIT_SECONDS=300

# apt-get as root. While another installation holds one of the package manager's locks,
# apt-get refuses at once; then this says so, tries again every 5 seconds and gives up with
# apt-get's own message after APT_LOCK_WAIT_SECONDS.
apt_get() {
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  local errors started=$SECONDS waiting=""
  errors=$(mktemp)
  until "${sudo[@]}" apt-get "$@" 2>"$errors"; do
    if ! grep -q 'Could not get lock' "$errors" || (( SECONDS - started >= APT_LOCK_WAIT_SECONDS )); then
      cat "$errors" >&2
      rm -f "$errors"
      [ -n "$waiting" ] && echo "Gave up waiting for the package manager after $((SECONDS - started)) seconds." >&2
      return 1
    fi
    if [ -z "$waiting" ]; then
      waiting=1
      echo "Another installation is using the package manager ($(grep -m1 -o 'Could not get lock.*' "$errors"))." >&2
      echo "Waiting for it to finish (at most $((APT_LOCK_WAIT_SECONDS / 60)) minutes)..." >&2
    fi
    sleep 5
  done
  cat "$errors" >&2
  rm -f "$errors"
}

# Puts each fallback font into <build folder>/fallback-fonts/<font name>/, fetched from Debian once.
fetch_fallback_fonts() {
  local folder="$1/fallback-fonts" entry package file base name unpacked
  for entry in "${FALLBACK_FONTS[@]}"; do
    package=${entry%%:*} file=${entry#*:}
    base=$(basename "$file") name=${base%.*}
    [ -f "$folder/$name/$base" ] && continue
    unpacked=$(mktemp -d)
    # A machine whose package lists were never read knows no package yet.
    (cd "$unpacked" && apt-get download "$package") || { apt_get update && (cd "$unpacked" && apt-get download "$package"); }
    dpkg-deb -x "$unpacked"/"$package"_*.deb "$unpacked/files"
    mkdir -p "$folder/$name"
    cp "$unpacked/files/$file" "$folder/$name/$base.part"
    mv "$folder/$name/$base.part" "$folder/$name/$base"
    rm -rf "$unpacked"
  done
  for entry in "${FALLBACK_FONT_PACKAGES[@]}"; do
    package=${entry%%:*} file=${entry#*:}
    [ -f "$folder/$package/.fetched" ] && continue
    unpacked=$(mktemp -d)
    (cd "$unpacked" && apt-get download "$package") || { apt_get update && (cd "$unpacked" && apt-get download "$package"); }
    dpkg-deb -x "$unpacked"/"$package"_*.deb "$unpacked/files"
    rm -rf "$folder/$package"
    mkdir -p "$folder"
    mv "$unpacked/files/$file" "$folder/$package"
    rm -rf "$unpacked"
    touch "$folder/$package/.fetched"
  done
  # fontconfig's cache of the fetched fonts is made once here, not by each test that reads them.
  local conf
  for conf in "$folder"/*.conf; do
    if [ -f "$conf" ]; then FONTCONFIG_FILE="$(realpath "$conf")" fc-cache; fi
  done
}

build() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}"
  cmake --build build
}

# The whole code base under clang with AddressSanitizer, UndefinedBehaviorSanitizer and
# libFuzzer instrumentation, in build-fuzz/.
build_fuzz() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVS_FUZZ=ON "${launcher[@]}"
  cmake --build build-fuzz "$@"
}

# Every source of every target through clang's front end alone (no code, no sanitizers), in
# build-clang/: a fraction of a build's time, so that CI fails on code that GCC accepts and clang
# refuses. The sources include moc's output, made here by each target's own moc step without the
# libraries that building it through ninja would build first, after the compiled-in resources
# that it also reads and the precompiled headers.
clang_syntax_check() {
  local jobs=${JOBS:-$(nproc)}
  CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug
  cmake --build build-clang -j "$jobs" --target \
    $(ninja -C build-clang -t targets all | grep -o '^[^:]*\(cmake_pch\.hxx\.pch\|qrc_[^:]*\.cpp\)')
  find build-clang -path '*_autogen.dir/AutogenInfo.json' -print0 | xargs -0 -P "$jobs" -I{} cmake -E cmake_autogen {} Debug
  cmake -DBUILD="$PWD/build-clang" -P cmake/ClangSyntaxCheck.cmake
  ninja -f build-clang/syntax-check.ninja -j "$jobs"
}

case "${1:-}" in
  run)   install_missing_packages; build; exec ./build/bin/vessimar ;;
  test)  install_missing_packages; build; fetch_fallback_fonts build
         QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)" ;;
  build) install_missing_packages; build ;;
  fuzz)  install_missing_packages "${FUZZ_PACKAGES[@]}"
         build_fuzz --target $(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//') ;;
  clang-check) install_missing_packages "${FUZZ_PACKAGES[@]}"; clang_syntax_check ;;
  sanitize) install_missing_packages "${FUZZ_PACKAGES[@]}"; build_fuzz -j "${JOBS:-$(nproc)}"
         fetch_fallback_fonts build-fuzz
         QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
           ctest --test-dir build-fuzz --output-on-failure -j "${JOBS:-$(nproc)}" ;;
  *)     echo "usage: $0 run | test | build | fuzz | sanitize | clang-check" >&2; exit 2 ;;
esac
