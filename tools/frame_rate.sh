#!/bin/sh
# Frame-rate figures: a walk on the real clock at each render quality, interleaved over several
# rounds (the machine may be shared), then the median of each run's median playing frame.
# Usage: tools/frame_rate.sh [rounds] [walk] [game executable] [window size]
#   (from the repository root, after a build)
# walk: forest (default: the forest ring round the power plant) or house (round the house with the
# power on and the Gloamer closing in), the scripts tests/playthrough/scripts/<walk>_walk.txt.
# window size: WIDTHxHEIGHT, e.g. 1920x1080 (default: window.ini's, 800x800 as shipped).
# With VG_LOCK=FILE each run holds that lock (flock), so builds sharing the machine wait for it.
set -eu
rounds=${1:-3}
walk=${2:-forest}
game=${3:-build/vesk-gloamer}
size=${4:-}
script=tests/playthrough/scripts/${walk}_walk.txt
[ -f "$script" ] || { echo "No walk script $script" >&2; exit 2; }
# The virtual screen must hold the window.
screen=1280x1024
if [ -n "$size" ]; then
    case "$size" in
        *[!0-9x]* | x* | *x | *x*x*) echo "Window size $size is not WIDTHxHEIGHT" >&2; exit 2 ;;
        *x*) ;;
        *) echo "Window size $size is not WIDTHxHEIGHT" >&2; exit 2 ;;
    esac
    width=${size%x*}
    height=${size#*x}
    [ "$width" -gt 1280 ] || width=1280
    [ "$height" -gt 1024 ] || height=1024
    screen=${width}x${height}
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '[renderer]\nquality = auto\n' > "$work/auto.ini"
printf '[renderer]\nquality = low\n' > "$work/low.ini"
printf '[renderer]\nquality = high\n' > "$work/high.ini"
printf '[renderer]\nquality = high\nsamples = 0\n' > "$work/high_samples_0.ini"
variants="auto low high high_samples_0"

run() {  # variant round -> appends "variant playing_ms cpu_ms load" to results
    ALSOFT_DRIVERS=null ${VG_LOCK:+flock "$VG_LOCK"} xvfb-run -a -s "-screen 0 ${screen}x24" "$game" --seed 7 --script "$script" \
        --frame_stats --init_renderer "$work/$1.ini" --filename "$work/$1_$2" ${size:+--window_size "$size"} \
        > "$work/$1_$2.log" 2>&1 || true
    load=$(cut -d' ' -f1 /proc/loadavg)
    playing=$(sed -n 's/^Frame statistics (playing frame real time): .*median \([0-9.]*\) ms.*/\1/p' "$work/$1_$2.log")
    cpu=$(sed -n 's/^Frame statistics (playing frame CPU): .*median \([0-9.]*\) ms.*/\1/p' "$work/$1_$2.log")
    chosen=$(sed -n 's/^Render quality: //p' "$work/$1_$2.log")
    echo "$1 ${playing:-?} ${cpu:-?} $load" >> "$work/results"
    echo "round $2 $1: playing frame median ${playing:-?} ms, CPU ${cpu:-?} ms, load average $load ($chosen)"
}

for r in $(seq 1 "$rounds"); do
    for v in $variants; do run "$v" "$r"; done
done

echo "Median over $rounds rounds${size:+ at $size} (playing frame real time, its CPU work, load average during the runs):"
for v in $variants; do
    awk -v v="$v" 'BEGIN { n = 0 } $1 == v { p[n] = $2; c[n] = $3; l[n] = $4; n++ }
        function median(a, n,   i, j, t) {
            for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
            return n % 2 ? a[int(n / 2)] : (a[n / 2 - 1] + a[n / 2]) / 2
        }
        END { printf "  %-15s %7.1f ms (%5.1f fps)  CPU %5.2f ms  load %s\n", v, median(p, n), 1000 / median(p, n), median(c, n), median(l, n) }' "$work/results"
done
