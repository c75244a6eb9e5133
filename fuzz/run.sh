#!/usr/bin/env bash
# Runs one fuzz target over its seed corpus (committed seeds plus the game's own files) for a time.
#   fuzz/run.sh BUILD_DIR TARGET SECONDS [extra libFuzzer flags...]
# TARGET: obj, settings, playersettings, fontdescriptor, commandline, runscript, scripthost. New inputs that reach new code are kept
# in BUILD_DIR/corpus/TARGET; a crash leaves BUILD_DIR/crash-* (turn it into a unit-test fixture).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1" target="$2" seconds="$3"
shift 3
case "$target" in
  obj)         seeds=("$root/assets/resources/objects"); flags=(-max_len=16384) ;;
  settings)    seeds=("$root/assets/settings"); flags=(-max_len=4096) ;;
  playersettings) seeds=(); flags=(-max_len=4096) ;;
  fontdescriptor) seeds=("$root/assets/resources/font"); flags=(-max_len=4096) ;;
  commandline) seeds=(); flags=(-max_len=512) ;;
  runscript)   seeds=("$root/tests/playthrough/scripts"); flags=(-max_len=4096) ;;
  scripthost)  seeds=("$root/assets/scripts"); flags=(-max_len=4096 "-dict=$root/fuzz/scripthost.dict") ;;
  *) echo "unknown fuzz target '$target'" >&2; exit 2 ;;
esac
mkdir -p "$build/corpus/$target"
cd "$build"
# GL and X11 are linked but never opened by the fuzzers; no leak suppressions are needed here.
exec "./${target}_fuzz" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
  "${flags[@]}" "$@" "corpus/$target" "$root/fuzz/corpus/$target" "${seeds[@]}"
