# A USB-HID controller end to end: the virtual HID controller (bridged to a touchsim HID
# controller) beside a serial one, in Zentrova under Wine. Sourced by run.sh, which runs
# the scenarios named here with its own.

# SERPANEL-A on COM5 and the virtual HID controller bridged to touchsim's HIDPANEL (its
# channel is no COM port: the library would probe it).
start_serial_and_hid() { zenv_start_touchsim SERPANEL-A:serial:V1.2 HIDPANEL:hid:V2.5 || fail "touchsim"; }

# Both on the General page (name, firmware, display), the HID one after the serial one;
# the Compensation page's Digitizer and Mouse choices switch the HID controller's report
# ID and make it permanent.
scenario_hid_beside_serial() {
  ZENV_TRACE='C:\Zentrova\trace.txt'
  start_serial_and_hid
  restart_app
  zenv_drive expect:rows=2 || fail "two controllers listed"
  expect_eq "row 0" "$(zenv_drive print:row:0 | tr -d '\r')" "row:0=SERPANEL-A|V1.2|1"
  expect_eq "row 1" "$(zenv_drive print:row:1 | tr -d '\r')" "row:1=HIDPANEL|V2.5|1"
  zenv_shot "$work/hid_general.png"
  zenv_sim set 1 69 3 >/dev/null
  local serial_report_id
  serial_report_id="$(zenv_word 0 69)"
  zenv_drive row:1 tab:2 expect:enabled:advance/1084=1 expect:check:advance/1082=1 || fail "the HID mode of the HID controller"
  local scans
  scans=$(grep -c "HID scan" "$ZENV_PROGDIR/trace.txt")
  zenv_drive click:advance/1084 expect:check:advance/1084=1 expect:check:advance/1082=0 || fail "Mouse HID"
  # The Mouse choice compares the HID controllers with those served without a filter
  # driver: equal, so no HID setup is started (it would rescan right after starting it).
  expect_eq "rescans after Mouse HID" "$(grep -c "HID scan" "$ZENV_PROGDIR/trace.txt")" "$scans"
  expect_eq "HID controller's permanent report ID after Mouse" "$(zenv_word 1 69)" 2
  zenv_drive click:advance/1082 expect:check:advance/1082=1 || fail "Digitizer HID"
  expect_eq "HID controller's permanent report ID after Digitizer" "$(zenv_word 1 69)" 3
  expect_eq "serial controller's permanent report ID" "$(zenv_word 0 69)" "$serial_report_id"
  # Auto: the library puts the HID controller into its HID mode (digitizer) and the
  # choices are disabled; off again, they are enabled.
  zenv_drive click:advance/1084 || fail "Mouse HID again"
  zenv_drive click:advance/1087 expect:check:advance/1087=1 expect:enabled:advance/1084=0 \
    expect:enabled:advance/1082=0 || fail "Auto on"
  expect_eq "HID controller's report ID under Auto" "$(zenv_sim get 1 69 | awk '{print $4}')" 3
  zenv_drive click:advance/1087 expect:check:advance/1087=0 expect:enabled:advance/1084=1 || fail "Auto off"
  zenv_drive tab:0 ok || fail "OK"
}

# The touch sound of a HID panel: the touch service reads its contact events (input
# report 5 on the vendor collection) and plays the sound the library's settings choose,
# for the HID controller as for the serial one; it follows the HID controller leaving
# and coming back without touching the serial line.
scenario_hid_touch_sound() {
  ZENV_TRACE='C:\Zentrova\trace.txt'
  start_serial_and_hid
  store_settings SoundType=1 SoundFrequency=1500 SoundDuration=30 PendownSound=1 PenupSound=0
  zenv_start_service || fail "the service did not start"
  local reading
  for _ in $(seq 100); do
    reading=$(grep -c 'HID-1D5A-0101-.* contact events read for the touch sound' "$ZENV_PROGDIR/trace.txt" 2>/dev/null)
    [ "${reading:-0}" -ge 1 ] && break
    sleep 0.2
  done
  expect_eq "HID controllers read for contact events" "$reading" 1
  zenv_sim tap 1 100 100 >/dev/null
  sleep 1
  expect_eq "buzzer on the HID controller's down" "$(grep -c 'sound buzzer 1500 Hz 30 ms' "$ZENV_PROGDIR/trace.txt")" 1
  store_settings SoundType=1 PendownSound=0 PenupSound=0
  zenv_sim tap 1 100 100 >/dev/null
  sleep 1
  expect_eq "no sound with both off" "$(grep -c 'sound buzzer' "$ZENV_PROGDIR/trace.txt")" 1
  # Unplugged and plugged in again: read again, and the serial line was not reopened.
  local opened
  opened=$(grep -c 'touches go to' "$ZENV_PROGDIR/trace.txt")
  zenv_virtual_hid unplug || fail "unplug"
  for _ in $(seq 50); do grep -q 'contact events end' "$ZENV_PROGDIR/trace.txt" && break; sleep 0.2; done
  grep -q 'contact events end' "$ZENV_PROGDIR/trace.txt" || fail "the reader did not end when the controller left"
  zenv_virtual_hid plug || fail "plug"
  for _ in $(seq 100); do
    reading=$(grep -c 'contact events read for the touch sound' "$ZENV_PROGDIR/trace.txt")
    [ "$reading" -ge 2 ] && break
    sleep 0.2
  done
  expect_eq "read again after it came back" "$reading" 2
  store_settings SoundType=1 SoundFrequency=1500 SoundDuration=30 PendownSound=1 PenupSound=0
  zenv_sim tap 1 100 100 >/dev/null
  sleep 1
  expect_eq "buzzer after it came back" "$(grep -c 'sound buzzer 1500 Hz 30 ms' "$ZENV_PROGDIR/trace.txt")" 2
  expect_eq "serial line untouched" "$(grep -c 'touches go to' "$ZENV_PROGDIR/trace.txt")" "$opened"
}

scenarios+=(hid_beside_serial hid_touch_sound)

# The HID controller unplugged while Zentrova shows it on the Compensation tab: within 3 s
# the General page has lost it and the main dialog is back on its first tab (the
# library follows the system's HID interface broadcast itself); plugged in again, it is
# listed again.
scenario_hid_hot_plug() {
  start_serial_and_hid
  restart_app
  zenv_drive expect:rows=2 row:1 tab:2 expect:tab=2 || fail "two controllers, the compensation tab"
  local from took
  from=$(date +%s%N)
  zenv_virtual_hid unplug || fail "unplug"
  for _ in $(seq 75); do zenv_drive expect:rows=1 expect:tab=0 >/dev/null 2>&1 && break; sleep 0.2; done
  took=$(( ($(date +%s%N) - from) / 1000000 ))
  zenv_drive expect:rows=1 expect:tab=0 || fail "after the removal: $(zenv_drive print:rows print:tab | tr -d '\r' | tr '\n' ' ')"
  echo "the list lost the HID controller ${took} ms after its removal began"
  [ "$took" -lt 3000 ] || fail "the list followed the removal after $took ms (3 s at most)"
  expect_eq "the row left" "$(zenv_drive print:row:0 | tr -d '\r')" "row:0=SERPANEL-A|V1.2|1"
  zenv_virtual_hid plug || fail "plug"
  for _ in $(seq 75); do zenv_drive expect:rows=2 >/dev/null 2>&1 && break; sleep 0.2; done
  expect_eq "the row back" "$(zenv_drive print:row:1 | tr -d '\r')" "row:1=HIDPANEL|V2.5|1"
  zenv_drive ok || fail "OK"
}
scenarios+=(hid_hot_plug)
