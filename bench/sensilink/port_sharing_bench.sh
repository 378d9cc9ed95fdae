#!/usr/bin/env bash
# Port-sharing benchmark under Wine: Windows programs share one COM port whose touchsim
# controller answers after 10 ms, with a receive timeout of 300 ms. Crossed replies for
# 2, 3 and 4 programs reading at once, across kills (kill -9) of a program while it
# holds the port, beside a neighbour whose timeout (5 ms) is shorter than the
# controller's delay, and eight programs discovering the port at once at the automatic
# rate; the slowest read of each against two receive timeouts plus the exchange's own
# time. Goal: 0 crossed replies, 0 missed discoveries.
# Usage: port_sharing_bench.sh BUILD_DIR [SECONDS] [KILLS] [ROUNDS]   (default 30, 40, 5)
set -u
build="$(cd "$1" && pwd)"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
touchsim="$build/tests/sim/native-touchsim"
[ -x "$touchsim" ] || { echo "no $touchsim (build the Windows tree first)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bash "$root/tests/sim/port_handover_scenarios.sh" "$touchsim" "$build/bin/sensilink_pty_client.exe" \
  "$build/wine-run.sh" "$work/run" "${2:-30}" "${3:-40}" "${4:-5}" || echo "(the goal was missed: see the FAIL lines)"
