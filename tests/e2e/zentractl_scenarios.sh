# zentractl end to end: the Windows program under Wine against touchsim's controllers
# behind COM5 and COM6, checked against touchsim's dumps and block files. Sourced by
# run.sh, which runs the scenarios named here with its own.

zctl() { (cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\zentractl.exe' "$@" | tr -d '\r'); }

# zctl_expect CODE ARGS...: runs zentractl, keeps its output in $zout, checks the exit code.
zctl_expect() {
  local want="$1"
  shift
  zout="$(cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\zentractl.exe' "$@" 2>&1)"
  local code=$?
  zout="$(printf '%s' "$zout" | tr -d '\r')"
  echo "zentractl $*: exit $code"
  printf '%s\n' "$zout" | sed 's/^/    /'
  [ "$code" = "$want" ] || fail "zentractl $*: exit $code, expected $want"
}

# The 100 RAM words (what the controller holds now) or permanent words of a controller.
sim_words() { zenv_sim dump "$1" | awk -v kind="$2" '$1 == kind { $1 = ""; $2 = ""; print }'; }

block_sum() { md5sum <"$ZENV_DIR/state/$1.block"; }

# A controller with settings other than the factory's, so that every setting has to move.
start_distinct_controllers() {
  zenv_start_touchsim SERPANEL-A:serial:V1.2 TOUCH-B:serial:V3.1
  local w
  for w in "51 1" "53 250" "55 2" "56 1" "62 800" "69 3" "70 2" "71 0xFFFE" "72 10" "73 0xFFF6"; do
    zenv_sim set 0 $w >/dev/null
  done
  for w in $(seq 0 49); do zenv_sim set 0 "$w" "$((w * 37 + 5))" >/dev/null; done
}

# Export from one controller, apply to the other: every word of the two is equal, in RAM
# and in the permanent block, except the panel's own calibration and display number,
# which the profile keeps for COM5 alone; check then finds both compliant.
scenario_zentractl_export_apply() {
  start_distinct_controllers
  zctl_expect 0 list
  printf '%s\n' "$zout" | grep -q '^0 .*SERPANEL-A.*V1.2.*serial.*COM5' || fail "list shows SERPANEL-A on COM5"
  local factory
  factory="$(sim_words 1 ram)"
  zctl_expect 0 export fleet.ini COM5
  sed 's/^/    fleet.ini: /' "$ZENV_PROGDIR/fleet.ini"
  grep -q '^\[controller \*\]' "$ZENV_PROGDIR/fleet.ini" || fail "export of one controller is for every controller"
  awk '/^\[/ { section = $0 } /^(linearization|display) =/ { print section }' "$ZENV_PROGDIR/fleet.ini" |
    sort -u | grep -qvx '\[controller port=COM5\]' && fail "a per-panel value outside [controller port=COM5]"
  zctl_expect 0 apply fleet.ini TOUCH-B
  # Words 0..49 (the table) and 55 (the display) are TOUCH-B's own; the rest is SERPANEL-A's.
  local own='{ for (i = 1; i <= NF; ++i) if (i <= 50 || i == 56) printf "%s ", $i; print "" }'
  local rest='{ for (i = 1; i <= NF; ++i) if (i > 50 && i != 56) printf "%s ", $i; print "" }'
  expect_eq "TOUCH-B's own words" "$(sim_words 1 ram | awk "$own")" "$(echo "$factory" | awk "$own")"
  expect_eq "TOUCH-B's RAM words" "$(sim_words 1 ram | awk "$rest")" "$(sim_words 0 ram | awk "$rest")"
  expect_eq "TOUCH-B's permanent words" "$(sim_words 1 permanent | awk "$rest")" "$(sim_words 0 ram | awk "$rest")"
  zctl_expect 0 check fleet.ini --all
  zctl_expect 0 show 1 --json
  printf '%s\n' "$zout" | grep -q '"edge-up": -10' || fail "show --json gives edge-up -10"
  zctl_expect 0 show 0
  printf '%s\n' "$zout" | grep -qx '\[controller 0 SERPANEL-A (COM5)\]' || fail "show's heading names the controller once"
}

# A word changed behind the program's back is drift (exit 5, one line naming it); apply
# repairs it, and check on the unchanged controller writes nothing.
scenario_zentractl_drift_and_repair() {
  zenv_start_touchsim SERPANEL-A:serial:V1.2 TOUCH-B:serial:V3.1
  zctl_expect 0 export p.ini 1
  zenv_sim set 1 73 5 >/dev/null
  zenv_sim set 1 20 777 >/dev/null
  zctl_expect 5 check p.ini COM6
  printf '%s\n' "$zout" | grep -q 'TOUCH-B (COM6): edge-up: holds 5, profile 0' || fail "drift line for edge-up"
  printf '%s\n' "$zout" | grep -qx 'controller 1 TOUCH-B (COM6): linearization: 1 of 50 words differ: word 20 holds 777, profile 0' ||
    fail "one drift line for the table"
  zctl_expect 0 apply p.ini COM6
  expect_eq "word 73 repaired" "$(zenv_word 1 73)" 0
  expect_eq "word 20 repaired" "$(zenv_word 1 20)" 0
  local before
  before="$(block_sum TOUCH-B)"
  zctl_expect 0 check p.ini COM6
  zctl_expect 0 apply p.ini COM6
  printf '%s\n' "$zout" | grep -q 'nothing to write' || fail "apply on a compliant controller writes nothing"
  expect_eq "block after check and apply of a compliant controller" "$(block_sum TOUCH-B)" "$before"
}

# A bad profile (exit 3 with its line) writes nothing: the block files stay byte for byte.
scenario_zentractl_bad_profile() {
  zenv_start_touchsim SERPANEL-A:serial:V1.2 TOUCH-B:serial:V3.1
  zctl_expect 0 set 0 edge-up=2 sound-frequency=1500
  zctl_expect 0 set 1 edge-up=3
  local a b store
  a="$(block_sum SERPANEL-A)"
  b="$(block_sum TOUCH-B)"
  store="$(md5sum <"$ZENV_PROGDIR/sensilink-settings.txt")"
  printf 'zentrova-profile 1\n[library]\nsound-type = media\n[controller *]\nedge-up = 0\n[controller name=TOUCH-B]\nedge-up = 1\nedge-up = 2\n' \
    >"$ZENV_PROGDIR/bad.ini"
  zctl_expect 3 apply bad.ini --all
  printf '%s\n' "$zout" | grep -q 'bad.ini:8:.*twice' || fail "the duplicate key's line is named"
  printf 'zentrova-profile 1\n[controller *]\nedge-up = 0\nsensitivity = 700\n' >"$ZENV_PROGDIR/bad2.ini"
  zctl_expect 3 apply bad2.ini
  printf '%s\n' "$zout" | grep -q 'bad2.ini:4:' || fail "the out-of-range value's line is named"
  zctl_expect 3 apply missing.ini
  printf '%s\n' "$zout" | grep -q 'cannot read missing.ini: No such file or directory' || fail "the reason it cannot be read"
  printf 'zentrova-profile 1\n[controller *]\nedge-up = 11\n; \355\240\200 a surrogate\n[controller name=A]\nsensitivity = 7\n' \
    >"$ZENV_PROGDIR/bad3.ini"
  zctl_expect 3 check bad3.ini
  expect_eq "every fault with its line" "$(printf '%s\n' "$zout" | grep -o '^bad3.ini:[0-9]*' | tr '\n' ' ')" \
    "bad3.ini:3 bad3.ini:4 bad3.ini:6 "
  zctl_expect 3 frobnicate
  expect_eq "SERPANEL-A's block" "$(block_sum SERPANEL-A)" "$a"
  expect_eq "TOUCH-B's block" "$(block_sum TOUCH-B)" "$b"
  expect_eq "library store" "$(md5sum <"$ZENV_PROGDIR/sensilink-settings.txt")" "$store"
}

# A silent controller: exit 2, within the library's bounds (its probe is one receive
# timeout per port; nothing is retried beyond the attempts of each exchange).
scenario_zentractl_silent_controller() {
  zenv_start_touchsim SERPANEL-A:serial:V1.2 TOUCH-B:serial:V3.1
  zctl_expect 0 export p.ini 0
  zenv_sim fault 1 silent >/dev/null
  local start end
  start=$(date +%s%N)
  zctl_expect 2 check p.ini COM6
  end=$(date +%s%N)
  local ms=$(( (end - start) / 1000000 ))
  echo "check against a silent controller: ${ms} ms"
  # Wine's start-up of the program plus two probes; generous for a loaded machine.
  [ "$ms" -lt 15000 ] || fail "exit 2 took ${ms} ms"
  zctl_expect 2 apply p.ini TOUCH-B
  expect_eq "silent controller's word 73" "$(zenv_word 1 73)" 0
}

# apply while Zentrova runs on the same port: zentractl gets the port, the words land, and
# Zentrova shows them at its next repaint and still writes through its own pages.
scenario_zentractl_while_zentrova_runs() {
  zenv_start_touchsim SERPANEL-A:serial:V1.2 TOUCH-B:serial:V3.1
  restart_app
  zenv_drive tab:2 expect:pos:advance/1049=10 || fail "Zentrova shows the compensation page"
  printf 'zentrova-profile 1\n[controller port=COM5]\nedge-up = 4\n' >"$ZENV_PROGDIR/up4.ini"
  zctl_expect 0 apply up4.ini COM5
  expect_eq "word 73 from zentractl" "$(zenv_word 0 73)" 4
  zenv_drive tab:0 tab:2 expect:pos:advance/1049=14 track:advance/1049,12 || fail "Zentrova after zentractl"
  expect_eq "word 73 from Zentrova" "$(zenv_word 0 73)" 2
  zctl_expect 5 check up4.ini COM5
  zenv_drive ok || fail "OK"
}

# A fleet of two where COM6 is silent from the start: the library does not list it, so
# only what names it (its section, the count) can tell; nothing that does passes.
scenario_zentractl_silent_fleet() {
  zenv_start_touchsim SERPANEL-A:serial:V1.2 TOUCH-B:serial:V3.1
  zctl_expect 0 export fleet.ini
  grep -qx 'controllers = 2 .*' "$ZENV_PROGDIR/fleet.ini" || fail "the machine's export says how many controllers"
  printf 'zentrova-profile 1\n[controller *]\nedge-up = 0\n' >"$ZENV_PROGDIR/star.ini"
  printf 'zentrova-profile 1\n[controller *]\nedge-up = 0\n[controller port=COM6]\nedge-left = 0\n' >"$ZENV_PROGDIR/ports.ini"
  zctl_expect 0 check star.ini --all --expect 2
  zenv_sim fault 1 silent >/dev/null
  zctl_expect 2 check fleet.ini --all
  printf '%s\n' "$zout" | grep -q 'missing: expected 2 controller(s), found 1 (SERPANEL-A on COM5)' || fail "the count"
  printf '%s\n' "$zout" | grep -q 'missing: no controller for \[controller name=TOUCH-B\]' || fail "TOUCH-B's section"
  zctl_expect 2 check ports.ini
  printf '%s\n' "$zout" | grep -q 'missing: no controller for \[controller port=COM6\] (line 4)' || fail "COM6's section"
  zctl_expect 0 check star.ini --all
  zctl_expect 2 check star.ini --all --expect 2
  zctl_expect 2 check star.ini COM6
  printf '%s\n' "$zout" | grep -q 'no controller on COM6' || fail "a selector that finds nothing"
  zctl_expect 2 check star.ini --all --expect 2 --json
  printf '%s\n' "$zout" | grep -q '^{"result": "error", "exit": 2, "missing": \["expected 2 controller(s), found 1' ||
    fail "check --json names what is missing"
  zenv_sim set 0 73 5 >/dev/null
  zctl_expect 4 apply ports.ini
  expect_eq "the panel that is there is served" "$(zenv_word 0 73)" 0
  zctl_expect 2 apply ports.ini
  zenv_sim fault 1 none >/dev/null
  zctl_expect 0 check fleet.ini --all
}

# zentractl report: one UTF-8 file with every section, the programs' versions, the
# registry value set here and both controllers' 100 words as touchsim holds them.
scenario_zentractl_report() {
  ZENV_TRACE='C:\Zentrova\trace.txt' zenv_start_touchsim SERPANEL-A:serial:V1.2 TOUCH-B:serial:V3.1
  zenv_wine reg add 'HKLM\SOFTWARE\Zentra' /v SplitDisplay /t REG_DWORD /d 2 /f >/dev/null 2>&1
  zenv_sim set 1 20 777 >/dev/null
  zctl_expect 0 list
  zctl_expect 0 report support.txt
  local report="$ZENV_PROGDIR/support.txt"
  sed 's/^/    support.txt: /' "$report"
  iconv -f UTF-8 -t UTF-8 "$report" >/dev/null || fail "the report is UTF-8"
  local heading
  for heading in '== Programs: C:\Zentrova\' '== Windows' '== Touch library configuration: C:\Zentrova\sensilink.ini' \
    '== Settings store: C:\Zentrova\sensilink-settings.txt' '== Trace: C:\Zentrova\trace.txt (its last 64 KiB)' \
    '== Registry: HKLM\SOFTWARE\Zentra' '== Controllers: 2' '== Controller 0 SERPANEL-A (COM5): parameter words 0..99' \
    '== Controller 1 TOUCH-B (COM6): parameter words 0..99'; do
    tr -d '\r' <"$report" | grep -qxF "$heading" || fail "the report has no line '$heading'"
  done
  grep -Eq '^zentractl\.exe +[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$' "$report" || fail "zentractl's version"
  grep -Eq '^Zentrova\.exe +[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$' "$report" || fail "Zentrova's version"
  grep -Eq '^sensilink\.dll +' "$report" || fail "the library is listed"
  grep -Eq '^version class (2006|2003|2000)$' "$report" || fail "the Windows version class"
  grep -qx 'SplitDisplay = REG_DWORD 2 (0x2)' "$report" || fail "the registry value"
  grep -qx '  ports = COM5,COM6' "$report" || fail "the configuration's text"
  grep -q ' COM6 out ' "$report" || fail "the trace's frames"
  local c
  for c in 0 1; do
    expect_eq "controller $c's words in the report" \
      "$(awk -v h="== Controller $c " 'index($0, h) == 1 { on = 1; next } /^==/ { on = 0 } on { $1 = ""; print }' "$report" | xargs)" \
      "$(sim_words "$c" ram | xargs)"
  done
}

scenarios+=(zentractl_export_apply zentractl_drift_and_repair zentractl_bad_profile zentractl_silent_controller
            zentractl_while_zentrova_runs zentractl_silent_fleet zentractl_report)
