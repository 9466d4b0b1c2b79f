#!/usr/bin/env bash
# The window front end under a virtual X server with a window manager: start
# to the first frame shown, CPU and frames while a page with blinking text
# waits at "#D0" (10 s after 1 s of start-up), the frames drawn for a change
# of one cell, memory. CPU time is the scheduler's own count of every thread
# (/proc/PID/task/*/schedstat, in nanoseconds), not the 10 ms ticks, which a
# process that wakes a few times a second for a fraction of a millisecond
# is charged whole or not at all.
# Arguments: the lessonplay binary, the lnkit binary, the frame counter
# (bench/present_counter.so of the build).
set -euo pipefail
lessonplay=$(realpath "$1")
lnkit=$(realpath "$2")
counter=$(realpath "$3")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || {
    echo "window: $tool is not installed, not measured"
    exit 0
  }
done
work=$(mktemp -d)
xpid=""
wmpid=""
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; [[ -n "$wmpid" ]] && kill "$wmpid" 2>/dev/null;
  [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
printf '; lnkit chapter plain\n#T15,1,Waiting\n#C5,R5\nA page that waits for a key, ~W~I~Fthis blinks~F~N.\n#D0\nX\n#D0\n' \
  >"$work/s.txt"
printf '; lnkit cnf\nnormal-colours 14 1\nhighlight-colours 15 4\nchapter START\nformat 5\n' >"$work/t.txt"
"$lnkit" build "$work/s.txt" "$work/START.chp" >/dev/null
"$lnkit" build "$work/t.txt" "$work/TUT.CNF" >/dev/null
display=""
for n in $(seq 130 170); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
    display=:$n
    break
  fi
done
[[ -n "$display" ]] || {
  echo "window: no free X display number, not measured"
  exit 0
}
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
if command -v openbox >/dev/null; then
  DISPLAY=$display openbox >/dev/null 2>&1 &
  wmpid=$!
  sleep 0.5
fi
cpuNs() { cat /proc/"$pid"/task/*/schedstat | awk '{ s += $1 } END { printf "%d", s }'; }

# One run; RENDERER sets SDL_RENDER_DRIVER (for a front end that draws
# through an SDL renderer; empty: as it is).
measure() {
  local renderer=$1 label=$2 startNs frames shownMs before after framesBefore framesIdle cpu rss hwm
  frames="$work/frames"
  rm -f "$frames"
  startNs=$(date +%s%N)
  (cd "$work" && exec env DISPLAY="$display" SDL_AUDIODRIVER=dummy ${renderer:+SDL_RENDER_DRIVER=$renderer} \
    LD_PRELOAD="$counter" LP_FRAMES_FILE="$frames" "$lessonplay" --window --no-sound TUT.CNF) &
  pid=$!
  # The first frame presented, looked for every 2 ms.
  for _ in $(seq 5000); do [[ -s "$frames" ]] && break; sleep 0.002; done
  shownMs=$((($(date +%s%N) - startNs) / 1000000))
  sleep 1
  before=$(cpuNs)
  framesBefore=$(cat "$frames")
  sleep 10
  after=$(cpuNs)
  framesIdle=$(($(cat "$frames") - framesBefore))
  cpu=$(awk -v t=$((after - before)) 'BEGIN { printf "%.3f", 100 * t / 1e9 / 10 }')
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  echo "window ($label): first frame ${shownMs} ms after start; CPU while blinking text waits" \
    "${cpu} % of a core over 10 s, ${framesIdle} frames drawn; memory $((rss / 1024)) MB" \
    "(VmRSS ${rss} kB, VmHWM ${hwm} kB)"
  if [[ -z "$renderer" ]]; then
    # One key: the chapter writes one cell and waits again.
    local window framesCell
    window=$(DISPLAY=$display timeout 10 xdotool search --sync --onlyvisible --name '^lessonplay$' | head -1)
    framesBefore=$(cat "$frames")
    DISPLAY=$display xdotool key --window "$window" space
    sleep 1
    framesCell=$(($(cat "$frames") - framesBefore - framesIdle / 10))
    echo "window ($label): about ${framesCell} frame(s) drawn for one changed cell beside the blinking"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

measure "" "window surface"
# LP_BENCH_RENDERERS="software opengl opengles2" measures a build whose
# window draws through SDL's renderers (bench/README.md).
for renderer in ${LP_BENCH_RENDERERS:-}; do
  measure "$renderer" "SDL_RENDER_DRIVER=$renderer"
done
