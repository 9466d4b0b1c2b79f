#!/usr/bin/env bash
# Plays a small chapter in a desktop window under a virtual X server, takes a
# picture of the window and checks it against the renderer's picture of the
# headless snapshot of the same chapter (lnkit shot), then closes the window
# with a key and checks the exit code.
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
for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

work=$(mktemp -d)
[[ -n "${LP_KEEP:-}" ]] && echo "keeping $work"
xpid=""
ppid_=""
cleanup() {
  [[ -n "$ppid_" ]] && kill "$ppid_" 2>/dev/null || true
  [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null || true
  [[ -n "${LP_KEEP:-}" ]] || rm -rf "$work"
}
trap cleanup EXIT

# A chapter without blinking text or a cursor, and a player without a mouse
# (no pointer cell), so that the picture does not depend on the moment it is
# taken or on where the X pointer is.
cat >"$work/start.txt" <<'CHAPTER'
; lnkit chapter plain
#T15,1,Window check
#C5,R5
~1Highlighted~0 and normal text, a box: ╔══╗ ░▒▓█
#C5,R7
Press Enter.
#D0
CHAPTER
printf '; lnkit cnf\nnormal-colours 14 1\nhighlight-colours 15 4\nchapter START\nformat 5\n' >"$work/tut.txt"
"$lnkit" build "$work/start.txt" "$work/START.chp" >/dev/null
"$lnkit" build "$work/tut.txt" "$work/TUT.CNF" >/dev/null

(cd "$work" && "$lessonplay" --keys "snap Enter" --dump "$work/snap.txt" TUT.CNF >/dev/null 2>&1) || true
grep -q "Window check" "$work/snap.txt" || fail "the headless run did not play the chapter"
head -54 "$work/snap.txt" >"$work/first.txt"
"$lnkit" shot "$work/first.txt" "$work/expected.png" || fail "lnkit shot failed"

# A free display number.
display=""
for n in $(seq 90 120); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
    display=:$n
    break
  fi
done
[[ -n "$display" ]] || skip "no free X display number"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 50); do
  DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 || skip "Xvfb cannot be started here"

(cd "$work" && DISPLAY=$display SDL_AUDIODRIVER=dummy exec "$lessonplay" --window --no-sound --no-mouse TUT.CNF \
  >"$work/stdout.txt" 2>"$work/stderr.txt") &
ppid_=$!
# The shown window only: a window looked up while it is being replaced is
# looked up again.
findWindow() { DISPLAY=$display xdotool search --onlyvisible --name '^lessonplay$' 2>/dev/null | tail -1; }
window=""
for _ in $(seq 100); do
  window=$(findWindow || true)
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || fail "no window appeared: $(cat "$work/stderr.txt")"

# The picture, taken once the chapter has drawn: the window is 2x, so every
# second dot of it is the renderer's dot.
ok=""
for _ in $(seq 40); do
  sleep 0.1
  if ! DISPLAY=$display import -window "$window" "$work/window.png" 2>/dev/null; then
    window=$(findWindow || true)
    continue
  fi
  convert "$work/window.png" -sample 50% "$work/window1x.png"
  diff=$(compare -metric AE "$work/window1x.png" "$work/expected.png" null: 2>&1 || true)
  if [[ "$diff" == 0 ]]; then
    ok=yes
    break
  fi
done
[[ -n "$ok" ]] || fail "the window differs from the renderer's picture in $diff dots"

# The player may close the window on the key's press, before the release is
# sent to it: that error is xdotool's, the exit code below is the player's.
DISPLAY=$display xdotool key --window "$window" Return 2>/dev/null || true
rc=0
for _ in $(seq 50); do
  kill -0 "$ppid_" 2>/dev/null || break
  sleep 0.1
done
wait "$ppid_" || rc=$?
ppid_=""
[[ "$rc" == 0 ]] || fail "lessonplay ended with $rc: $(cat "$work/stderr.txt")"
echo "PASS: the window showed the headless screen dot for dot and ended with 0"
