#!/usr/bin/env bash
# ZentrovaSetup.exe (NSIS) under Wine, in a fresh prefix: a silent install, its setup
# log and signatures; an installation over it keeps the settings; profiles applied,
# refused and missing (exit 3); then uninstall.exe /S returns only when the files are
# gone: the disk and the registry are as before but for the library's settings, and
# /KEEPCONFIG keeps sensilink.ini alone.
# Usage: nsis-roundtrip.sh <packages dir (packages-signed.sh)> <shipped-files.txt> <work dir>
set -u
list="${2:?shipped-files.txt}"
# shellcheck source=tests/installer/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1" "${3:?work dir}"

use_prefix prefix
cp "$packages/current/ZentrovaSetup.exe" "$work/ZentrovaSetup.exe"
startmenu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zentrova"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zentrova'
setup_log="$instdir/ZentrovaSetup.log"
mapfile -t files < <(cut -f1 "$list")
ships() { grep -q -x "$1" <(printf '%s\n' "${files[@]}"); }
for companion in Calibrix.exe Screenmap.exe Inkcheck.exe Holdclick.exe; do
  check "ships the companion program $companion" ships "$companion"
done
snapshot "$work/before.txt"

# ---- install
check "settings key absent in a new prefix" absent reg_has_key 'HKLM\SOFTWARE\Zentra'
run_windows "$work" 'ZentrovaSetup.exe /S'
check "silent install exits with 0 (got $status)" test "$status" -eq 0
missing=0 unlogged=0
for f in "${files[@]}"; do
  [ -f "$instdir/$f" ] || { echo "  missing $f"; missing=$((missing + 1)); }
  grep -q -F "wrote C:\\Program Files\\Zentrova\\$f" "$setup_log" || unlogged=$((unlogged + 1))
done
check "every shipped file installed (${#files[@]})" test "$missing" -eq 0
check "the setup log names every file it wrote" test "$unlogged" -eq 0
check "the setup log names the keys it wrote" grep -q -F "wrote the uninstall entry HKLM\\$(sed 's/^HKLM\\//' <<<"$uninstall_key")" "$setup_log"
check "uninstaller written" test -f "$instdir/uninstall.exe"
check "every installed program and DLL verifies, the uninstaller too" test "$(installed_unsigned)" -eq 0
check "language.ini as shipped" cmp -s "$instdir/language.ini" "$root/res/lang/language.ini"
check "Start-menu entry" test -f "$startmenu/Zentrova.lnk"
check "settings key HKLM\\SOFTWARE\\Zentra created (64-bit view)" reg_has_key 'HKLM\SOFTWARE\Zentra'
check "settings key not in the 32-bit view" absent reg_has_key 'HKLM\SOFTWARE\Wow6432Node\Zentra'
check "settings key holds no values" test -z "$(wine reg query 'HKLM\SOFTWARE\Zentra' 2>/dev/null | grep -E 'REG_(SZ|DWORD)')"
check "uninstall entry" reg_has_key "$uninstall_key"
display_version="$(wine reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | tr -d '\r' | grep -o '[0-9.]*$')"
check "zentractl --version names the setup's version ($display_version)" \
  test "$(wine "$instdir/zentractl.exe" --version 2>/dev/null | tr -d '\r')" = "zentractl $display_version"
if ships SensilinkTouch.exe; then
  check "the touch service's log-on entry" reg_has_value "$run_key" SensilinkTouch
fi

# ---- profiles: applied, refused, missing; the outcome and zentractl's words in the log
printf 'zentrova-profile 1\n[library]\ndouble-click-area = 55\n' >"$work/fleet profile.ini"
printf 'zentrova-profile 1\n[library]\ndouble-click-area = 61\n' >"$work/bad.ini"
# As a deployment tool's command line has it: the path with a blank, in quotes.
run_windows "$work" 'ZentrovaSetup.exe /S /PROFILE="fleet profile.ini"'
check "install with a profile exits with 0 (got $status)" test "$status" -eq 0
check "setup log records the profile as applied" grep -q 'zentractl apply exit 0: applied' "$setup_log"
check "setup log holds what zentractl printed" grep -q 'zentractl: library: wrote double-click-area = 55' "$setup_log"
check "the profile's setting is in the library's store" grep -q '^DoubleClickArea=55' "$store"
run_windows "$work" 'ZentrovaSetup.exe /S /PROFILE=bad.ini'
check "a refused profile makes the exit code 3 (got $status)" test "$status" -eq 3
check "setup log records a bad profile" grep -q 'zentractl apply exit 3: not applied' "$setup_log"
check "a bad profile changes nothing" grep -q '^DoubleClickArea=55' "$store"
run_windows "$work" 'ZentrovaSetup.exe /S /PROFILE=missing.ini'
check "a missing profile makes the exit code 3 (got $status)" test "$status" -eq 3
check "setup log says the profile was not found" grep -q 'profile .*missing.ini not found: not applied' "$setup_log"
check "the installation stays" test -f "$instdir/Zentrova.exe"

# ---- an installation over the present one keeps what the program and the site hold
wine reg add 'HKLM\SOFTWARE\Zentra' /v SplitDisplay /t REG_DWORD /d 1 /f >/dev/null 2>&1
printf '[library]\nports = COM5\ntrace = trace.txt\n' >"$instdir/sensilink.ini"
run_windows "$work" 'ZentrovaSetup.exe /S'
check "the installation over it exits with 0 (got $status)" test "$status" -eq 0
check "it keeps sensilink.ini" grep -q 'ports = COM5' "$instdir/sensilink.ini"
check "it keeps the program's settings" reg_has_value 'HKLM\SOFTWARE\Zentra' SplitDisplay
check "it keeps the library's settings" grep -q '^DoubleClickArea=55' "$store"

# ---- silent removal, with the session programs running and the programs' own files
use_as_in_service
# What is in the folder the moment uninstall.exe returns, as a deployment tool sees it.
run_windows "$work" '"C:\Program Files\Zentrova\uninstall.exe" /S' \
  'if exist "C:\Program Files\Zentrova\" (dir /b /a "C:\Program Files\Zentrova" >left.txt) else (echo gone>left.txt)'
check "uninstall.exe /S exits with 0 (got $status)" test "$status" -eq 0
check "when it returns, Program Files\\Zentrova is gone" test "$(tr -d '\r\n' <"$work/left.txt")" = gone
sed 's/^/  left at return: /' "$work/left.txt" | grep -v ': gone' || true
check_in_service_use_removed
check "Start-menu entry removed" test ! -e "$startmenu"
check "uninstall entry removed" absent reg_has_key "$uninstall_key"
check "the library's settings stay" grep -q '^DoubleClickArea=55' "$store"
check_nothing_left "$work/before.txt"

# ---- /KEEPCONFIG keeps sensilink.ini alone; a file the setup did not put there keeps the folder
run_windows "$work" 'ZentrovaSetup.exe /S'
printf '[library]\ntrace = trace.txt\n' >"$instdir/sensilink.ini"
printf 'trace line\n' >"$instdir/trace.txt"
run_windows "$work" '"C:\Program Files\Zentrova\uninstall.exe" /S /KEEPCONFIG'
check "uninstall.exe /S /KEEPCONFIG exits with 0 (got $status)" test "$status" -eq 0
check "/KEEPCONFIG keeps sensilink.ini and nothing else" test "$(ls -A "$instdir" 2>/dev/null)" = sensilink.ini
run_windows "$work" 'ZentrovaSetup.exe /S'
printf 'user data\n' >"$instdir/user-notes.txt"
run_windows "$work" '"C:\Program Files\Zentrova\uninstall.exe" /S'
check "sensilink.ini goes without /KEEPCONFIG; a file of the user's stays" test "$(ls -A "$instdir" 2>/dev/null)" = user-notes.txt

# ---- the touch service (a stand-in): started at the end of an installation, its
# log-on entry written and removed again
check_touch_service ZentrovaSetup.exe ZentrovaSetup-touch.exe 'ZentrovaSetup-touch.exe /S' '"C:\Program Files\Zentrova\uninstall.exe" /S'

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
