# A USB-HID controller end to end: the virtual HID controller (bridged to a touchsim HID
# controller) beside a serial one, in Zentrova under Wine. Sourced by run.sh, which runs
# the scenarios named here with its own.

hid_vhid="$root/tests/support/hiddevice/virtual_hid.sh"

# SERPANEL-A on COM5 and the virtual HID controller bridged to touchsim's HIDPANEL (whose
# channel is no COM port: the library would probe it).
start_serial_and_hid() {
  zenv_start_touchsim SERPANEL-A:serial:V1.2 HIDPANEL:hid:V2.5 || fail "touchsim"
  rm -f "$WINEPREFIX/dosdevices/com6"
  sed -i 's/^ports = .*/ports = COM5/' "$ZENV_PROGDIR/sensilink.ini"
  "$hid_vhid" link "$WINEPREFIX" "$ZENV_DIR/links/controller1"
  "$hid_vhid" plug "$root/build/win" "$WINEPREFIX" || fail "the virtual HID controller could not be plugged in"
}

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
  zenv_drive tab:0 ok || fail "OK"
}

scenarios+=(hid_beside_serial)
