#!/bin/sh
# Sets Lotmara up on Debian 12.
#   ./setup.sh run    install what is missing, build, and start Lotmara in ~/lotmara
#   ./setup.sh test   install what is missing, build, and run every test, then run them all
#                     again in a build with AddressSanitizer and UndefinedBehaviorSanitizer
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cd "$here"

build_packages="build-essential cmake qt6-base-dev libgtest-dev fonts-liberation fonts-comic-neue"
run_packages="xterm"
test_packages="poppler-utils"

usage() {
    echo "usage: $0 run|test" >&2
    exit 2
}

install_missing() {
    missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then
        sudo=""
    elif command -v sudo >/dev/null 2>&1; then
        sudo="sudo"
    else
        echo "These packages are missing and neither root nor sudo is available:$missing" >&2
        exit 1
    fi
    $sudo apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}

jobs=$(nproc 2>/dev/null || echo 2)

build() {
    cmake --preset "$1"
    cmake --build --preset "$1" --parallel "$jobs"
}

# Builds the fuzz targets and runs each for a short while; any finding fails the test command.
# fuzz/run.sh runs them for longer (see the README). They need clang with libFuzzer and the
# sanitizer runtimes, and llvm-symbolizer for readable reports.
fuzz_briefly() {
    install_missing clang-14 libclang-rt-14-dev llvm-14
    build fuzz
    fuzz/run.sh 30
}

case "${1:-}" in
run)
    # shellcheck disable=SC2086
    install_missing $build_packages $run_packages
    build release
    folder="${LOTMARA_HOME:-$HOME/lotmara}"
    mkdir -p "$folder"
    # The sample files go in once; whatever the user already has there stays as it is.
    for file in sample/* sample/.[!.]*; do
        [ -e "$file" ] || continue
        target="$folder/$(basename "$file")"
        [ -e "$target" ] || cp -p "$file" "$target"
    done
    # The solver is refreshed from the build each time, so the default names always work.
    if [ -x build/release/narvo/narvo ]; then
        cp build/release/narvo/narvo "$folder/Narvo.exe.new" && mv -f "$folder/Narvo.exe.new" "$folder/Narvo.exe"
    fi
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display found. Run this from a desktop session, or under xvfb-run." >&2
        exit 1
    fi
    cd "$folder"
    exec "$here/build/release/app/lotmara"
    ;;
test)
    # shellcheck disable=SC2086
    install_missing $build_packages $test_packages
    build release
    ctest --preset release
    build asan
    ctest --preset asan
    fuzz_briefly
    ;;
*)
    usage
    ;;
esac
