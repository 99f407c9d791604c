#!/bin/sh
# Runs the fuzz targets built by the fuzz preset, each for the given number of seconds, and
# fails at the first finding (libFuzzer keeps the input that found it, see the README).
#   fuzz/run.sh [seconds per target] [target...]
# The corpus each run grows is kept in build/fuzz/corpus/, so later runs start from it.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
[ $# -gt 0 ] && shift
targets=${*:-fuzz_numbers fuzz_narvo fuzz_inputdata fuzz_graphfile fuzz_text}
bin="$here/build/fuzz/fuzz"
work="$here/build/fuzz/corpus"
seeds="$here/fuzz/seeds"
sample="$here/sample"

# A finding stops at once; a leak report ignores what the system libraries keep for good.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}"
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer-14 >/dev/null 2>&1; then
    export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-14)
fi

for target in $targets; do
    # Qt's font and layout caches grow from one input to the next, which would send every input
    # of the widget targets through a leak check and slow them twenty fold; the test suite's
    # sanitizer build checks that code for leaks. The caches also keep a font for each script
    # the text meets (1.4 GB after ten minutes of fuzz_text), so the memory limit is raised.
    leaks=1
    case "$target" in
    fuzz_numbers) from="$seeds/numbers/*" ;;
    fuzz_narvo) from="$seeds/narvo/*" ;;
    fuzz_inputdata) from="$seeds/inputdata/* $sample/Ind.dat $sample/indt.wiz $sample/ruvu.wiz" ;;
    fuzz_graphfile) from="$seeds/graphfile/* $sample/Graph.wiz" leaks=0 ;;
    fuzz_text) from="$seeds/text/* $sample/*" leaks=0 ;;
    *) echo "$0: no fuzz target $target" >&2; exit 2 ;;
    esac
    if [ ! -x "$bin/$target" ]; then
        echo "$0: $bin/$target is not built: cmake --preset fuzz && cmake --build --preset fuzz" >&2
        exit 2
    fi
    # The seeds from fuzz/seeds/ and sample/ go in a folder of their own: libFuzzer reads
    # folders as corpora, but runs single files once and stops.
    rm -rf "$work/$target-seeds"
    mkdir -p "$work/$target" "$work/$target-seeds"
    # shellcheck disable=SC2086
    cp $from "$work/$target-seeds/"
    echo "== $target: $seconds s"
    "$bin/$target" -max_total_time="$seconds" -max_len=8192 -timeout=20 -detect_leaks=$leaks \
        -rss_limit_mb=4096 \
        -dict="$here/fuzz/datafiles.dict" -artifact_prefix="$work/$target-" \
        -print_final_stats=1 "$work/$target" "$work/$target-seeds"
done
