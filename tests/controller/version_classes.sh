#!/usr/bin/env bash
# The probes under the Windows versions a Wine prefix can report: the version class,
# and the driver file read for the version (legacy family: system\KlvSer.VXD, else
# system32\drivers\zntrser.sys). Uses a prefix of its own, since the reported
# version is a setting of the whole prefix.
# Usage: version_classes.sh WINE_RUN LAUNCHER DRIVER_FIXTURE VXD_FIXTURE PREFIX
set -u
run="$1" launcher="$2" driver="$3" vxd="$4" prefix="$5"
export ZENTROVA_WINEPREFIX="$prefix"
if command -v wineserver >/dev/null 2>&1; then ws=wineserver; else ws=/usr/lib/wine/wineserver; fi
stop() { WINEPREFIX="$prefix" "$ws" -k >/dev/null 2>&1; WINEPREFIX="$prefix" timeout 30 "$ws" -w >/dev/null 2>&1; }
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
trap '"$here/../../scripts/wine-stop.sh" "$prefix"' EXIT

"$run" cmd /c exit >/dev/null 2>&1  # creates the prefix once
windows="$prefix/drive_c/windows"
mkdir -p "$windows/system32/drivers" "$windows/system"
cp "$driver" "$windows/system32/drivers/zntrser.sys"
cp "$vxd" "$windows/system/KlvSer.VXD"

failures=0
check() {  # version expected-class expected-driver-text
  "$run" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d "$1" /f >/dev/null 2>&1
  stop
  local class driver
  class="$("$run" "$launcher" class | tr -d '\r')"
  driver="$("$run" "$launcher" driver | tr -d '\r')"
  if [ "$class" = "$2" ] && [ "$driver" = "$3" ]; then
    echo "ok   $1: class $class, driver $driver"
  else
    echo "FAIL $1: class $class (expected $2), driver $driver (expected $3)"
    failures=$((failures + 1))
  fi
}
check win95   95   4.10.0.2
check win98   98   4.10.0.2
check winme   99   4.10.0.2
check nt351   351  5.0.0.1
check nt40    400  5.0.0.1
check win2k   2000 5.0.0.1
check winxp   2003 5.0.0.1
check win2003 2003 5.0.0.1
check vista   2006 5.0.0.1
check win7    2006 5.0.0.1
check win10   2006 5.0.0.1

# Without the driver file the text is refused.
rm -f "$windows/system32/drivers/zntrser.sys"
check win10   2006 none
exit $((failures > 0))
