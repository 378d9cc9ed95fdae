#!/usr/bin/env bash
# Installs Zentrova silently into a fresh private Wine prefix, checks the files, the
# settings key and the Start-menu entry, then uninstalls silently and checks that the
# files, the key, the uninstall entry and the log-on value "ManualRight" are gone.
# Usage: installer-roundtrip.sh <ZentrovaSetup.exe> <installed-files.txt> <work dir>
set -u
setup="${1:?installer}"
list="${2:?file list}"
work="${3:?work dir}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"

export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
if command -v wineserver >/dev/null 2>&1; then ws=wineserver; else ws=/usr/lib/wine/wineserver; fi

"$root/scripts/wine-stop.sh" "$WINEPREFIX"
rm -rf "$work"
mkdir -p "$work"
trap '"$root/scripts/wine-stop.sh" "$WINEPREFIX"' EXIT

failures=0
check() {  # check <description> <command...>
  local what="$1"; shift
  if "$@"; then echo "ok   - $what"; else echo "FAIL - $what"; failures=$((failures + 1)); fi
}
wine() { "$root/scripts/wine-exec.sh" "$@"; }
reg_has_key() { wine reg query "$1" >/dev/null 2>&1; }
reg_has_value() { wine reg query "$1" /v "$2" >/dev/null 2>&1; }
absent() { ! "$@"; }

instdir="$WINEPREFIX/drive_c/Program Files/Zentrova"
startmenu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zentrova"
run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'

mapfile -t files < "$list"
check "installer file list is not empty" test "${#files[@]}" -gt 0
for companion in Calibrix.exe Screenmap.exe Inkcheck.exe Holdclick.exe; do
  check "ships the companion program $companion" grep -qx "$companion" "$list"
done

# ---- install
check "settings key absent in a new prefix" absent reg_has_key 'HKLM\SOFTWARE\Zentra'
cp "$setup" "$work/ZentrovaSetup.exe"
wine "$work/ZentrovaSetup.exe" /S
status=$?
"$ws" -w
check "silent install exits with 0" test "$status" -eq 0
for f in "${files[@]}"; do
  check "installed $f" test -f "$instdir/$f"
done
check "uninstaller written" test -f "$instdir/uninstall.exe"
# The shipped language index, not a copy whose language choice a run has changed.
check "language.ini as shipped" cmp -s "$instdir/language.ini" "$root/res/lang/language.ini"
check "Start-menu entry" test -f "$startmenu/Zentrova.lnk"
check "settings key HKLM\\SOFTWARE\\Zentra created (64-bit view)" reg_has_key 'HKLM\SOFTWARE\Zentra'
check "settings key not in the 32-bit view" absent reg_has_key 'HKLM\SOFTWARE\Wow6432Node\Zentra'
check "settings key holds no values" test -z "$(wine reg query 'HKLM\SOFTWARE\Zentra' 2>/dev/null | grep -E 'REG_(SZ|DWORD)')"
check "uninstall entry" reg_has_key 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zentrova'

# ---- what the program leaves while in use: stored settings, the log-on entry
wine reg add 'HKLM\SOFTWARE\Zentra' /v SplitDisplay /t REG_DWORD /d 1 /f >/dev/null 2>&1
wine reg add "$run_key" /v ManualRight /t REG_SZ /d 'C:\Program Files\Zentrova\Holdclick.exe' /f >/dev/null 2>&1
wine reg add "$run_key" /v KeepMe /t REG_SZ /d 'C:\other.exe' /f >/dev/null 2>&1
check "Run value ManualRight set for the test" reg_has_value "$run_key" ManualRight
echo "user data" > "$instdir/user-notes.txt"

# The manual right-click tool runs (as after a log-on): the uninstaller ends it.
# shellcheck source=/dev/null
. "$root/scripts/xvfb-for-prefix.sh"
wine "$instdir/Holdclick.exe" >/dev/null 2>&1 &
holdclick=$!
holdclick_window() { timeout 60 xdotool search --sync --class Holdclick >/dev/null 2>&1; }
check "Holdclick runs before the uninstall" holdclick_window

# ---- uninstall: the uninstaller re-starts itself from a temporary copy; wait for
# every process of the prefix to end.
wine "$instdir/uninstall.exe" /S
for _ in $(seq 150); do kill -0 "$holdclick" 2>/dev/null || break; sleep 0.2; done
running() { kill -0 "$1" 2>/dev/null; }
check "the uninstaller ended Holdclick" absent running "$holdclick"
kill "$holdclick" 2>/dev/null
"$ws" -w
for _ in $(seq 50); do [ -f "$instdir/uninstall.exe" ] || break; sleep 0.2; done
for f in "${files[@]}"; do
  check "removed $f" test ! -e "$instdir/$f"
done
check "uninstaller removed" test ! -e "$instdir/uninstall.exe"
check "files the user added stay" test -f "$instdir/user-notes.txt"
rm -f "$instdir/user-notes.txt"
check "Start-menu entry removed" test ! -e "$startmenu"
check "settings key removed" absent reg_has_key 'HKLM\SOFTWARE\Zentra'
check "Run value ManualRight removed" absent reg_has_value "$run_key" ManualRight
check "other Run values stay" reg_has_value "$run_key" KeepMe
check "uninstall entry removed" absent reg_has_key 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zentrova'

# ---- a second uninstall-free case: an install over an existing settings key keeps its values
wine reg add 'HKLM\SOFTWARE\Zentra' /v SplitType /t REG_DWORD /d 2 /f >/dev/null 2>&1
wine "$work/ZentrovaSetup.exe" /S
"$ws" -w
check "install keeps values of an existing settings key" reg_has_value 'HKLM\SOFTWARE\Zentra' SplitType

# ---- a settings profile applied after a silent install, its result in the setup log
store="$WINEPREFIX/drive_c/ProgramData/Zentrova/sensilink-settings.txt"
printf 'zentrova-profile 1\n[library]\ndouble-click-area = 55\n' >"$work/fleet profile.ini"
printf 'zentrova-profile 1\n[library]\ndouble-click-area = 61\n' >"$work/bad.ini"
# As a deployment tool's command line has it: the path with a blank, in quotes (a batch
# file passes the line as it stands).
printf 'ZentrovaSetup.exe /S /PROFILE="fleet profile.ini"\r\n' >"$work/install.bat"
(cd "$work" && wine cmd /c install.bat >/dev/null)
status=$?
"$ws" -w
check "install with a profile exits with 0" test "$status" -eq 0
check "zentractl installed" test -f "$instdir/zentractl.exe"
check "setup log records the profile as applied" grep -q 'zentractl apply exit 0: applied' "$instdir/ZentrovaSetup.log"
check "the profile's setting is in the library's store" grep -q '^DoubleClickArea=55' "$store"
(cd "$work" && wine ZentrovaSetup.exe /S /PROFILE=bad.ini)
"$ws" -w
check "setup log records a bad profile" grep -q 'zentractl apply exit 3: not applied' "$instdir/ZentrovaSetup.log"
check "a bad profile changes nothing" grep -q '^DoubleClickArea=55' "$store"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
