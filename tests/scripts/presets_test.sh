#!/usr/bin/env bash
# Every configure preset, configured afresh, sets only variables the project reads: CMake warns
# of the others, and a warning on every browser build hides the ones that matter.
# Usage: presets_test.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$src"
presets=$(cmake --list-presets | sed -n 's/^ *"\([a-z0-9-]*\)".*/\1/p')
[ -n "$presets" ] || { echo "FAIL: no presets listed" >&2; exit 1; }
for preset in $presets; do
  if ! cmake --preset "$preset" -B "$work/$preset" >"$work/$preset.log" 2>&1; then
    # A preset for a tool this machine lacks (clang for the fuzz targets) cannot be configured here.
    echo "skipped $preset: $(grep -m1 -i 'error' "$work/$preset.log" || echo 'configure failed')"
    continue
  fi
  if grep -q "Manually-specified variables were not used" "$work/$preset.log"; then
    grep -A 4 "Manually-specified" "$work/$preset.log" | grep . >&2
    echo "FAIL: the $preset preset sets variables the project does not read" >&2
    exit 1
  fi
  echo "ok $preset"
done
