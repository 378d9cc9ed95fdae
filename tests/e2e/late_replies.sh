# Sourced by run.sh: a controller that answers one request in ten 150 ms late (the
# library's receive timeout is 50 ms) and answers in order, so that without the resync
# every late reply would be taken by the next request, and that one's by the one after.
# Three programs read words of their own (values of their own) at once: no read brings
# another word's value, without the touch service (the programs hand the port to each
# other) and through it. A permanent store the controller answers late is not reported
# as done.

# Three programs (sensilink_pty_client loop) reading words 0x40.. for SECONDS, taking the
# first answer (one exchange a read); fails when a reply reached the wrong request or a
# program got no read through.
late_reply_readers() {  # LABEL SECONDS
  local pids=() i line ok crossed failed total=0
  for i in 0 1 2; do
    (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\sensilink_pty_client.exe' loop "$2" "$(printf '%X' $((0x40 + i)))" \
      $((1001 + i)) 1 >"$ZENV_DIR/late-$i.out" 2>&1) &
    pids+=($!)
  done
  wait "${pids[@]}"
  for i in 0 1 2; do
    line="$(tr -d '\r' <"$ZENV_DIR/late-$i.out" | grep '^ok ')" ||
      fail "$1: reader $i reported nothing: $(head -c 300 "$ZENV_DIR/late-$i.out")"
    read -r _ ok _ crossed _ failed _ <<<"$line"
    echo "$1: reader $i: $line"
    [ "$crossed" = 0 ] || fail "$1: reader $i got $crossed replies of other requests"
    [ "$ok" -gt 0 ] || fail "$1: reader $i got no read through"
    total=$((total + ok))
  done
  echo "ok: $1: $total reads, none crossed"
}

late_reply_controller() {
  ZENV_TRACE='C:\Zentrova\trace.txt'
  zenv_start_touchsim PANEL-A:serial:V1.2 || fail "touchsim"
  local i
  for i in 0 1 2; do zenv_sim set 0 $((0x40 + i)) $((1001 + i)) >/dev/null; done
  # The service's own reads: a crossed one would show another word's value.
  zenv_sim set 0 55 2 >/dev/null
  zenv_sim set 0 51 1 >/dev/null
  expect_eq "the fault" "$(zenv_sim fault 0 late=10:150)" "faults 0 late=10:150"
}

scenario_late_replies_shared_port() {
  late_reply_controller
  late_reply_readers "without the service" 4
}

scenario_late_replies_through_service() {
  late_reply_controller
  zenv_start_service || fail "the service did not start"
  for _ in $(seq 150); do grep -q 'report mode' "$ZENV_PROGDIR/trace.txt" 2>/dev/null && break; sleep 0.2; done
  late_reply_readers "through the service" 4
  # It reads its words again at each UpdateReportMode, the fault still on.
  (cd "$ZENV_PROGDIR" && zenv_wine 'C:\Zentrova\servicepoke.exe' mode mode mode) >/dev/null 2>&1
  sleep 1
  local words
  words="$(grep -a 'display word' "$ZENV_PROGDIR/trace.txt" | tr -d '\r')"
  echo "$words" | grep -vq 'display word 2, report mode 1' &&
    fail "the service read another word's reply: $(echo "$words" | grep -v 'display word 2, report mode 1' | head -3)"
  echo "ok: the service's own reads: $(echo "$words" | wc -l) times display word 2, report mode 1"
  grep -aq 'touch service: line back in step' "$ZENV_PROGDIR/trace.txt" || fail "the service never brought its line in step"
}

# zentractl against a controller whose permanent store answers after the receive timeout
# and its repeat (a slow flash write): it does not say "wrote", it names what was not made
# permanent and exits 4; the next command finds the line in step again.
scenario_late_replies_slow_permanent() {
  zenv_start_touchsim PANEL-A:serial:V1.2 || fail "touchsim"
  zenv_sim fault 0 slow-permanent=400 >/dev/null
  printf 'zentrova-profile 1\n[controller *]\nedge-up = 4\n' >"$ZENV_PROGDIR/up4.ini"
  local out code
  out="$(cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\zentractl.exe' apply up4.ini COM5 2>&1)"
  code=$?
  echo "$out" | tr -d '\r'
  expect_eq "zentractl's exit code" "$code" 4
  echo "$out" | grep -q 'edge-up: not made permanent' || fail "zentractl did not say what was not kept"
  echo "$out" | grep -q 'wrote edge-up' && fail "zentractl said it wrote edge-up"
  zenv_sim fault 0 none >/dev/null
  out="$(cd "$ZENV_PROGDIR" && "$ZENV_ROOT/scripts/wine-exec.sh" 'C:\Zentrova\zentractl.exe' set COM5 edge-left=2 2>&1)"
  code=$?
  expect_eq "zentractl once the controller is quick again" "$code" 0
  expect_eq "permanent word 71" "$(zenv_word 0 71)" 2
}

# The same readers against our HID controller (the virtual one, bridged to touchsim): its
# replies come by feature report, in order, and a late one is as easily taken by the next
# request as on a serial line.
scenario_late_replies_hid() {
  ZENV_TRACE='C:\Zentrova\trace.txt'
  zenv_start_touchsim PANEL-H:hid:V1.2 || fail "touchsim"
  sed -i 's/^ports = .*/ports = none/' "$ZENV_PROGDIR/sensilink.ini"  # the HID controller alone
  local i
  for i in 0 1 2; do zenv_sim set 0 $((0x40 + i)) $((1001 + i)) >/dev/null; done
  expect_eq "the fault" "$(zenv_sim fault 0 late=10:150)" "faults 0 late=10:150"
  late_reply_readers "over HID" 4
  grep -aq 'in: timeout' "$ZENV_PROGDIR/trace.txt" || fail "no reply was late: the fault did not take"
}

late_reply_scenarios=(late_replies_shared_port late_replies_through_service late_replies_slow_permanent late_replies_hid)
