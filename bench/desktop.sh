#!/usr/bin/env bash
# Whole-process figures of the desktop build in a virtual X server (1280 x 1280, like the CI
# machine): launch to the first frame on screen, resident memory, idle CPU. Public tools only:
# Xvfb, hyperfine, GNU time, perl (for a monotonic stamp before exec), /proc.
#
#   bench/desktop.sh [path/to/brisvan2] [game options...]
#   RUNS=30 IDLE_SECONDS=10 bench/desktop.sh
#
# The game logs "first frame on screen at <s> s monotonic"; the launch figure is that stamp less
# one taken just before exec, so it counts loading the libraries as well as our start-up.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/dev/bin/brisvan2}
shift || true
runs=${RUNS:-20}
idle=${IDLE_SECONDS:-10}
for tool in Xvfb hyperfine perl /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "desktop.sh: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
[ -x "$bin" ] || { echo "desktop.sh: no $bin; build it first (cmake --build --preset dev)" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
exec 9>"$tmp/display"
Xvfb -displayfd 9 -screen 0 1280x1280x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
exec 9>&-
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$tmp/display")" HOME="$tmp" XDG_DATA_HOME="$tmp/data"
unset WAYLAND_DISPLAY
echo "brisvan2 under Xvfb $DISPLAY (1280x1280x24), $(nproc) cores, options: ${*:-none}"

median() { sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f ms median (min %.1f, max %.1f, %d runs)", m, a[1], a[NR], NR}'; }

# 1. Launch to first frame on screen.
: >"$tmp/launch"
: >"$tmp/inprocess"
for _ in $(seq "$runs"); do
  t0=$(perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e 'printf "%.6f", clock_gettime(CLOCK_MONOTONIC); exec @ARGV' \
    -- "$bin" --quit-after 0 "$@" 2>"$tmp/log" | tail -c 32)
  line=$(grep -m1 "first frame on screen" "$tmp/log") || { cat "$tmp/log" >&2; exit 1; }
  shown=$(sed -E 's/.* at ([0-9.]+) s monotonic.*/\1/' <<<"$line")
  awk -v a="$t0" -v b="$shown" 'BEGIN {printf "%.3f\n", (b - a) * 1000}' >>"$tmp/launch"
  sed -E 's/.*, ([0-9.]+) ms after start.*/\1/' <<<"$line" >>"$tmp/inprocess"
  sleep 0.2 # a launch right on the heels of the last one waits for the X server to tidy up after it
done
echo "launch to first frame (exec to present): $(median <"$tmp/launch")"
echo "  of which main() to present:            $(median <"$tmp/inprocess")"
hyperfine -N --warmup 3 --runs "$runs" --export-json "$tmp/hyperfine.json" "$bin --quit-after 0 $*" >/dev/null 2>&1
perl -ne 'if (/"median":\s*([0-9.e-]+)/) { printf "launch, first frame and exit (hyperfine): %.1f ms median\n", $1 * 1000; exit }' \
  "$tmp/hyperfine.json"

# 2. Resident memory: the peak over a run of two seconds after the first frame.
/usr/bin/time -v "$bin" --quit-after 2 "$@" 2>"$tmp/time" >/dev/null
echo "peak resident memory: $(awk -F': ' '/Maximum resident set size/ {printf "%.1f MB", $2 / 1024}' "$tmp/time")"

# 3. Idle CPU: what the process uses over $idle seconds once its first frame is up and nothing moves.
idle_cpu() {
  "$bin" "$@" 2>"$tmp/idle.log" &
  local pid=$!
  for _ in $(seq 200); do grep -q "first frame on screen" "$tmp/idle.log" && break; sleep 0.05; done
  sleep 1
  local rss before after
  rss=$(awk '/VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status")
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$idle"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"
  wait "$pid" || true
  awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$idle" -v rss="$rss" \
    'BEGIN {printf "%.2f %% of one core over %d s (resident %s)", 100 * t / hz / s, s, rss}'
}
echo "idle CPU: $(idle_cpu "$@")"
echo "idle CPU with a running sound output (SDL's dummy driver): $(SDL_AUDIODRIVER=dummy idle_cpu "$@")"
