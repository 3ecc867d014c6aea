#!/usr/bin/env bash
# The installed game: the desktop entry and the AppStream file validate, the manual pages name
# exactly the options the programs take, an install into a temporary prefix, moved elsewhere, plays
# level 1 headless from its own resources, and the Debian package has no lintian error.
# Usage: install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "--- desktop entry and AppStream metadata"
desktop-file-validate "$src/packaging/org.brisvan.Brisvan2.desktop"
appstreamcli validate --no-net "$build/packaging/org.brisvan.Brisvan2.metainfo.xml"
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
compare brisvan2 "$("$build/bin/brisvan2" --help | options)" "$(man_options "$src/packaging/brisvan2.6")"
levels=$build/bin/brisvan2-levels
commands=$("$levels" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }' | sort)
[ -n "$commands" ] || fail "brisvan2-levels --help lists no commands"
page_commands=$(sed -n 's/^\.SS \([a-z]*\).*/\1/p' "$src/packaging/brisvan2-levels.6" | sort)
compare "brisvan2-levels commands" "$commands" "$page_commands"
help_options=$({ "$levels" --help; for c in $commands; do "$levels" "$c" --help; done; } | options)
compare brisvan2-levels "$help_options" "$(man_options "$src/packaging/brisvan2-levels.6")"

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
for size in 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x$size/apps/org.brisvan.Brisvan2.png
  # The PNG header's width and height.
  [ "$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')" = "${size}x$size" ] ||
    fail "icon $png is not $size px"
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
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "ok"
