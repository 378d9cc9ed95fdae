#!/usr/bin/env bash
# ZentrovaSetup.msi under Wine's msiexec, in a fresh prefix: a profile that is missing or
# not valid fails with 1603 and leaves nothing; the older version installs and applies a
# profile; the current version upgrades it in place and keeps the settings; the
# installed programs are signed; msiexec /x ends the session programs and removes
# everything it installed, and the disk and the registry are then as before but for
# the library's settings (and sensilink.ini when KEEPCONFIG=1 keeps it).
# Usage: msi-roundtrip.sh <packages dir (packages-signed.sh)> <shipped-files.txt> <work dir>
set -u
list="${2:?shipped-files.txt}"
# shellcheck source=tests/installer/lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1" "${3:?work dir}"

use_prefix prefix
cp "$packages/current/ZentrovaSetup.msi" "$work/ZentrovaSetup.msi"
cp "$packages/old/ZentrovaSetup.msi" "$work/ZentrovaSetup-0.9.msi"
new_code="$(cat "$packages/current/ZentrovaSetup.msi.product-code")"
old_code="$(cat "$packages/old/ZentrovaSetup.msi.product-code")"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# Wine takes the per-machine Start menu of a package to the user's profile.
menu_entry() { compgen -G "$WINEPREFIX/drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zentrova/Zentrova.lnk" >/dev/null ||
  test -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zentrova/Zentrova.lnk"; }
snapshot "$work/before.txt"

# ---- profiles that cannot be applied: 1603, and the machine as before
printf 'zentrova-profile 1\n[library]\ndouble-click-area = 55\n' >"$work/fleet profile.ini"
printf 'zentrova-profile 1\n[library]\ndouble-click-area = 61\n' >"$work/bad.ini"
run_windows "$work" 'msiexec /i ZentrovaSetup.msi /qn PROFILE=missing.ini /l*v missing.log'
check "a missing profile fails with 1603 (got $status)" test "$status" -eq 1603
check "... and says so in the log" grep -a -q 'profile .*missing.ini not found: not applied' "$work/missing.log"
check "... before anything is installed" test ! -e "$instdir"
run_windows "$work" 'msiexec /i ZentrovaSetup.msi /qn PROFILE=bad.ini /l*v bad.log'
check "a profile zentractl refuses fails with 1603 (got $status)" test "$status" -eq 1603
check "... with zentractl's words in the log" grep -a -q 'zentractl apply exit 3: not applied' "$work/bad.log"
check "... and is rolled back" is_empty_dir_or_gone "$instdir"
check "... no uninstall entry" absent reg_has_key "$uninstall_key\\{$new_code}"

# ---- the older version, with a profile
run_windows "$work" 'msiexec /i ZentrovaSetup-0.9.msi /qn "PROFILE=fleet profile.ini" /l*v old.log'
check "the older version installs with a profile (exit $status)" test "$status" -eq 0
check "the profile's setting is in the library's store" grep -q '^DoubleClickArea=55' "$store"
check "the log holds what zentractl printed" grep -a -q 'zentractl: library: wrote double-click-area = 55' "$work/old.log"
check "the log holds the outcome" grep -a -q 'zentractl apply exit 0: applied' "$work/old.log"
check "uninstall entry of the older version" reg_has_key "$uninstall_key\\{$old_code}"
check "settings key HKLM\\SOFTWARE\\Zentra created" reg_has_key 'HKLM\SOFTWARE\Zentra'
check "Start-menu entry" menu_entry
# What the program and the site keep while it is in use.
wine reg add 'HKLM\SOFTWARE\Zentra' /v SplitDisplay /t REG_DWORD /d 1 /f >/dev/null 2>&1
printf '[library]\nports = COM5\ntrace = trace.txt\n' >"$instdir/sensilink.ini"

# ---- the upgrade in place
run_windows "$work" 'msiexec /i ZentrovaSetup.msi /qn /l*v upgrade.log'
check "the current version upgrades the older one (exit $status)" test "$status" -eq 0
check "the older version's entry is gone" absent reg_has_key "$uninstall_key\\{$old_code}"
check "the current version's entry" reg_has_key "$uninstall_key\\{$new_code}"
check "the upgrade keeps sensilink.ini" grep -q 'ports = COM5' "$instdir/sensilink.ini"
check "the upgrade keeps the program's settings" reg_has_value 'HKLM\SOFTWARE\Zentra' SplitDisplay
check "the upgrade keeps the library's settings" grep -q '^DoubleClickArea=55' "$store"
mapfile -t files < <(cut -f1 "$list")
missing=0
for f in "${files[@]}"; do [ -f "$instdir/$f" ] || { echo "  missing $f"; missing=$((missing + 1)); }; done
check "every shipped file installed (${#files[@]})" test "$missing" -eq 0
check "every installed program and DLL verifies" test "$(installed_unsigned)" -eq 0
if grep -q -x SensilinkTouch.exe <(printf '%s\n' "${files[@]}"); then
  check "the touch service's log-on entry" reg_has_value "$run_key" SensilinkTouch
fi

# ---- removal, with the session programs running and the programs' own files present
use_as_in_service
run_windows "$work" 'msiexec /x ZentrovaSetup.msi /qn /l*v remove.log'
check "msiexec /x exits with 0 (got $status)" test "$status" -eq 0
check "Program Files\\Zentrova is gone" test ! -e "$instdir"
check_in_service_use_removed
check "the uninstall entry is gone" absent reg_has_key "$uninstall_key\\{$new_code}"
check "the Start-menu entry is gone" absent menu_entry
check "the library's settings stay" grep -q '^DoubleClickArea=55' "$store"
check_nothing_left "$work/before.txt"

# ---- KEEPCONFIG=1 keeps sensilink.ini, and only it
run_windows "$work" 'msiexec /i ZentrovaSetup.msi /qn'
printf '[library]\ntrace = trace.txt\n' >"$instdir/sensilink.ini"
printf 'trace line\n' >"$instdir/trace.txt"
run_windows "$work" 'msiexec /x ZentrovaSetup.msi /qn KEEPCONFIG=1'
check "msiexec /x KEEPCONFIG=1 exits with 0 (got $status)" test "$status" -eq 0
check "KEEPCONFIG=1 keeps sensilink.ini and nothing else" test "$(ls -A "$instdir" 2>/dev/null)" = sensilink.ini

# ---- the touch service (a stand-in): started at the end of an installation, its
# log-on entry written and removed again
check_touch_service ZentrovaSetup.msi ZentrovaSetup-touch.msi 'msiexec /i ZentrovaSetup-touch.msi /qn' 'msiexec /x ZentrovaSetup-touch.msi /qn'

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
