#!/usr/bin/env bash
# Runs the main dialog's real-version check in a Wine prefix of its own that reports
# Windows 98 (the reported version is a per-prefix setting), then stops that prefix.
# Usage: win98_prefix_test.sh BUILD_DIR TEST_EXE SOURCE_DIR
set -u
build="$1"; exe="$2"; source="$3"
export ZENTROVA_WINEPREFIX="$build/wineprefix-win98"
"$build/wine-run.sh" reg add 'HKCU\Software\Wine' /v Version /d win98 /f >/dev/null 2>&1
ZENTROVA_EXPECT_VERSION_CLASS=98 "$build/wine-run.sh" "$exe" \
  --gtest_filter=MainDialogTest.RealPrefixVersionDecidesThePageSet
rc=$?
"$source/scripts/wine-stop.sh" "$ZENTROVA_WINEPREFIX"
exit $rc
