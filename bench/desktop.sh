#!/usr/bin/env bash
# Whole-process figures of the desktop build in a virtual X server (1280 x 2048: the CI machine's
# width, tall enough for a 1920-pixel window): launch to the first frame on screen, resident memory, idle CPU. Public tools only:
# Xvfb, hyperfine, GNU time, perl (for a monotonic stamp before exec), /proc, xdotool.
# Then the play screen with an 8 x 8 board (level 185, reached by Start from a data folder whose
# furthest cleared level is 184): resident memory, idle CPU, and the frame times while tiles turn
# under the keyboard cursor, read from the game's frame log (BRISVAN2_FRAME_LOG).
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
for tool in Xvfb hyperfine perl /usr/bin/time xdotool; do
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
Xvfb -displayfd 9 -screen 0 1280x2048x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
exec 9>&-
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$tmp/display")" HOME="$tmp" XDG_DATA_HOME="$tmp/data"
unset WAYLAND_DISPLAY
echo "brisvan2 under Xvfb $DISPLAY (1280x2048x24), $(nproc) cores, options: ${*:-none}"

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

# 3. Idle CPU: what the process uses over $idle seconds once its first frame has been up for
# $settle seconds (1 unless told) and nothing moves.
idle_cpu() {
  local settle=${SETTLE:-1}
  "$bin" "$@" 2>"$tmp/idle.log" &
  local pid=$!
  for _ in $(seq 200); do grep -q "first frame on screen" "$tmp/idle.log" && break; sleep 0.05; done
  sleep "$settle"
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
# With the game this is the start-up art and the title, which still animate; the play screen's
# figure below is the idle one.
echo "CPU after the first frame: $(idle_cpu "$@")"
# The title comes up about 3 s after the first frame; 5 s later its sparkles have had their waves
# and rest (the mark still gives a quarter turn every 1.5 s).
echo "idle CPU, title 5 s after it appears (8 s after the first frame): $(SETTLE=8 idle_cpu "$@")"
echo "  the same with a running sound output (SDL's dummy driver): $(SDL_AUDIODRIVER=dummy idle_cpu "$@")"

# 4. The play screen with an 8 x 8 board.
mkdir -p "$tmp/play/brisvan2"
echo '{"SAVED_LEVEL_CL": 184}' >"$tmp/play/brisvan2/prefs.json"
cp -r "$tmp/play/brisvan2" "$tmp/headless-data"
# A usual start, not the first one: the music's cache made by the launches above comes along.
cp -r "$tmp/data/brisvan2/cache" "$tmp/play/brisvan2/"
# Where Start is and what board it opens, as the headless game lays them out (reference pixels,
# 1080 x 1920: the 540 x 960 window is half of it).
state=$(printf 'wait 3.5\nstate\npress StartButton\nwait 1.5\nstate\n' |
  "$bin" --headless --script - --data "$tmp/headless-data" 2>/dev/null)
start_at=$(head -1 <<<"$state" | perl -ne 'print int($1 / 2), " ", int($2 / 2) if /"name":"StartButton","x":(\d+),"y":(\d+)/')
board=$(tail -1 <<<"$state" | perl -ne '$b = "$1 x $2" if /"board":\{"name":"[^"]*","h":(\d+),"v":(\d+)/; print "$b, level $1" if /"selected":(\d+)/')
[ -n "$start_at" ] || { echo "desktop.sh: the headless game shows no Start button" >&2; exit 1; }

XDG_DATA_HOME="$tmp/play" BRISVAN2_FRAME_LOG="$tmp/frames" "$bin" "$@" 2>"$tmp/play.log" &
pid=$!
for _ in $(seq 200); do grep -q "first frame on screen" "$tmp/play.log" && break; sleep 0.05; done
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Brisvan 2$' | head -1)
sleep 4 # the start-up art, then the title
xdotool mousemove --window "$window" $start_at click 1
sleep 3 # the screen transition and the board's first draw
echo "play screen, board $board:"
echo "  resident memory: $(awk '/VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status") (peak $(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status"))"
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep "$idle"
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$idle" \
  'BEGIN {printf "  idle CPU: %.2f %% of one core over %d s\n", 100 * t / hz / s, s}'

# Tiles turning: the cursor walks the board and Space turns each tile it passes, a key every 50 ms.
mark=$(wc -l <"$tmp/frames")
keys=()
for row in 1 2 3 4; do
  for _ in 1 2 3 4 5 6 7; do keys+=(Right space); done
  keys+=(Up space)
  for _ in 1 2 3 4 5 6 7; do keys+=(Left space); done
  keys+=(Up space)
done
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
xdotool key --window "$window" --delay 50 Down "${keys[@]}"
sleep 1
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
turns=$(grep -c "Haptics: Success" "$tmp/play.log" || true)
# Frames drawn back to back (no idle sleep before them) while the tiles turned.
tail -n +"$((mark + 1))" "$tmp/frames" | awk '$4 == 0 && $2 > 0 {print $2, $3, $5}' >"$tmp/busy"

# A resize to a 1080 x 1920 window: the first frames at the new size draw the screen's pictures
# again.
mark=$(wc -l <"$tmp/frames")
xdotool windowsize --sync "$window" 1080 1920 2>/dev/null || xdotool windowsize "$window" 1080 1920
# Until the new size has been drawn and the log has held still for half a second (10 s at most).
last=-1
for _ in $(seq 100); do
  now=$(wc -l <"$tmp/frames")
  [ "$now" -gt "$mark" ] && [ "$now" -eq "$last" ] && [ "${still:-0}" -ge 5 ] && break
  [ "$now" -eq "$last" ] && still=$((${still:-0} + 1)) || still=0
  last=$now
  sleep 0.1
done
resized=$(tail -n +"$((mark + 1))" "$tmp/frames" | awk '$3 > w {w = $3} END {printf "%.1f ms", w}')
kill "$pid"
wait "$pid" || true
frames=$(wc -l <"$tmp/busy")
slowest() { sort -n | awk -v n="$frames" '{a[NR]=$1} END {i=int(NR*0.99); if (i<1) i=1; printf "%.1f ms", a[i]}'; }
echo "  while tiles turn ($turns turns, $frames frames back to back):"
echo "    1 % slowest frame interval: $(cut -d' ' -f1 "$tmp/busy" | slowest) (worst $(cut -d' ' -f1 "$tmp/busy" | sort -n | tail -1) ms)"
echo "    1 % slowest frame work:     $(cut -d' ' -f2 "$tmp/busy" | slowest)"
awk '{s+=$1} END {if (NR) printf "    mean: %.1f frames per second\n", 1000 * NR / s}' "$tmp/busy"
awk '{s+=$3} END {if (NR) printf "    mean painted: %.0f pixels a frame (%.1f %% of the 540 x 960 view)\n", s / NR, 100 * s / NR / (540 * 960)}' "$tmp/busy"
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v n="$turns" \
  'BEGIN {if (n) printf "    CPU per tile turn: %.1f ms\n", 1000 * t / hz / n}'
echo "  slowest frame work after a resize to 1080 x 1920: $resized"
