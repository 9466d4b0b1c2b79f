# Sourced by the window tests: a virtual X server on a free display number,
# with a window manager when WM is set, and the lookup of the player's window.
# Sets display, xpid and wmpid; the caller's skip and fail end the test.

startDisplay() {
  # The server takes a free display number itself and names it: tests run at
  # the same time never meet on one.
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display.txt" >"$work/xvfb.log" 2>&1 &
  xpid=$!
  display=""
  for _ in $(seq 200); do
    [[ -s "$work/display.txt" ]] && display=:$(head -1 "$work/display.txt") && break
    sleep 0.05
  done
  [[ -n "$display" ]] || skip "Xvfb cannot be started here"
  for _ in $(seq 50); do
    DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
  done
  DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 || skip "Xvfb cannot be started here"
  wmpid=""
  if [[ -n "${WM:-}" ]]; then
    DISPLAY=$display "$WM" >"$work/wm.log" 2>&1 &
    wmpid=$!
    # The manager is there once it has named itself on the root window.
    for _ in $(seq 50); do
      DISPLAY=$display wmctrl -m >/dev/null 2>&1 && break
      sleep 0.1
    done
    DISPLAY=$display wmctrl -m >/dev/null 2>&1 || fail "$WM did not start: $(cat "$work/wm.log")"
  fi
}

stopDisplay() {
  [[ -n "${wmpid:-}" ]] && kill "$wmpid" 2>/dev/null || true
  [[ -n "${xpid:-}" ]] && kill "$xpid" 2>/dev/null || true
}

# The shown window named NAME (a window looked up while it is being replaced
# is looked up again), waited for up to 10 s; empty when none appeared.
waitForWindow() {
  local name=$1 window=""
  for _ in $(seq 100); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | tail -1 || true)
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  echo "$window"
}
