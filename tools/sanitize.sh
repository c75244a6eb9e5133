#!/usr/bin/env bash
# CI's sanitizer stage: an ASan + UBSan build with clang in build-sanitize/ that runs the unit and GL
# tests, one short play-through and the long random session (the soak test), then every fuzz target
# over its corpus for a short while.
# Any sanitizer report fails the stage. Known leaks inside the GL driver, X11 and the Ogg encoder
# are listed in tools/sanitize.supp (leak detection itself stays on).
#   tools/sanitize.sh [FUZZ_SECONDS]     (default 30 per target)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
fuzz_seconds="${1:-30}"
start=$(date +%s)

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

if [ ! -f build-sanitize/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVG_SANITIZE=ON \
    -DVG_BUILD_BENCH=OFF "${launcher[@]}"
fi
cmake --build build-sanitize -j"$(nproc)"

export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/sanitize.supp:print_suppressions=0"

# Unit and GL tests, then the shortest play-through (the long ones run in tools/test.sh). The
# committed art is byte-for-byte what the gcc build of the generator writes; clang rounds a few
# model coordinates differently, so that one comparison stays with tools/test.sh.
run_ctest() {
  if [ -n "${DISPLAY:-}" ]; then
    ctest --test-dir build-sanitize --output-on-failure "$@" </dev/null
  else
    # -noreset: by default the X server resets whenever its last client leaves, and a test that
    # connects during the reset fails to open the display; with tests starting and ending two at a
    # time that happens every few hundred windows.
    xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --test-dir build-sanitize --output-on-failure "$@" </dev/null
  fi
}
# GLFW unloads Mesa's driver when it terminates, before the leak check runs: the driver's own
# allocations would then show as "<unknown module>" and no suppression could name them. Keeping
# the driver loaded lets tools/sanitize.supp match it.
dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
[ -f "$dri" ] && export LD_PRELOAD="$dri"
run_ctest -j2 -LE 'playthrough|soak' -E '^AssetGenerator\.RebuildsTheCommittedArtByteForByte$'
run_ctest -R '^Playthrough\.ChoosesHardAndStartsTheGame$'
# The long random session: its figures are printed, its whole output kept in build-sanitize/soak.log.
soak_start=$(date +%s)
soak_status=0
run_ctest -L soak --no-tests=error -V > build-sanitize/soak.log 2>&1 || soak_status=$?
grep -E 'Soak seed|Sanitizer build' build-sanitize/soak.log || true
if [ "$soak_status" -ne 0 ]; then
  tail -n 80 build-sanitize/soak.log
  echo "soak test failed" >&2
  exit 1
fi
echo "sanitizer soak: $(( $(date +%s) - soak_start )) s"
unset LD_PRELOAD
echo "sanitizer tests: $(( $(date +%s) - start )) s"

# Fuzz targets: a regression pass over the seeds and what earlier runs kept, plus a short search.
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz "${launcher[@]}"
fi
cmake --build build-fuzz -j"$(nproc)"
for target in obj settings playersettings fontdescriptor commandline runscript scripthost; do
  fuzz/run.sh build-fuzz "$target" "$fuzz_seconds" > "build-fuzz/$target.log" 2>&1 || {
    tail -n 60 "build-fuzz/$target.log"
    echo "fuzz target $target failed" >&2
    exit 1
  }
  echo "fuzz $target: $(grep -m1 'stat::number_of_executed_units' "build-fuzz/$target.log" || echo '?')"
done
echo "sanitizer stage: $(( $(date +%s) - start )) s"
