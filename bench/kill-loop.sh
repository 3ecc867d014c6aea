#!/usr/bin/env bash
# The long form of the kill test: KILLS (default 1000) kills of the headless game at a random
# write of a random clear (daily, endless or Classic), each followed by a restart and a replay.
# Prints "<kills> kills, <losses> losses"; exit status 1 on any loss.
#   bench/kill-loop.sh build/dev/bin/brisvan2 [KILLS] [SEED]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec python3 "$here/../scripts/kill-clears" "${1:?the game binary}" --random "${2:-1000}" --seed "${3:-20270104}" \
  --resources "$here/.."
