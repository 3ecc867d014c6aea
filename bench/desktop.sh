#!/usr/bin/env bash
# Whole-process figures of the desktop build beside sgt-net's (Simon Tatham's Net, GTK, from
# Debian's sgt-puzzles), both run in turn in one virtual X server (1280 x 2048: the CI machine's
# width, tall enough for a 1920-pixel window), ROUNDS times, each figure then given as its
# median with the smallest and largest of the rounds. Public tools only: Xvfb, xdotool, xev (a
# window's mapping), perl and bash's clocks, /proc, and the game's frame log (BRISVAN2_FRAME_LOG),
# which sgt-net has no match for. The X server draws what both programs ask for, so its CPU over
# each span is counted beside theirs; memory is given as resident (shared libraries included) and
# private (what the process alone holds: smaps' private pages).
#
#   bench/desktop.sh [path/to/brisvan2] [game options...]
#   ROUNDS=5 LAUNCHES=5 IDLE_SECONDS=10 bench/desktop.sh
#   taskset -c 2,3 bench/desktop.sh     (the programs and the X server on two cores)
#
# Per round, for the game:
#   launch: exec to the first frame on screen (the game logs that moment on the monotonic clock)
#     and exec to the window mapped (the X server's MapNotify, as for sgt-net), the median of
#     LAUNCHES each;
#   the title: idle CPU once it is at rest (its animations over: no frame drawn for 2 s), then
#     the slowest frame work after a resize to 1080 x 1920;
#   the play screen with an 8 x 8 board (level 185, reached by Start from a data folder whose
#     furthest cleared level is 184): resident memory, idle CPU, then the cursor walking the board
#     and Space turning each tile it passes, a key every 50 ms: CPU per turn (divided by the tiles
#     that turned: the walk also passes empty cells and fixed tiles), for the whole walk, the 1 % slowest
#     frame work, and the slowest frame work after a resize to 1080 x 1920.
# For sgt-net on an 8 x 8 grid: exec to the window mapped, idle CPU over the same span, resident
# memory, and CPU per turn and for the whole walk over the same walk of keys with D (turn
# clockwise) for Space; every cell of its board holds a tile, so each press turns one. It runs in
# its lightest form, GTK drawing without GL (GDK_GL=disable): where Mesa is installed GTK would
# otherwise map it and hold several times the memory, which no comparison should lean on.
# sgt-puzzles is installed here when missing (never by the tests); without it the column reads n/a.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/dev/bin/brisvan2}
shift || true
rounds=${ROUNDS:-5}
launches=${LAUNCHES:-5}
idle=${IDLE_SECONDS:-10}
sgt=/usr/games/sgt-net
for tool in Xvfb xdotool xev perl stdbuf; do
  command -v "$tool" >/dev/null || { echo "desktop.sh: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
[ -x "$bin" ] || { echo "desktop.sh: no $bin; build it first (cmake --build --preset dev)" >&2; exit 1; }
if [ ! -x "$sgt" ]; then
  echo "desktop.sh: installing sgt-puzzles for the comparison"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends sgt-puzzles >/dev/null ||
    echo "desktop.sh: sgt-puzzles could not be installed; its column reads n/a" >&2
fi

tmp=$(mktemp -d)
xvfb_pid= xev_pid= reader_pid=
cleanup() {
  for p in $reader_pid $xev_pid $xvfb_pid; do kill "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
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
echo "under Xvfb $DISPLAY (1280x2048x24), $(nproc) cores, $rounds rounds; game options: ${*:-none}"

# Every top-level window mapped, stamped as the X server reports it.
mkfifo "$tmp/xev"
stdbuf -oL xev -root -event substructure >"$tmp/xev" 2>/dev/null &
xev_pid=$!
while IFS= read -r line; do
  [[ $line == MapNotify* ]] && echo "$EPOCHREALTIME" >>"$tmp/maps"
done <"$tmp/xev" &
reader_pid=$!

now() { echo "$EPOCHREALTIME"; }
# Microseconds of CPU a process has used, from the scheduler's nanosecond count of each of its
# threads: /proc/PID/stat's ticks are 10 ms, too coarse for a walk of a quarter second.
cpu_us() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%d", ns / 1000}'; }
# Milliseconds from microseconds $1, divided by $2 (1 unless given), in printf format $3.
ms_per() { awk -v us="$1" -v n="${2:-1}" -v f="${3:-%.0f}" 'BEGIN {printf f, us / 1000 / n}'; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# The pages only this process holds (its heap, stacks, written data), shared libraries left out.
private_mb() { awk '/^Private_(Clean|Dirty):/ {kb += $2} END {printf "%.1f", kb / 1024}' "/proc/$1/smaps_rollup"; }
# Percent of one core over $3 seconds from microseconds $1 to $2.
pct() { awk -v us="$(($2 - $1))" -v s="$3" 'BEGIN {printf "%.3f", us / 1e4 / s}'; }
# Percent of one core a process used over `idle` seconds from now, and the X server's beside it
# (recorded under figure $2 for program $3).
idle_pct() {
  local before after xbefore xafter
  before=$(cpu_us "$1")
  xbefore=$(cpu_us "$xvfb_pid")
  sleep "$idle"
  after=$(cpu_us "$1")
  xafter=$(cpu_us "$xvfb_pid")
  record "$2" "$3" "$(pct "$before" "$after" "$idle")"
  record "$2_x" "$3" "$(pct "$xbefore" "$xafter" "$idle")"
}
# Waits until the frame log $1 has held still for 2 s (the screen at rest), 30 s at most; prints
# the seconds waited.
at_rest() {
  local log=$1 last=-1 still=0 now waited=0
  while [ "$waited" -lt 300 ]; do
    now=$(wc -l <"$log")
    [ "$now" -eq "$last" ] && still=$((still + 1)) || still=0
    [ "$still" -ge 20 ] && break
    last=$now
    sleep 0.1
    waited=$((waited + 1))
  done
  awk -v t="$waited" 'BEGIN {printf "%.1f", t / 10}'
}
median_of() { sort -n | awk '{a[NR]=$1} END {print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }
# Milliseconds from $1 (bash's clock) to the first window mapped after it, waiting 10 s at most.
mapped_since() {
  local t
  for _ in $(seq 2000); do
    t=$(awk -v t0="$1" '$1 > t0 {print $1; exit}' "$tmp/maps" 2>/dev/null) || true
    [ -n "$t" ] && { awk -v a="$1" -v b="$t" 'BEGIN {printf "%.1f\n", (b - a) * 1000}'; return; }
    sleep 0.005
  done
}
# Waits for the process's visible window and prints its id; nothing after 10 s.
window_of() {
  local w
  for _ in $(seq 2000); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1) || true
    [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.005
  done
}
wait_log() { for _ in $(seq 200); do grep -q "$2" "$1" && return; sleep 0.05; done; }
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
# The slowest frame work in the game's frame log after line $2, once the resize it follows has
# been drawn and the log has held still for half a second (10 s at most).
resized_frame() {
  local log=$1 mark=$2 last=-1 still=0 now
  for _ in $(seq 100); do
    now=$(wc -l <"$log")
    [ "$now" -gt "$mark" ] && [ "$now" -eq "$last" ] && [ "$still" -ge 5 ] && break
    [ "$now" -eq "$last" ] && still=$((still + 1)) || still=0
    last=$now
    sleep 0.1
  done
  tail -n +"$((mark + 1))" "$log" | awk '$3 > w {w = $3} END {printf "%.1f", w}'
}
resize() { xdotool windowsize --sync "$1" 1080 1920 2>/dev/null || xdotool windowsize "$1" 1080 1920; }

# The walk of keys: the cursor over the board row by row, a turn at every tile it passes.
walk=(Down)
for row in 1 2 3 4; do
  for _ in 1 2 3 4 5 6 7; do walk+=(Right space); done
  walk+=(Up space)
  for _ in 1 2 3 4 5 6 7; do walk+=(Left space); done
  walk+=(Up space)
done
sgt_walk=("${walk[@]/#space/d}")
walk_turns=$(printf '%s\n' "${walk[@]}" | grep -c '^space$')

# Where Start is, as the headless game lays it out (reference pixels, 1080 x 1920: the 540 x 960
# window is half of it), and the board it opens.
mkdir -p "$tmp/play/brisvan2" "$tmp/headless/brisvan2"
echo '{"SAVED_LEVEL_CL": 184}' | tee "$tmp/play/brisvan2/prefs.json" >"$tmp/headless/brisvan2/prefs.json"
state=$(printf 'wait 3.5\nstate\npress StartButton\nwait 1.5\nstate\n' |
  "$bin" --headless --script - --data "$tmp/headless/brisvan2" 2>/dev/null)
start_at=$(head -1 <<<"$state" | perl -ne 'print int($1 / 2), " ", int($2 / 2) if /"name":"StartButton","x":(\d+),"y":(\d+)/')
board=$(tail -1 <<<"$state" | perl -ne '$b = "$1 x $2" if /"board":\{"name":"[^"]*","h":(\d+),"v":(\d+)/; print "$b, level $1" if /"selected":(\d+)/')
[ -n "$start_at" ] || { echo "desktop.sh: the headless game shows no Start button" >&2; exit 1; }
echo "play screen: board $board; the walk: ${#walk[@]} keys, $walk_turns turns"

# One file per figure and program, a line per round.
record() { echo "$3" >>"$tmp/fig.$1.$2"; }

# Exec to the first frame on screen: a monotonic stamp just before exec (perl), against the
# game's own monotonic stamp of its first present.
ours_launches() {
  : >"$tmp/l.first"
  : >"$tmp/l.mapped"
  local t0 pid line
  for _ in $(seq "$launches"); do
    perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e 'printf STDERR "exec %.6f\n", clock_gettime(CLOCK_MONOTONIC); exec @ARGV' \
      -- "$bin" --quit-after 0 "$@" 2>"$tmp/log" || true
    line=$(grep -m1 "first frame on screen" "$tmp/log") || { cat "$tmp/log" >&2; exit 1; }
    awk -v a="$(awk '/^exec / {print $2; exit}' "$tmp/log")" -v b="$(sed -E 's/.* at ([0-9.]+) s monotonic.*/\1/' <<<"$line")" \
      'BEGIN {printf "%.1f\n", (b - a) * 1000}' >>"$tmp/l.first"
    sleep 0.2 # a launch right on the heels of the last one waits for the X server to tidy up after it
  done
  for _ in $(seq "$launches"); do
    t0=$(now)
    "$bin" --quit-after 0.3 "$@" 2>/dev/null &
    pid=$!
    mapped_since "$t0" >>"$tmp/l.mapped"
    wait "$pid" || true
    sleep 0.2
  done
  record launch ours "$(median_of <"$tmp/l.first")"
  record mapped ours "$(median_of <"$tmp/l.mapped")"
}

ours_title() {
  local pid w mark
  BRISVAN2_FRAME_LOG="$tmp/title.frames" "$bin" "$@" 2>"$tmp/title.log" &
  pid=$!
  wait_log "$tmp/title.log" "first frame on screen"
  sleep 4 # the start-up art, then the title comes in
  record title_rest ours "$(awk -v t="$(at_rest "$tmp/title.frames")" 'BEGIN {printf "%.1f", 4 + t}')"
  mark=$(wc -l <"$tmp/title.frames")
  idle_pct "$pid" title_idle ours
  record title_idle_frames ours "$(($(wc -l <"$tmp/title.frames") - mark))"
  record title_rss ours "$(rss_mb "$pid")"
  record title_private ours "$(private_mb "$pid")"
  w=$(window_of "$pid")
  mark=$(wc -l <"$tmp/title.frames")
  resize "$w"
  record title_resize ours "$(resized_frame "$tmp/title.frames" "$mark")"
  stop "$pid"
}

ours_play() {
  local pid w mark before after xbefore xafter turns
  rm -rf "$tmp/play/brisvan2/cache"
  # A usual start, not the first one: the music's cache made by the launches above comes along.
  [ -d "$tmp/data/brisvan2/cache" ] && cp -r "$tmp/data/brisvan2/cache" "$tmp/play/brisvan2/"
  XDG_DATA_HOME="$tmp/play" BRISVAN2_FRAME_LOG="$tmp/play.frames" "$bin" --verbose "$@" 2>"$tmp/play.log" & # --verbose: the haptic lines
  pid=$!
  wait_log "$tmp/play.log" "first frame on screen"
  w=$(window_of "$pid")
  sleep 4 # the start-up art, then the title
  # shellcheck disable=SC2086 # two coordinates
  xdotool mousemove --window "$w" $start_at click 1
  sleep 3 # the screen transition and the board's first draw
  record play_rss ours "$(rss_mb "$pid")"
  record play_private ours "$(private_mb "$pid")"
  idle_pct "$pid" play_idle ours
  mark=$(wc -l <"$tmp/play.frames")
  xdotool windowfocus --sync "$w" 2>/dev/null || true # no window manager here: the keys go to the focus
  before=$(cpu_us "$pid")
  xbefore=$(cpu_us "$xvfb_pid")
  xdotool key --window "$w" --delay 50 "${walk[@]}"
  sleep 1
  after=$(cpu_us "$pid")
  xafter=$(cpu_us "$xvfb_pid")
  turns=$(grep -c "Haptics: Success" "$tmp/play.log" || true)
  record walk_cpu ours "$(ms_per "$((after - before))")"
  record walk_x ours "$(ms_per "$((xafter - xbefore))")"
  record walk_all ours "$(ms_per "$((after - before + xafter - xbefore))")"
  record turns ours "$turns"
  [ "$turns" -gt 0 ] && record turn_cpu ours "$(ms_per "$((after - before))" "$turns" "%.1f")"
  # Frames drawn back to back (no idle sleep before them) while the tiles turned.
  tail -n +"$((mark + 1))" "$tmp/play.frames" | awk '$4 == 0 && $2 > 0 {print $3}' | sort -n >"$tmp/busy"
  record turn_slowest ours "$(awk '{a[NR]=$1} END {i=int(NR*0.99); if (i<1) i=1; printf "%.1f", a[i]}' "$tmp/busy")"
  mark=$(wc -l <"$tmp/play.frames")
  resize "$w"
  record play_resize ours "$(resized_frame "$tmp/play.frames" "$mark")"
  stop "$pid"
}

sgt_round() {
  [ -x "$sgt" ] || return 0
  local t0 pid w before after xbefore xafter
  : >"$tmp/s.mapped"
  for _ in $(seq "$launches"); do
    t0=$(now)
    GDK_GL=disable "$sgt" 8x8 2>/dev/null &
    pid=$!
    mapped_since "$t0" >>"$tmp/s.mapped"
    stop "$pid"
    sleep 0.2
  done
  record mapped sgt "$(median_of <"$tmp/s.mapped")"
  GDK_GL=disable "$sgt" 8x8 2>/dev/null &
  pid=$!
  w=$(window_of "$pid")
  sleep 8 # its one screen has long been drawn
  idle_pct "$pid" title_idle sgt
  record play_rss sgt "$(rss_mb "$pid")"
  record play_private sgt "$(private_mb "$pid")"
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  before=$(cpu_us "$pid")
  xbefore=$(cpu_us "$xvfb_pid")
  xdotool key --window "$w" --delay 50 "${sgt_walk[@]}"
  sleep 1
  after=$(cpu_us "$pid")
  xafter=$(cpu_us "$xvfb_pid")
  record turn_cpu sgt "$(ms_per "$((after - before))" "$walk_turns" "%.1f")"
  record walk_cpu sgt "$(ms_per "$((after - before))")"
  record walk_x sgt "$(ms_per "$((xafter - xbefore))")"
  record walk_all sgt "$(ms_per "$((after - before + xafter - xbefore))")"
  stop "$pid"
}

for round in $(seq "$rounds"); do
  ours_launches "$@"
  ours_title "$@"
  ours_play "$@"
  sgt_round
  echo "round $round of $rounds done"
done

# "median (min–max)" of a figure's rounds, or n/a.
fig() {
  local f="$tmp/fig.$1.$2"
  [ -s "$f" ] || { echo "n/a"; return; }
  sort -n "$f" | awk -v u="$3" '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%s%s (%s–%s)", m, u, a[1], a[NR]}'
}
row() { printf '%-46s %-30s %s\n' "$1" "$2" "$3"; }
echo
row "figure (median, min–max over $rounds rounds)" "brisvan2" "sgt-net"
row "idle CPU, title at rest" "$(fig title_idle ours ' %')" "$(fig title_idle sgt ' %') (its one screen)"
row "" "(at rest $(fig title_rest ours ' s') after the first frame;" ""
row "" " frames while idle: $(fig title_idle_frames ours ''))" ""
row "  the X server meanwhile" "$(fig title_idle_x ours ' %')" "$(fig title_idle_x sgt ' %')"
row "idle CPU, play screen $board" "$(fig play_idle ours ' %')" "$(fig title_idle sgt ' %')"
row "  the X server meanwhile" "$(fig play_idle_x ours ' %')" "$(fig title_idle_x sgt ' %')"
row "CPU per tile turn (a key every 50 ms)" "$(fig turn_cpu ours ' ms')" "$(fig turn_cpu sgt ' ms')"
row "" "(the tiles that turned: $(fig turns ours ''))" "($walk_turns)"
row "CPU for the whole walk ($walk_turns presses of the turn key)" "$(fig walk_cpu ours ' ms')" "$(fig walk_cpu sgt ' ms')"
row "  the X server's CPU for the walk" "$(fig walk_x ours ' ms')" "$(fig walk_x sgt ' ms')"
row "  program and X server together" "$(fig walk_all ours ' ms')" "$(fig walk_all sgt ' ms')"
row "1 % slowest frame work while turning" "$(fig turn_slowest ours ' ms')" "n/a (no frame log)"
row "slowest frame after a resize to 1080 x 1920" "title $(fig title_resize ours ' ms')" "n/a (no frame log)"
row "" "play $(fig play_resize ours ' ms')" ""
row "launch to first frame on screen" "$(fig launch ours ' ms')" "n/a"
row "launch to window mapped" "$(fig mapped ours ' ms')" "$(fig mapped sgt ' ms')"
row "resident memory, play screen 8 x 8" "$(fig play_rss ours ' MB')" "$(fig play_rss sgt ' MB') (8 x 8)"
row "  private memory" "$(fig play_private ours ' MB')" "$(fig play_private sgt ' MB')"
row "resident memory, title" "$(fig title_rss ours ' MB')" ""
row "  private memory" "$(fig title_private ours ' MB')" ""
