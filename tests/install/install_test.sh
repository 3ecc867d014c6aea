#!/usr/bin/env bash
# The installed game: the desktop entry and the AppStream file validate, the manual pages name
# exactly the options the programs take (and the keys and script commands the game takes), what
# scripts/play builds is all the install needs, an install into a temporary prefix, moved
# elsewhere, plays level 1 headless from its own resources with stripped programs and every icon
# size, a ~/.local install starts from its desktop entry with the session's PATH into a window tied
# to that entry, with its icon, and the Debian package is hardened, keeps its debug info apart and
# leaves lintian nothing to say.
# Usage: install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
work=$(mktemp -d)
xvfb_pid='' game_pid=''
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
app_id=org.brisvan.Brisvan2
# A program with no debug info and no symbol table left.
# (grep reads all its input: with pipefail, a grep -q leaving early would fail the pipe it ends.)
stripped() { ! readelf -S -W "$1" | grep -E ' \.(debug_[a-z]+|symtab) ' >/dev/null; }

echo "--- desktop entry and AppStream metadata"
desktop-file-validate "$src/packaging/org.brisvan.Brisvan2.desktop"
# As a packager's machine checks it, offline: no link it would have to reach.
appstreamcli validate "$build/packaging/org.brisvan.Brisvan2.metainfo.xml"
# The homepage is the settings' one, or none while it is unset; never a placeholder address.
homepage=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get("homepage", "").rstrip("/"))' \
  "$src/Settings/game.json")
metainfo_homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$build/packaging/org.brisvan.Brisvan2.metainfo.xml")
[ "$metainfo_homepage" = "$homepage" ] || fail "the AppStream homepage is '$metainfo_homepage', the settings' '$homepage'"
if grep -n "example\.\(org\|com\)" "$build/packaging/org.brisvan.Brisvan2.metainfo.xml" "$src/Settings/game.json"; then
  fail "a placeholder address is shipped"
fi

echo "--- manual pages against --help"
options() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
man_options() { sed 's/\\-/-/g' "$1" | options; }
compare() { # what, help's options, the page's options
  if [ "$2" != "$3" ]; then
    diff <(echo "$2") <(echo "$3") >&2 || true
    fail "$1: the manual page and --help differ (< help, > page)"
  fi
}
help=$("$build/bin/brisvan2" --help)
compare brisvan2 "$(echo "$help" | options)" "$(man_options "$src/packaging/brisvan2.6")"
# The keys and the script commands: --help lists them from the tables the game runs by; the page
# gives each as the tag of its own paragraph (.TP) under KEYS and SCRIPT COMMANDS.
tags() { # section: the words of its paragraph tags, one a line, sorted
  awk -v section="$1" '$0 == ".SH " section { on = 1; next } /^\.SH / { on = 0 }
    on && tag { print } { tag = ($0 == ".TP") }' "$src/packaging/brisvan2.6" |
    sed -e 's/\\f[RBI]//g' -e 's/^\.[A-Z]* //' -e 's/"//g'
}
help_keys=$(echo "$help" | sed -n 's/^Keys: //p' | tr ',' '\n' | awk 'NF { print $1 }' | sort)
[ -n "$help_keys" ] || fail "brisvan2 --help lists no keys"
compare "brisvan2 keys" "$help_keys" "$(tags KEYS | tr ',' '\n' | awk 'NF { print $1 }' | sort)"
help_commands=$(echo "$help" | sed -n '/^Script commands/,$p' | awk 'NR > 1 && NF { print $1 }' | sort)
[ -n "$help_commands" ] || fail "brisvan2 --help lists no script commands"
compare "brisvan2 script commands" "$help_commands" "$(tags "SCRIPT COMMANDS" | awk '{ print $1 }' | sort)"
levels=$build/bin/brisvan2-levels
commands=$("$levels" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }' | sort)
[ -n "$commands" ] || fail "brisvan2-levels --help lists no commands"
page_commands=$(sed -n 's/^\.SS \([a-z]*\).*/\1/p' "$src/packaging/brisvan2-levels.6" | sort)
compare "brisvan2-levels commands" "$commands" "$page_commands"
help_options=$({ "$levels" --help; for c in $commands; do "$levels" "$c" --help; done; } | options)
compare brisvan2-levels "$help_options" "$(man_options "$src/packaging/brisvan2-levels.6")"

echo "--- what scripts/play builds is all that the install takes from the build"
targets=$(sed -n 's/^cmake --build --preset dev --target //p' "$src/scripts/play")
[ -n "$targets" ] || fail "scripts/play builds no target this test can read"
# Every file built by the build (not written when it is configured) that an install rule copies.
# shellcheck disable=SC2086 # the targets are words
built=$(cd "$build" && ninja -t graph $targets | sed -n 's/.*label="\([^"]*\)".*/\1/p' | sort -u)
while IFS= read -r file; do
  rel=${file#"$build"/}
  (cd "$build" && ninja -t query "$rel" 2>/dev/null | grep '^  input:' >/dev/null) || continue
  grep -qxF "$rel" <<<"$built" || fail "scripts/play (targets: $targets) does not build $rel, which the install takes"
done < <(find "$build" -name cmake_install.cmake -exec grep -ohE "\"$build/[^\"]+\"" {} + | tr -d '"' | sort -u)

echo "--- install into a prefix, moved, played from there"
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved
for f in games/brisvan2 games/brisvan2-levels share/applications/org.brisvan.Brisvan2.desktop \
  share/metainfo/org.brisvan.Brisvan2.metainfo.xml share/icons/hicolor/scalable/apps/org.brisvan.Brisvan2.svg \
  share/man/man6/brisvan2.6.gz share/man/man6/brisvan2-levels.6.gz share/brisvan2/screenshots/level1.png \
  share/brisvan2/Localization/en.json share/brisvan2/LevelData/classicinfo.json; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
for size in 16 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x$size/apps/org.brisvan.Brisvan2.png
  # The PNG header's width and height.
  [ "$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')" = "${size}x$size" ] ||
    fail "icon $png is not $size px"
done
for program in games/brisvan2 games/brisvan2-levels; do
  stripped "$prefix/$program" || fail "$program is installed with its debug info"
done
play=$(printf 'wait 4\npress StartButton\nwait 2\nsolve\nwait 2\nstate\n')
state=$(cd "$work" && echo "$play" | "$prefix/games/brisvan2" --headless --seed 3 --script - | tail -n 1)
echo "$state" | python3 -c '
import json, sys
s = json.load(sys.stdin)
assert s["scene"] == "PlayScene" and s["board"] is not None, s["scene"]
assert s["selected"] == 1 and s["cleared"], (s["selected"], s["cleared"])
' || fail "the installed game did not play level 1: $state"
# Without its share folder the installed game says what is missing, never reads the source tree.
mv "$prefix/share/brisvan2" "$prefix/share/elsewhere"
if out=$(cd "$work" && echo state | "$prefix/games/brisvan2" --headless --script - 2>&1); then
  fail "the installed game ran without its resources: $out"
fi
grep -q "cannot find the game's resources" <<<"$out" || fail "unclear message: $out"
mv "$prefix/share/elsewhere" "$prefix/share/brisvan2"

echo "--- a ~/.local install, started from its desktop entry with the session's PATH"
# A home whose path needs the entry's quoting: a space, quotes, a dollar and a backquote.
home="$work/it's \"my\" \$HOME \`here\`"
cmake --install "$build" --prefix "$home/.local" >/dev/null
entry=$home/.local/share/applications/$app_id.desktop
desktop-file-validate "$entry"
[ "$(sed -n 's/^StartupWMClass=//p' "$entry")" = "$app_id" ] || fail "the entry's StartupWMClass is not $app_id"
# A virtual X server on a display it picks itself, which it names once it is ready.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <"$work/display" || fail "Xvfb did not start"
# As a menu starts it: the session's PATH, which has no ~/.local/games.
env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY=":$display" gio launch "$entry" >"$work/game.log" 2>&1 ||
  fail "the desktop entry does not start: $(grep '^Exec=' "$entry"): $(cat "$work/game.log")"
window=$(DISPLAY=":$display" timeout 30 xdotool search --sync --onlyvisible --name '^Brisvan 2$' | head -n 1) ||
  fail "no game window came up from the entry's Exec: $(cat "$work/game.log")"
props=$(xprop -display ":$display" -id "$window" -notype _NET_WM_PID WM_CLASS 32c _NET_WM_ICON)
pid=$(sed -n 's/^_NET_WM_PID = //p' <<<"$props")
[ "$(readlink "/proc/$pid/exe")" = "$home/.local/games/brisvan2" ] || fail "the window is not the installed game's"
game_pid=$pid
# WM_CLASS is the instance, then the class the dock matches with the entry.
grep -qx "WM_CLASS = \"$app_id\", \"$app_id\"" <<<"$props" || fail "the window's class is not $app_id: $props"
# The icon as width, height, then ARGB pixels: the plate's clear corner and its opaque middle.
sed -n 's/^_NET_WM_ICON = //p' <<<"$props" | python3 -c '
import sys
values = [int(v) for v in sys.stdin.read().split(",")]
width, height, pixels = values[0], values[1], values[2:]
assert width == height >= 48 and len(pixels) >= width * height, (width, height, len(pixels))
alpha = lambda x, y: pixels[y * width + x] >> 24
assert alpha(0, 0) == 0 and alpha(width // 2, height // 5) == 255, (alpha(0, 0), alpha(width // 2, height // 5))
' || fail "the window has no icon of its own"
kill "$game_pid"
timeout 10 tail --pid="$game_pid" -f /dev/null || fail "the game did not end on SIGTERM"
game_pid=''

echo "--- the Debian package"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/brisvan2_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 fonts-nanum; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
# The game mixes its own sounds on SDL's output: no decoder library is pulled in.
grep -q "libsdl2-mixer" <<<"$depends" && fail "the package still depends on SDL2_mixer: $depends"
[ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] || fail "the package's homepage is not '$homepage'"
ddeb=$(ls "$work"/deb/brisvan2-dbgsym_*.ddeb) || fail "no -dbgsym package beside $(ls "$work/deb")"
dpkg-deb -x "$deb" "$work/deb/root"
dpkg-deb -x "$ddeb" "$work/deb/dbgsym"
for program in usr/games/brisvan2 usr/games/brisvan2-levels; do
  elf=$work/deb/root/$program
  stripped "$elf" || fail "$program is packaged with its debug info"
  id=$(readelf -n "$elf" | sed -n 's/^ *Build ID: //p')
  [ -n "$id" ] || fail "$program has no build id"
  readelf -S -W "$work/deb/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" 2>/dev/null |
    grep ' \.debug_info ' >/dev/null || fail "$program's debug info is not in the -dbgsym package"
  # The hardening dpkg-buildflags gives: read-only relocations, bound at start, fortified calls.
  readelf -l -W "$elf" | grep GNU_RELRO >/dev/null || fail "$program has no read-only relocations"
  readelf -d -W "$elf" | grep -E 'BIND_NOW|FLAGS.* NOW' >/dev/null || fail "$program is not bound at start (bindnow)"
  readelf --dyn-syms -W "$elf" | grep -E ' __[a-z0-9_]+_chk(@| |$)' >/dev/null || fail "$program calls no fortified function"
done
# Every tag lintian knows, the pedantic and the experimental ones too: none is left to mend. Its
# spelling check reads the bytes of machine code as words too; a "word" found only there is no
# text of the game's, and nothing to mend.
tags=$(lintian --pedantic --display-info --display-experimental --fail-on none --tag-display-limit 0 "$deb" "$ddeb" 2>/dev/null) ||
  fail "lintian could not check the packages: $tags"
while IFS= read -r tag; do
  if [[ $tag =~ ^I:\ brisvan2:\ spelling-error-in-binary\ ([^ ]+)\ .*\[(usr/games/[^]]+)\]$ ]]; then
    objcopy -O binary --only-section=.rodata --only-section=.data "$work/deb/root/${BASH_REMATCH[2]}" "$work/text"
    strings -a "$work/text" | grep -w -- "${BASH_REMATCH[1]}" >/dev/null || continue
  fi
  [ -z "$tag" ] || fail "lintian: $tag"
done <<<"$tags"
echo "ok"
