#!/bin/sh
# Sets Lotmara up on Debian 12.
#   ./setup.sh run    install what is missing, build the program and the solver, and start
#                     Lotmara in ~/lotmara through its launcher, as the desktop menu does
#   ./setup.sh test   install what is missing, build, check the Debian package and run every
#                     test, then run them all again in a build with AddressSanitizer and
#                     UndefinedBehaviorSanitizer
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cd "$here"

build_packages="build-essential cmake qt6-base-dev qt6-svg-dev libgtest-dev fonts-liberation fonts-comic-neue"
run_packages="xterm"
test_packages="poppler-utils desktop-file-utils appstream file"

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

# Builds only what runs, installs it beside the build and starts it through the launcher, the
# same way the desktop menu's entry starts the installed program.
run_lotmara() {
    cmake --preset release
    cmake --build --preset release --parallel "$jobs" --target lotmara narvo
    cmake --install build/release --prefix "$here/build/release/installed" >/dev/null
    exec "$here/build/release/installed/bin/lotmara-launcher"
}

# Builds the Debian package of the release build and checks it: the files in place, the
# desktop entry and the AppStream metadata valid, the dependencies found, the programs runnable.
check_package() {
    rm -f build/release/lotmara_*.deb
    (cd build/release && cpack -G DEB >/dev/null)
    deb=$(ls build/release/lotmara_*.deb)
    contents=$(dpkg-deb -c "$deb")
    for path in bin/lotmara bin/narvo bin/lotmara-launcher \
        share/applications/org.lotmara.Lotmara.desktop \
        share/metainfo/org.lotmara.Lotmara.metainfo.xml \
        share/icons/hicolor/scalable/apps/org.lotmara.Lotmara.svg \
        share/icons/hicolor/48x48/apps/org.lotmara.Lotmara.png \
        share/lotmara/sample/Readme.txt share/lotmara/sample/Ind.dat; do
        if ! printf '%s\n' "$contents" | grep -q " \./usr/$path\$"; then
            echo "Package check: /usr/$path is missing from $deb" >&2
            exit 1
        fi
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    case "$depends" in
    *libqt6widgets6*libqt6svg6* | *libqt6svg6*libqt6widgets6*) ;;
    *)
        echo "Package check: the libraries Lotmara links are not among its dependencies: $depends" >&2
        exit 1
        ;;
    esac
    unpacked=$(mktemp -d)
    dpkg-deb -x "$deb" "$unpacked"
    desktop-file-validate "$unpacked/usr/share/applications/org.lotmara.Lotmara.desktop"
    appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.lotmara.Lotmara.metainfo.xml"
    "$unpacked/usr/bin/lotmara" --version >/dev/null
    "$unpacked/usr/bin/narvo" --version >/dev/null
    rm -rf "$unpacked"
    echo "Package check: $deb holds the install, with valid desktop entry and metadata"
}

# The window-manager tests start the real program on Xvfb under openbox and look at it through
# the X server (the xcb headers); the terminal tests start xterm there.
install_window_test_packages() {
    install_missing xvfb openbox xterm pkg-config libxcb1-dev libxcb-xtest0-dev
}

# Runs the whole suite of a preset. Root passes every file-permission check while it holds the
# capabilities for it, so the tests about unreadable and read-only files would prove nothing:
# as root the suite runs without those three capabilities (the rest stay, as xterm needs them
# to start as root), and a permission test that cannot run fails instead of skipping itself.
run_tests() {
    if [ "$(id -u)" -eq 0 ]; then
        echo "Running the $1 tests without the capabilities that let root past file permissions"
        LOTMARA_PERMISSION_TESTS=required \
            setpriv --inh-caps=-all --bounding-set=-dac_override,-dac_read_search,-fowner \
            -- ctest --preset "$1"
    else
        LOTMARA_PERMISSION_TESTS=required ctest --preset "$1"
    fi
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
    run_lotmara
    ;;
test)
    # shellcheck disable=SC2086
    install_missing $build_packages $test_packages
    install_window_test_packages
    build release
    check_package
    run_tests release
    build asan
    run_tests asan
    fuzz_briefly
    ;;
*)
    usage
    ;;
esac
