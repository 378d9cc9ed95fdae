# Sourced by the installer tests: fresh private Wine prefixes (copied from the build's
# template), checks, Windows exit codes, and snapshots of what is on disk and in the
# registry, so that a test can show what an installation left behind.
# Sourced as ". lib.sh PACKAGES WORK": sets root (the tree), packages (the folder
# packages-signed.sh made) and work (the test's own folder, made afresh).
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
packages="$(cd "${1:?packages dir}" && pwd)"
rm -rf "${2:?work dir}"
mkdir -p "$2"
work="$(cd "$2" && pwd)"
export WINEDEBUG=-all
if command -v wineserver >/dev/null 2>&1; then ws=wineserver; else ws=/usr/lib/wine/wineserver; fi
failures=0
prefixes=()

check() {  # check <description> <command...>
  local what="$1"
  shift
  if "$@"; then echo "ok   - $what"; else echo "FAIL - $what"; failures=$((failures + 1)); fi
}
absent() { ! "$@"; }
wine() { "$root/scripts/wine-exec.sh" "$@"; }
reg_has_key() { wine reg query "$1" >/dev/null 2>&1; }
reg_has_value() { wine reg query "$1" /v "$2" >/dev/null 2>&1; }
running() { kill -0 "$1" 2>/dev/null; }
window_appears() { timeout 60 xdotool search --sync "$@" >/dev/null 2>&1; }  # xdotool search options
# wait_for_prefix_program NAME: a process of this prefix runs NAME (within 30 s).
wait_for_prefix_program() {
  local pid
  for _ in $(seq 60); do
    for pid in $(pgrep -f "$1"); do
      tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -q -x -F "WINEPREFIX=$WINEPREFIX" && return 0
    done
    sleep 0.5
  done
  return 1
}
# end_touch_service: ends the touch service of this prefix, which an installation starts
# and which, like every session program, would otherwise outlive the test's wait for the
# prefix's programs.
end_touch_service() {
  local pid
  for pid in $(pgrep -f 'SensilinkTouch\.exe'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -q -x -F "WINEPREFIX=$WINEPREFIX" && kill "$pid" 2>/dev/null
  done
  return 0
}
is_empty_dir_or_gone() { [ ! -e "$1" ] || [ -z "$(ls -A "$1")" ]; }

stop_prefixes() {
  local p
  for p in "${prefixes[@]}"; do "$root/scripts/wine-stop.sh" "$p"; done
}
trap stop_prefixes EXIT

# use_prefix NAME: a fresh prefix $work/NAME (WINEPREFIX), ready to run programs, with a
# display of its own (DISPLAY).
use_prefix() {
  export WINEPREFIX="$work/$1"
  "$root/scripts/wine-stop.sh" "$WINEPREFIX"
  rm -rf "$WINEPREFIX" "$WINEPREFIX".*
  prefixes+=("$WINEPREFIX")
  wine cmd /c exit 0 >/dev/null 2>&1
  # shellcheck source=/dev/null
  . "$root/scripts/xvfb-for-prefix.sh"
  instdir="$WINEPREFIX/drive_c/Program Files/Zentrova"
  store="$WINEPREFIX/drive_c/ProgramData/Zentrova/sensilink-settings.txt"
}

run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'

# use_as_in_service: what a machine in use holds besides the installation: the library's
# trace (as sensilink.ini may put it in the folder) and filtercheck's marker, the manual
# right-click tool's log-on value and another program's, and Holdclick running ($holdclick).
use_as_in_service() {
  printf 'trace line\n' >"$instdir/trace.txt"
  printf 'older trace\n' >"$instdir/trace.txt.1"
  printf 'marker\n' >"$instdir/filter.txt"
  wine reg add "$run_key" /v ManualRight /t REG_SZ /d 'C:\Program Files\Zentrova\Holdclick.exe' /f >/dev/null 2>&1
  wine reg add "$run_key" /v KeepMe /t REG_SZ /d 'C:\other.exe' /f >/dev/null 2>&1
  wine "$instdir/Holdclick.exe" >/dev/null 2>&1 &
  holdclick=$!
  check "Holdclick runs before the removal" window_appears --class Holdclick
}

# check_in_service_use_removed: after a removal of what use_as_in_service made: Holdclick
# ended, the settings key and the log-on value ManualRight gone, the other program's value
# kept (then taken away, so that the prefix is as before).
check_in_service_use_removed() {
  check "the removal ended Holdclick" absent running "$holdclick"
  kill "$holdclick" 2>/dev/null
  check "the settings key is gone" absent reg_has_key 'HKLM\SOFTWARE\Zentra'
  check "the log-on value ManualRight is gone" absent reg_has_value "$run_key" ManualRight
  check "other log-on values stay" reg_has_value "$run_key" KeepMe
  wine reg delete "$run_key" /v KeepMe /f >/dev/null 2>&1
}

# check_touch_service PACKAGE COPY INSTALL-LINE REMOVE-LINE: the package made with the
# stand-in touch service (Holdclick under its name, which shows its usage message and
# waits) starts it at the end of the installation and writes its log-on entry; the removal
# takes the entry and the folder.
check_touch_service() {
  rm -rf "$instdir"
  cp "$packages/touch/$1" "$work/$2"
  leaves_running=yes run_windows "$work" "$3"
  check "the package with the touch service installs (exit $status)" test "$status" -eq 0
  check "it starts the touch service" wait_for_prefix_program SensilinkTouch.exe
  check "it writes the touch service's log-on entry" reg_has_value "$run_key" SensilinkTouch
  # The stand-in has no window of the touch service's class for the removal to end.
  wine taskkill /f /im SensilinkTouch.exe >/dev/null 2>&1
  run_windows "$work" "$4"
  check "the removal takes its log-on entry" absent reg_has_value "$run_key" SensilinkTouch
  check "... and the folder" test ! -e "$instdir"
}

# installed_unsigned: how many programs and DLLs in the installation folder do not
# verify against the test's certificate (each one named).
installed_unsigned() {
  local f count=0
  for f in "$instdir"/*.exe "$instdir"/*.dll; do
    osslsigncode verify -CAfile "$packages/cert/cert.pem" -in "$f" >/dev/null 2>&1 || { echo "  not signed: $f" >&2; count=$((count + 1)); }
  done
  echo "$count"
}

# run_windows DIR COMMAND-LINE [THEN]: runs the line through cmd in DIR (a Unix path
# inside or outside the prefix) and sets $status to its Windows exit code (Wine's own
# exit status keeps only the lowest 8 bits: 1603 would read 67). The line goes as a
# batch file has it, quotes and all; THEN is a batch line run the moment it returns.
# Then it waits for every program of the prefix to end, unless $leaves_running says one
# started by the line stays (the touch service).
run_windows() {
  local dir="$1" line="$2" after="${3:-rem}"
  # (The redirection first: "echo 3>file" would redirect handle 3.)
  printf '@%s\r\n@set zentrova_status=%%ERRORLEVEL%%\r\n@%s\r\n@>"%s" echo %%zentrova_status%%\r\n' \
    "$line" "$after" "zentrova-status.txt" >"$dir/zentrova-run.bat"
  (cd "$dir" && wine cmd /c zentrova-run.bat >/dev/null 2>&1)
  [ -n "${leaves_running:-}" ] || { end_touch_service; "$ws" -w; }
  status="$(tr -dc '0-9' <"$dir/zentrova-status.txt" 2>/dev/null)"
  rm -f "$dir/zentrova-run.bat" "$dir/zentrova-status.txt"
  [ -n "$status" ] || status=-1
}

# snapshot OUT: every file and folder of drive_c (but Windows' own and the temporary
# folders) and every registry key and value name of HKLM\Software and HKCU\Software.
snapshot() {
  local out="$1" hive
  end_touch_service
  "$ws" -w
  (cd "$WINEPREFIX/drive_c" && find . \( -path ./windows -o -path './users/*/Temp' -o -path './users/*/AppData/Local/Temp' \) -prune -o -print;
   find ./windows/Installer 2>/dev/null) | sed 's|^|file |' | LC_ALL=C sort >"$out"
  for hive in 'HKLM\Software' 'HKCU\Software'; do
    wine reg export "$hive" "C:\\zentrova-snapshot.reg" /y >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/zentrova-snapshot.reg" 2>/dev/null | tr -d '\r' |
      awk '/^\[/ { key = $0; print "key " key; next } /^"/ { split($0, part, "\"="); print "value " key " " part[1] "\"" }'
    rm -f "$WINEPREFIX/drive_c/zentrova-snapshot.reg"
  done | LC_ALL=C sort >>"$out"
  LC_ALL=C sort -o "$out" "$out"
}

# left_behind BEFORE AFTER: the lines of AFTER that BEFORE does not have, but for Wine's
# own bookkeeping (its caches, the time zone and font keys it refreshes, msiexec's
# per-run keys, Windows Installer's own empty folders and keys, which hold no product)
# and the files a test itself puts into the prefix.
left_behind() {
  LC_ALL=C comm -13 "$1" "$2" | grep -v -E \
    -e '^file \./zentrova-snapshot\.reg$' -e '^file \./(zentrova-run\.bat|zentrova-status\.txt)$' \
    -e '\\Wine\\|\\Wine\]|\\Wine"' -e 'Fonts|FontSubstitutes|Time Zones|TimeZoneInformation' \
    -e 'Software\\Microsoft\\Windows NT\\CurrentVersion\\(Perflib|Print)' \
    -e 'CurrentVersion\\Explorer' -e 'CurrentVersion\\(Installer\\(RunOnceEntries|InProgress|Rollback))' \
    -e '^file \./users/[^/]+/AppData/Roaming/Microsoft/Windows/Start Menu/Programs$' \
    -e '^file \./windows/Installer$' \
    -e '^key \[HKEY_LOCAL_MACHINE\\Software\\Classes\\Installer(\\(Features|Products|UpgradeCodes))?\]$' \
    -e '^key \[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\(UpgradeCodes|UserData(\\S-1-5-18(\\(Components|Products))?)?)\]$' || true
}

# check_nothing_left BEFORE: after a removal, a snapshot of the prefix holds nothing that
# the snapshot BEFORE did not, but the library's settings (which stay on purpose); what
# else is there goes to $work/left.txt and is listed.
check_nothing_left() {
  snapshot "$work/after.txt"
  left_behind "$1" "$work/after.txt" | grep -v -E '^file \./ProgramData/Zentrova(/sensilink-settings\.txt)?$' >"$work/left.txt"
  check "nothing else is left on disk or in the registry" test ! -s "$work/left.txt"
  sed 's/^/  left: /' "$work/left.txt"
}
