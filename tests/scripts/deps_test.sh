#!/usr/bin/env bash
# scripts/deps.sh against a faked dpkg and apt: which packages count as installed, and that apt is
# asked to wait for a held dpkg lock rather than fail on it.
# Usage: deps_test.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/bin" "$work/status"
# dpkg-query -W -f='${Status}' PACKAGE: the status file's line, or "not known" (status 1).
cat >"$work/bin/dpkg-query" <<'SH'
#!/usr/bin/env bash
p=${!#}
if [ -f "$FAKE_DPKG/status/$p" ]; then cat "$FAKE_DPKG/status/$p"; exit 0; fi
[ -f "$FAKE_DPKG/status/default" ] || { echo "dpkg-query: no packages found matching $p" >&2; exit 1; }
cat "$FAKE_DPKG/status/default"
SH
# apt-get as it is while another install holds dpkg's lock: it fails at once unless told to wait.
cat >"$work/bin/apt-get" <<'SH'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_DPKG/apt.log"
case " $* " in
  *" DPkg::Lock::Timeout="[1-9]*) exit 0 ;;
esac
echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
exit 100
SH
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

run() { # default status, then PACKAGE=STATUS pairs; the script's output in $work/out
  rm -f "$work/status/"* "$work/apt.log"
  [ -z "$1" ] || printf '%s' "$1" >"$work/status/default"
  shift
  for pair in "$@"; do printf '%s' "${pair#*=}" >"$work/status/${pair%%=*}"; done
  FAKE_DPKG=$work PATH="$work/bin:$PATH" "$src/scripts/deps.sh" >"$work/out" 2>&1
}

echo "--- a package waiting on a trigger is installed"
run "install ok installed" "cmake=install ok triggers-pending" "xvfb=install ok triggers-awaited" ||
  fail "deps.sh failed: $(cat "$work/out")"
[ ! -e "$work/apt.log" ] || fail "apt-get ran with everything installed: $(cat "$work/apt.log")"

echo "--- packages not (or not wholly) installed are installed, waiting for the lock"
run "install ok installed" "cmake=deinstall ok config-files" "xvfb=install ok half-configured" \
  "lintian=unknown ok not-installed" || fail "deps.sh failed: $(cat "$work/out")"
[ "$(grep -c . "$work/apt.log")" -eq 2 ] || fail "apt-get calls: $(cat "$work/apt.log")"
install=$(grep ' install ' "$work/apt.log") || fail "no apt-get install: $(cat "$work/apt.log")"
# Its words that are neither options nor their values: the command and the packages.
packages=$(echo "$install" | tr ' ' '\n' | grep -v -e '^-' -e '=' | grep -vx install | sort | xargs)
[ "$packages" = "cmake lintian xvfb" ] || fail "installed '$packages', not the three missing ones"

echo "--- a package dpkg does not know is missing"
run "" || fail "deps.sh failed: $(cat "$work/out")"
grep -q ' install .* ninja-build' "$work/apt.log" || fail "unknown packages not installed: $(cat "$work/apt.log")"
echo "ok"
