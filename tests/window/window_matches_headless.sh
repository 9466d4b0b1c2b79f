#!/usr/bin/env bash
# Plays a small chapter in a desktop window under a virtual X server and a
# window manager, takes a picture of the window and checks it against the
# renderer's picture of the headless snapshot of the same chapter (lnkit
# shot), the same at full screen and back (Alt-Enter), then closes the window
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
for tool in Xvfb xdotool import compare convert openbox wmctrl; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

source "$(dirname "$0")/display.sh"
work=$(mktemp -d)
[[ -n "${LP_KEEP:-}" ]] && echo "keeping $work"
ppid_=""
cleanup() {
  [[ -n "$ppid_" ]] && kill "$ppid_" 2>/dev/null || true
  stopDisplay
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

WM=openbox startDisplay

(cd "$work" && DISPLAY=$display SDL_AUDIODRIVER=dummy exec "$lessonplay" --window --no-sound --no-mouse TUT.CNF \
  >"$work/stdout.txt" 2>"$work/stderr.txt") &
ppid_=$!
window=$(waitForWindow lessonplay)
[[ -n "$window" ]] || fail "no window appeared: $(cat "$work/stderr.txt")"

# The picture, taken once the chapter has drawn, from the window or from the
# whole screen: the picture is 2x at the dots GEOMETRY gives (WxH+X+Y), so
# every second dot of it is the renderer's dot, and nothing else but black
# is in what was taken.
matches() {
  local what=$1 geometry=$2 diff=""
  for _ in $(seq 40); do
    sleep 0.1
    if ! DISPLAY=$display import -window "$what" "$work/window.png" 2>/dev/null; then
      [[ "$what" == root ]] || what=$(waitForWindow lessonplay)
      continue
    fi
    convert "$work/window.png" -crop "$geometry" +repage -sample 50% "$work/window1x.png"
    diff=$(compare -metric AE "$work/window1x.png" "$work/expected.png" null: 2>&1 || true)
    # Outside the picture: black only.
    others=$(convert "$work/window.png" -fill black -draw "rectangle $(corners "$geometry")" \
      -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
    [[ "$diff" == 0 && "$others" == 0 ]] && return 0
  done
  echo "$diff dots differ, the rest up to $others" >"$work/why.txt"
  return 1
}
# "WxH+X+Y" as "X,Y X2,Y2" for a rectangle drawn over it.
corners() { awk -F'[x+]' '{print $3 "," $4 " " $3 + $1 - 1 "," $4 + $2 - 1}' <<<"$1"; }

matches "$window" 1440x800+0+0 ||
  fail "the window differs from the renderer's picture: $(cat "$work/why.txt")"

# Alt-Enter: full screen (1600x1000) with the picture whole and centred, and
# back to the window as it was.
DISPLAY=$display xdotool key --window "$window" alt+Return
matches root 1440x800+80+100 ||
  fail "at full screen the picture is not whole and centred: $(cat "$work/why.txt")"
DISPLAY=$display xdotool key --window "$window" alt+Return
for _ in $(seq 40); do
  [[ $(DISPLAY=$display xdotool getwindowgeometry "$window" 2>/dev/null) == *"Geometry: 1440x800"* ]] &&
    break
  sleep 0.1
done
matches "$window" 1440x800+0+0 ||
  fail "back from full screen the window differs: $(cat "$work/why.txt")"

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
echo "PASS: the window showed the headless screen dot for dot, at full screen too, and ended with 0"
