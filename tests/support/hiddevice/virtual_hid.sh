#!/usr/bin/env bash
# Sets a Wine prefix up with the virtual HID controller (test and demo equipment)
# bridged to a touchsim HID controller, and plugs it out and in.
#
#   virtual_hid.sh up BUILD PREFIX WORK [CONTROLLER...]
#       Starts touchsim in WORK with CONTROLLER... (as touchsim takes them; default
#       VHIDPANEL:hid:V1.2), links its first hid controller as the driver's channel
#       (PREFIX/drive_c/zentrova-hid/channel) and installs the device into PREFIX (a new
#       prefix is made from BUILD's template). touchsim runs on in the background: its
#       pid in WORK/touchsim.pid, its lines in WORK/touchsim.out, its commands through
#       the FIFO WORK/control, its controllers' ptys as links WORK/links/controllerN (a
#       serial controller among them can be linked as a COM port of PREFIX).
#       Prints "virtual-hid INDEX" (touchsim's index of the bridged controller).
#   virtual_hid.sh link PREFIX TARGET   points the driver's channel at TARGET (a pty or a link to one)
#   virtual_hid.sh plug BUILD PREFIX [OPTION...]
#       installs the device (again; without options, unless it is there); OPTION... as
#       hiddevice add takes them (--instance N, --channel PATH, --descriptor foreign)
#   virtual_hid.sh unplug BUILD PREFIX [--instance N]
#       removes it, as a panel unplugged: DIF_REMOVE
#   virtual_hid.sh down BUILD PREFIX WORK
#       removes the device, ends touchsim and the prefix's wineserver
#
# BUILD is the Windows build tree (build/win): its hiddevice/ folder holds the driver,
# its .inf and hiddevice.exe, and tests/sim/native-touchsim is touchsim (VHID_TOUCHSIM
# names another). The device persists in the prefix until unplugged: give each test a
# prefix of its own.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"

die() { echo "virtual_hid: $*" >&2; exit 1; }

# Runs a program of the build in PREFIX (made first if need be).
in_prefix() {
  WINEPREFIX="$prefix" ZENTROVA_PREFIX_TEMPLATE="${ZENTROVA_PREFIX_TEMPLATE:-$build/wineprefix-template}" \
    "$root/scripts/wine-exec.sh" "$@"
}

hiddevice() {
  # Output through a file: Wine's processes started by the first program of a session
  # inherit its streams and would hold a pipe open.
  local out="$prefix.hiddevice.out" status
  in_prefix "$build/hiddevice/hiddevice.exe" "$@" >"$out" 2>&1 </dev/null
  status=$?
  tr -d '\r' <"$out"
  return $status
}

inf_path() { echo "Z:$(echo "$build/hiddevice/zentrova_vhid.inf" | sed 's#/#\\#g')"; }

link_channel() {  # TARGET
  mkdir -p "$prefix/drive_c/zentrova-hid"
  ln -sfn "$1" "$prefix/drive_c/zentrova-hid/channel"
}

# Without options a device already there is left as it is.
plug() {
  [ $# -eq 0 ] && hiddevice list | grep -q '\\0000$' && return 0
  hiddevice add "$(inf_path)" "$@" >/dev/null || die "the device could not be installed"
}

unplug() { hiddevice remove "$@" >/dev/null || die "no device to remove"; }

up() {
  local work="$1"
  shift
  [ $# -gt 0 ] || set -- VHIDPANEL:hid:V1.2
  local touchsim="${VHID_TOUCHSIM:-$build/tests/sim/native-touchsim}"
  [ -x "$touchsim" ] || die "no touchsim at $touchsim"
  mkdir -p "$work"
  work="$(cd "$work" && pwd)"
  rm -f "$work/control" "$work/touchsim.out"
  setsid "$touchsim" --state "$work/state" --links "$work/links" --control "$work/control" "$@" \
    </dev/null >"$work/touchsim.out" 2>&1 &
  echo $! >"$work/touchsim.pid"
  for _ in $(seq 100); do grep -q '^ready' "$work/touchsim.out" 2>/dev/null && break; sleep 0.1; done
  grep -q '^ready' "$work/touchsim.out" || die "touchsim did not start: $(cat "$work/touchsim.out")"
  local index
  index=$(awk '$1=="controller" && $3=="hid" {print $2; exit}' "$work/touchsim.out")
  [ -n "$index" ] || die "no hid controller among $*"
  in_prefix cmd /c exit >/dev/null 2>&1 </dev/null || true  # makes the prefix
  link_channel "$work/links/controller$index"
  plug
  echo "virtual-hid $index"
}

down() {
  local work="$1"
  hiddevice remove >/dev/null 2>&1
  [ -f "$work/touchsim.pid" ] && kill "$(cat "$work/touchsim.pid")" 2>/dev/null
  rm -f "$work/touchsim.pid"
  "$root/scripts/wine-stop.sh" "$prefix"
}

command="${1:-}"
case "$command" in
  up | down | plug | unplug)
    case "$command" in
      up | down) [ $# -ge 4 ] || die "usage: virtual_hid.sh $command BUILD PREFIX WORK [CONTROLLER...]" ;;
      *) [ $# -ge 3 ] || die "usage: virtual_hid.sh $command BUILD PREFIX [OPTION...]" ;;
    esac
    build="$(cd "$2" && pwd)" || exit 1
    prefix="$3"
    shift 3
    "$command" "$@"
    ;;
  link)
    [ $# -eq 3 ] || die "usage: virtual_hid.sh link PREFIX TARGET"
    prefix="$2"
    link_channel "$3"
    ;;
  *) sed -n '2,/^set -u/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
esac
