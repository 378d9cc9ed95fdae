# Sourced by the HID tests: sim COMMAND PATTERN sends a command to the touchsim that
# virtual_hid.sh started in $work/sim and prints its answer line (the first new line
# matching PATTERN), or calls fail when none comes within 15 s.
sim() {
  local before
  before=$(wc -l <"$work/sim/touchsim.out")
  echo "$1" >"$work/sim/control"
  for _ in $(seq 300); do
    tail -n +"$((before + 1))" "$work/sim/touchsim.out" | grep -m1 "$2" && return 0
    sleep 0.05
  done
  fail "touchsim did not answer '$1'"
}
