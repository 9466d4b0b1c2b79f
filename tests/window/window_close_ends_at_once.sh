#!/usr/bin/env bash
# Closing the window ends the player at once, as a break does: exit code 255
# and the break's line on standard error, within a second, with no screen
# left waiting for a key. Each way a window is closed, under a window
# manager: its close request (as the title bar's button sends it), Alt-F4
# taken by the manager, and the end of the session (SIGTERM); while the page
# waits for a key, during a timed wait and in a chapter that jumps without
# end; and started with no terminal, as a file manager starts it, the player
# opens its window by itself.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail
export LC_ALL=C.UTF-8

skip() {
  echo "SKIP: $*"
  exit 0
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

lessonplay=$(realpath "$1")
lnkit=$(realpath "$2")
for tool in Xvfb xdotool openbox wmctrl; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

source "$(dirname "$0")/display.sh"
work=$(mktemp -d)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null || true
  stopDisplay
  rm -rf "$work"
}
trap cleanup EXIT

# A page with blinking text, which waits for a key; the second page waits a
# minute.
cat >"$work/start.txt" <<'CHAPTER'
; lnkit chapter plain
#T15,1,Close check
#C5,R5
A page that waits, ~W~I~Fblinking~F~N.
#D0
#C5,R7
A wait of a minute.
#D60
CHAPTER
# A chapter that jumps without end and never waits.
printf '; lnkit chapter plain\n#C5,R5\nLooping.\n@Jagain\n#JJ,again\n' >"$work/loop.txt"
for name in TUT LOOP; do
  chapter=START
  [[ "$name" == LOOP ]] && chapter=LOOP
  printf '; lnkit cnf\nnormal-colours 14 1\nhighlight-colours 15 4\nchapter %s\nformat 5\n' "$chapter" \
    >"$work/$name.txt"
  "$lnkit" build "$work/$name.txt" "$work/$name.CNF" >/dev/null
done
"$lnkit" build "$work/start.txt" "$work/START.chp" >/dev/null
"$lnkit" build "$work/loop.txt" "$work/LOOP.chp" >/dev/null

WM=openbox startDisplay

# The window may be gone before a key's release is sent to it: that error is
# xdotool's, what counts is how the player ends.
closeBy() {
  case $1 in
    close-request) DISPLAY=$display wmctrl -i -c "$window" ;;
    manager-alt-f4)
      DISPLAY=$display xdotool windowactivate --sync "$window"
      DISPLAY=$display xdotool key alt+F4 2>/dev/null || true
      ;;
    sigterm) kill -TERM "$pid" ;;
  esac
}

# HOW: one of closeBy's ways; WHEN: "wait" (the first page), "timed" (the
# second, after Enter) or "loop" (the endless jump); START: "window" (--window) or "desktop" (no option,
# no terminal, as a file manager starts it: the player opens the window
# itself).
check() {
  local how=$1 when=$2 start=${3:-window} rc=0 startNs ms
  local -a options=(--no-sound)
  local lesson=TUT.CNF
  [[ "$start" == window ]] && options+=(--window)
  [[ "$when" == loop ]] && lesson=LOOP.CNF
  rm -f "$work/trace.txt"
  (cd "$work" && DISPLAY=$display SDL_AUDIODRIVER=dummy exec "$lessonplay" "${options[@]}" \
    --trace "$work/trace.txt" "$lesson" </dev/null >/dev/null 2>"$work/stderr.txt") &
  pid=$!
  window=$(waitForWindow lessonplay)
  [[ -n "$window" ]] || fail "$how, $when: no window appeared: $(cat "$work/stderr.txt")"
  sleep 0.5
  if [[ "$when" == timed ]]; then
    DISPLAY=$display xdotool key --window "$window" Return
    sleep 0.5
  fi
  startNs=$(date +%s%N)
  closeBy "$how"
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  ms=$((($(date +%s%N) - startNs) / 1000000))
  kill -0 "$pid" 2>/dev/null && fail "$how, $when: the player still runs after ${ms} ms"
  wait "$pid" || rc=$?
  pid=""
  [[ "$rc" == 255 ]] || fail "$how, $when: the player ended with $rc: $(cat "$work/stderr.txt")"
  [[ $(cat "$work/stderr.txt") == "lessonplay: stopped by a break (Ctrl-C or Ctrl-Break)" ]] ||
    fail "$how, $when: standard error was [$(cat "$work/stderr.txt")]"
  ((ms <= 1000)) || fail "$how, $when: the player took ${ms} ms to end"
  echo "$how, $when: ended with 255 after ${ms} ms"
}

for how in close-request manager-alt-f4 sigterm; do
  check "$how" wait
done
check close-request timed
check close-request loop
check close-request wait desktop
echo "PASS: every way of closing the window ended the player at once with 255"
